// The twenty level schedules. Each row is the level as designed: its meteor windows (reset
// tick -> cursor; strict bounds of the wave pair) and the ticks of its point rules. The
// finish tick lives with the other level constants (level_table.cpp).
//
// Windows that follow one with an odd number of waves start a tick late: the shared latch
// spawn_ob is carried in at 1. The ticks on which waves really fall are noted beside each row.
#include <algorithm>

#include "game/levels/level_table.h"
#include "game/levels/schedule_table.h"

namespace velkoran {
namespace {

constexpr std::array<LevelSchedule, kLevelCount> kSchedules = {{
    // 1: waves 2-49
    {.windows = {from_start(50)}},
    // 2: waves 2-54
    {.windows = {from_start(55)}},
    // 3: waves 2-59
    {.windows = {from_start(60)}},
    // 4: waves 4-19, 24-39, 42-59
    {.windows = {window(3, 3, 20), window(23, 23, 40), window(41, 40, 60)},
     .saboteador = {2, 20, 22, 40}},
    // 5: waves 2-14, 22-34, 39-59
    {.windows = {from_start(15), window(20, 20, 35), window(38, 38, 60)},
     .saboteador = {15, 17, 19, 35, 37, 62}},
    // 6: waves 2-9, 18-34, 40-59
    {.windows = {from_start(10), window(17, 17, 35), window(38, 39, 60)},
     .saboteador = {10, 12, 14, 16, 35, 37, 60, 62}},
    // 7: waves 11-34, 42-49
    {.windows = {window(10, 10, 35), window(41, 41, 50)},
     .fugaz_random = {7, 9, 36, 38, 40, 51, 53, 55, 57}},
    // 8: waves 11-34, 47-59
    {.windows = {window(10, 10, 35), window(46, 46, 60)},
     .saboteador = {4, 6, 40, 42},
     .fugaz_random = {9, 36, 38, 45, 61}},
    // 9: waves 8-29, 47-69
    {.windows = {window(7, 7, 30), window(46, 46, 70)},
     .saboteador = {4, 6, 30, 32, 40, 45},
     .fugaz_random = {3, 5, 35, 37, 39, 43}},
    // 10: waves 9-39, 47-69
    {.windows = {window(8, 8, 40), window(45, 45, 70)},
     .saboteador = {40, 42, 44},
     .fugaz_random = {5, 6, 7, 8}},
    // 11: waves 2-29, 41-64
    {.windows = {from_start(30), window(40, 40, 65)},
     .saboteador = {36, 39, 65, 71},
     .fugaz_random = {31, 33, 35, 68, 70, 76, 78, 80, 82}},
    // 12: waves 2-19, 32-49, 61-84
    {.windows = {from_start(20), window(31, 31, 50), window(60, 60, 85)},
     .saboteador = {21, 24, 53, 56},
     .sabot_v2 = {27, 29, 51, 58}},
    // 13: waves 15-44, 60-79
    {.windows = {window(14, 14, 45), window(59, 59, 80)},
     .saboteador = {46, 49, 53, 81},
     .sabot_v2 = {6, 8, 10, 12, 51, 55, 57, 83}},
    // 14: waves 2-24, 40-59, 72-87
    {.windows = {from_start(25), window(38, 38, 60), window(70, 70, 88)},
     .saboteador = {26, 38, 69},
     .sabot_v2 = {31, 65, 66, 67},
     .fugaz_random = {29, 34, 36, 61, 63}},
    // 15: waves 27-59, 66-74
    {.windows = {window(26, 26, 60), window(64, 64, 75)},
     .saboteador = {12, 15, 76, 79, 82},
     .sabot_v2 = {8, 10, 16, 17, 18, 77, 80},
     .fugaz_random = {4, 6, 21, 23, 25, 61, 63}},
    // 16: waves 19-49, 66-84
    {.windows = {window(18, 18, 50), window(64, 64, 85)},
     .fugaz_random = {8, 10, 56, 63},
     .fugaz_random_v2 = {12, 16, 52, 59}},
    // 17: waves 2-29, 44-54, 78-84
    {.windows = {from_start(30), window(43, 43, 55), window(76, 77, 85)},
     .fugaz_random = {38, 40, 42, 56, 73, 75, 86, 88},
     .fugaz_random_v2 = {31, 35, 58, 62, 66, 70, 90}},
    // 18: waves 12-39, 61-89
    {.windows = {window(11, 11, 40), window(60, 60, 90)},
     .saboteador = {6, 8, 48, 50, 92, 94, 96},
     .fugaz_random = {42, 44, 46, 54, 58, 99, 101},
     .fugaz_random_v2 = {4, 10, 52, 56}},
    // 19: waves 2-24, 43-64, 88-113
    {.windows = {from_start(25), window(41, 41, 65), window(86, 86, 114)},
     .sabot_v2 = {27, 29, 31, 70, 75, 77},
     .fugaz_random = {39, 41, 66, 68, 73, 86},
     .fugaz_random_v2 = {33, 37, 79, 83}},
    // 20: waves 31-49, 83-99
    {.windows = {window(30, 30, 50), window(81, 81, 100)},
     .saboteador = {7, 22, 27, 51, 55, 65, 73, 75, 114, 122},
     .sabot_v2 = {10, 18, 23, 24, 25, 62, 63, 76, 100, 101, 102, 104, 126, 130, 131},
     .fugaz_random = {9, 21, 54, 58, 68, 70, 72, 80, 112, 117, 121, 125, 133},
     .fugaz_random_v2 = {12, 16, 29, 60, 78, 106, 110, 119, 128}},
}};

// A column's rules alternate their expected latch value by position, which only works if the
// ticks are listed in order, each once. Windows must follow each other.
constexpr bool increasing(const TickList& ticks) {
    return std::adjacent_find(ticks.begin(), ticks.end(), [](int a, int b) { return a >= b; }) ==
           ticks.end();
}
constexpr bool well_formed(const LevelSchedule& s) {
    for (std::size_t i = 0; i < s.windows.size(); ++i) {
        const MeteorWindow& win = s.windows[i];
        if (win.reset == kNoReset && i != 0) return false;
        if (i > 0 && win.reset < s.windows[i - 1].hi) return false;
    }
    return increasing(s.saboteador) && increasing(s.sabot_v2) && increasing(s.fugaz_random) &&
           increasing(s.fugaz_random_v2);
}
static_assert(std::all_of(kSchedules.begin(), kSchedules.end(), well_formed));

}  // namespace

const LevelSchedule* level_schedule(int n) {
    if (n < 1 || n > kLevelCount) return nullptr;
    return &kSchedules[static_cast<std::size_t>(n - 1)];
}

}  // namespace velkoran
