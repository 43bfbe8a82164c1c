// Level 20, the longest and fullest level: one frame of logic at its busiest moment, and a whole
// headless run of it from the director's start to the finish, the ship firing and speeding up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"

namespace velkoran {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr std::int64_t kFrameCap = 20000;  // far past level 20's finish

std::unique_ptr<Session> level20() {
    auto s = std::make_unique<Session>(
        SessionOptions{.screen = "n1", .level = 20, .seed = kSeed, .invincible = true});
    s->world().audio.set_mixing(false);
    // One life lost already, as after a first hit: only then do broken obstacles drop power-ups.
    // Invincible from there on, so the run reaches the finish.
    s->step();
    s->world().state.vidas = 2;
    return s;
}

// The pilot: fires whenever the shot may be charged and asks for speed now and then, so shots
// break obstacles and their drops fall down the ship's lane into power-ups.
void fly(Session& s) {
    const std::int64_t f = s.world().frame() + 1;
    std::vector<InputEvent> ev;
    auto key = [&](Key k, InputEvent::Type t) {
        InputEvent e;
        e.type = t;
        e.key = k;
        ev.push_back(e);
    };
    if (f % 30 == 0) key(Key::Space, InputEvent::Type::KeyDown);
    if (f % 30 == 1) key(Key::Space, InputEvent::Type::KeyUp);
    if (f % 90 == 45) key(Key::Up, InputEvent::Type::KeyDown);
    if (f % 90 == 46) key(Key::Up, InputEvent::Type::KeyUp);
    s.step(ev);
}

bool powered(const GameState& g) {
    return g.escudo == 1 || g.boost == 1 || g.laser == 1;
}

bool finished(Session& s) {
    return s.world().state.ganador == 1 || s.world().ended() || s.world().frame() >= kFrameCap;
}

// The frame of the run with the most entities on the screen while a power-up runs (or at all,
// when none ever runs), found once by flying the level.
struct Busiest {
    std::int64_t frame = 0;
    int entities = 0;
    bool powered = false;
    std::map<std::string, int, std::less<>> kinds;
};

const Busiest& busiest() {
    static const Busiest b = [] {
        Busiest best;
        auto s = level20();
        while (!finished(*s)) {
            fly(*s);
            const int n = s->world().count<Entity>();
            const bool p = powered(s->world().state);
            if ((p && !best.powered) || (p == best.powered && n > best.entities)) {
                best.powered = p;
                best.entities = n;
                best.frame = s->world().frame();
                best.kinds.clear();
                for (Entity* e : s->world().all<Entity>()) ++best.kinds[std::string(e->kind())];
            }
        }
        return best;
    }();
    return b;
}

// One frame of logic in the second around the busiest frame; each repetition flies there anew
// (not timed) and then times 60 single frames.
void BM_Level20BusiestFrame(benchmark::State& state) {
    const Busiest& b = busiest();
    auto s = level20();
    while (s->world().frame() < b.frame - 31) fly(*s);
    for (auto _ : state) fly(*s);
    state.counters["frame"] = static_cast<double>(b.frame);
    state.counters["entities"] = b.entities;
    state.counters["powered"] = b.powered;
    for (const char* kind : {"saboteador", "sabot_v2", "viruta", "star", "small_star"})
        if (auto it = b.kinds.find(kind); it != b.kinds.end()) state.counters[kind] = it->second;
}
BENCHMARK(BM_Level20BusiestFrame)
    ->Iterations(60)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One frame after the finish: the end panel is up, the field crawls, the director runs the
// finish block in every frame. Flown to the finish once (not timed), then timed frame by frame.
void BM_Level20FrameAfterFinish(benchmark::State& state) {
    auto s = level20();
    while (!finished(*s)) fly(*s);
    for (int i = 0; i < 60; ++i) fly(*s);  // the end panel in place
    for (auto _ : state) fly(*s);
    state.counters["finished"] = s->world().state.ganador;
}
BENCHMARK(BM_Level20FrameAfterFinish)->Unit(benchmark::kMicrosecond);

// The whole of level 20, headless and without sound, from the first frame to the finish.
void BM_Level20FullRun(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto s = level20();
        while (!finished(*s)) fly(*s);
        frames = s->world().frame();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Level20FullRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoran
