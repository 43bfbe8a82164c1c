#pragma once
// A level's schedule as data, written the way a level is designed: its meteor windows and the
// ticks of its saboteur and shooting-star rules. compile_schedule() turns such a table into
// the ordered rules that the evaluator (schedule.h) runs in every frame.
//
// Everything here is constexpr and of fixed capacity, so the twenty tables are checked at
// compile time and the per-frame evaluation never allocates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace velkoran {

// A short list whose capacity is fixed at compile time.
template <typename T, std::size_t N>
class FixedList {
  public:
    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> items) {
        for (const T& item : items) push_back(item);
    }

    // Overflowing a table is a compile error for constexpr tables and an abort otherwise.
    constexpr void push_back(const T& v) {
        if (size_ == N) std::abort();
        items_[size_++] = v;
    }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }

  private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

inline constexpr int kNoReset = -1;  // a first window that starts from the cursor's initial 2
inline constexpr int kNoLowerBound = std::numeric_limits<int>::min();
inline constexpr int kNoFinish = -1;  // a schedule without a finish line (hand-made tables)

// One meteor window: the reset that points the cursor at its first tick, and the strict
// bounds lo < t < hi of its wave pair.
struct MeteorWindow {
    int reset = kNoReset;
    int lo = kNoLowerBound;
    int hi = 0;
};

// "a -> a + 1; lo < t < hi"
constexpr MeteorWindow window(int reset, int lo, int hi) {
    return {reset, lo, hi};
}
// "none (cursor 2); t < hi": a first window that needs no reset.
constexpr MeteorWindow from_start(int hi) {
    return {kNoReset, kNoLowerBound, hi};
}

inline constexpr std::size_t kMaxWindows = 4;
inline constexpr std::size_t kMaxPointTicks = 16;
using TickList = FixedList<int, kMaxPointTicks>;

// One level's row. Each column of point ticks shares one latch, so its rules expect the latch
// at 0, 1, 0, 1 ... in the order the ticks are listed.
struct LevelSchedule {
    FixedList<MeteorWindow, kMaxWindows> windows{};
    TickList saboteador{};       // creates a saboteador at (-32, 64); only while the ship lives
    TickList sabot_v2{};         // creates a sabot_v2 at (-32, 64); only while the ship lives
    TickList fugaz_random{};     // calls fugaz_random
    TickList fugaz_random_v2{};  // calls fugaz_random_v2
};

// The schedule of level n (1 to 20), or nullptr.
const LevelSchedule* level_schedule(int n);

// --- The compiled form ------------------------------------------------------------------

enum class RuleForm : std::uint8_t {
    WindowReset,  // t == tick: r = tick + 1
    WaveOpen,     // t == r, spawn_ob 0, lo < t < hi: a wave, spawn_ob 1
    WaveClose,    // t == r + 1, spawn_ob 1, lo < t < hi: a wave, spawn_ob 0, r += 2
    Point,        // t == tick, latch == expect (saboteurs: and vivo 1): the action, flip
    Finish,       // t == tick, spawn_meta 0: the finish line, spawn_meta 1
};

enum class PointAction : std::uint8_t { Saboteador, SabotV2, FugazRandom, FugazRandomV2 };

struct Rule {
    RuleForm form = RuleForm::Finish;
    PointAction action = PointAction::Saboteador;
    int tick = 0;                    // reset, point and finish rules
    int expect = 0;                  // point rules: the latch value that lets the rule fire
    int lo = kNoLowerBound, hi = 0;  // wave rules
};

inline constexpr std::size_t kMaxRules = kMaxWindows * 3 + 4 * kMaxPointTicks + 1;
using RuleList = FixedList<Rule, kMaxRules>;

// The rules of a table in evaluation order: each window's reset before its wave pair, then
// the point rules, then the finish rule at finish_tick (none for kNoFinish).
constexpr RuleList compile_schedule(const LevelSchedule& s, int finish_tick) {
    RuleList rules;
    for (const MeteorWindow& win : s.windows) {
        if (win.reset != kNoReset)
            rules.push_back({.form = RuleForm::WindowReset, .tick = win.reset});
        rules.push_back({.form = RuleForm::WaveOpen, .lo = win.lo, .hi = win.hi});
        rules.push_back({.form = RuleForm::WaveClose, .lo = win.lo, .hi = win.hi});
    }
    auto points = [&rules](const TickList& ticks, PointAction action) {
        int expect = 0;
        for (int tick : ticks) {
            rules.push_back(
                {.form = RuleForm::Point, .action = action, .tick = tick, .expect = expect});
            expect = 1 - expect;
        }
    };
    points(s.saboteador, PointAction::Saboteador);
    points(s.sabot_v2, PointAction::SabotV2);
    points(s.fugaz_random, PointAction::FugazRandom);
    points(s.fugaz_random_v2, PointAction::FugazRandomV2);
    if (finish_tick != kNoFinish) rules.push_back({.form = RuleForm::Finish, .tick = finish_tick});
    return rules;
}

}  // namespace velkoran
