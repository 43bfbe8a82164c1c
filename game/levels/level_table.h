#pragma once
// The constants of the twenty levels: the diamond key, the three time limits, the progress
// divisor, the music band and the finish tick.
#include <array>

namespace velkoran {

inline constexpr int kLevelCount = 20;

struct LevelConstants {
    const char* key;               // "D1" ... "D20", the level's entry in the save file
    std::array<double, 3> limits;  // seconds for one, two and three diamonds
    double divisor;                // scroll speed / 60 / divisor = progress per frame
    int band;                      // music band 1 to 4
    int finish_tick;               // the tick of the finish line
};

// The constants of level n (1 to 20), or nullptr for a level without a schedule.
const LevelConstants* level_constants(int n);

}  // namespace velkoran
