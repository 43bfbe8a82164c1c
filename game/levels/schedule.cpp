#include "game/levels/schedule.h"

#include <algorithm>
#include <limits>

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/flight/meta.h"
#include "game/hazards/spawns.h"
#include "game/levels/level_table.h"

namespace velkoran {
namespace {

// The saboteurs enter at the top left, above the lanes.
constexpr double kSaboteurX = -32, kSaboteurY = 64;

int& latch_of(Dep& dep, PointAction action) {
    switch (action) {
        case PointAction::Saboteador:
            return dep.spawn_saboteador;
        case PointAction::SabotV2:
            return dep.spawn_saboteador2;
        case PointAction::FugazRandom:
            return dep.spawn_fugaz;
        case PointAction::FugazRandomV2:
            return dep.spawn_fugaz2;
    }
    return dep.spawn_fugaz;  // unreachable
}

// A saboteur needs the ship to aim at; once it is lost no more of them come.
bool needs_ship(PointAction action) {
    return action == PointAction::Saboteador || action == PointAction::SabotV2;
}

void perform(World& w, PointAction action) {
    switch (action) {
        case PointAction::Saboteador:
            spawn_saboteador(w, kSaboteurX, kSaboteurY);
            break;
        case PointAction::SabotV2:
            spawn_sabot_v2(w, kSaboteurX, kSaboteurY);
            break;
        case PointAction::FugazRandom:
            fugaz_random(w);
            break;
        case PointAction::FugazRandomV2:
            fugaz_random_v2(w);
            break;
    }
}

bool within(const Rule& rule, int t) {
    return rule.lo < t && t < rule.hi;
}

// A level's rules, and the last tick at which any of them can fire: every rule but the waves
// fires at its own tick only, and a wave only below its window's upper bound. Past that tick
// (all of the field's crawl after the finish) an evaluation would change nothing.
struct CompiledLevel {
    RuleList rules;
    int last_tick = 0;
};

int last_tick_of(const RuleList& rules) {
    int last = std::numeric_limits<int>::min();
    for (const Rule& rule : rules) {
        const bool wave = rule.form == RuleForm::WaveOpen || rule.form == RuleForm::WaveClose;
        last = std::max(last, wave ? rule.hi - 1 : rule.tick);
    }
    return last;
}

// Compiled once for all levels, on first use.
const std::array<CompiledLevel, kLevelCount>& compiled_levels() {
    static const std::array<CompiledLevel, kLevelCount> levels = [] {
        std::array<CompiledLevel, kLevelCount> out;
        for (int n = 1; n <= kLevelCount; ++n) {
            auto& level = out[static_cast<std::size_t>(n - 1)];
            level.rules = compile_schedule(*level_schedule(n), level_constants(n)->finish_tick);
            level.last_tick = last_tick_of(level.rules);
        }
        return out;
    }();
    return levels;
}

}  // namespace

void run_rules(World& w, Dep& dep, const RuleList& rules) {
    const int t = dep.t;
    for (const Rule& rule : rules) {
        switch (rule.form) {
            case RuleForm::WindowReset:
                if (t == rule.tick) dep.r = rule.tick + 1;
                break;
            case RuleForm::WaveOpen:
                if (t == dep.r && dep.spawn_ob == 0 && within(rule, t)) {
                    meteorito_random(w);
                    dep.spawn_ob = 1;
                }
                break;
            case RuleForm::WaveClose:
                if (t == dep.r + 1 && dep.spawn_ob == 1 && within(rule, t)) {
                    meteorito_random(w);
                    dep.spawn_ob = 0;
                    dep.r += 2;
                }
                break;
            case RuleForm::Point: {
                int& latch = latch_of(dep, rule.action);
                if (t == rule.tick && latch == rule.expect &&
                    (!needs_ship(rule.action) || w.state.vivo == 1)) {
                    perform(w, rule.action);
                    latch = 1 - rule.expect;
                }
                break;
            }
            case RuleForm::Finish:
                if (t == rule.tick && dep.spawn_meta == 0) {
                    w.spawn<Meta>(kRoomWidth / 2, -32);
                    dep.spawn_meta = 1;
                }
                break;
        }
    }
}

void run_level_schedule(World& w, Dep& dep, int nivel) {
    const LevelConstants* lv = level_constants(nivel);
    if (!lv) return;
    // The finish block reads these later in the same frame.
    dep.D = lv->key;
    for (std::size_t i = 0; i < 3; ++i) dep.contador_limite[i + 1] = lv->limits[i];
    dep.limits_set = true;
    const CompiledLevel& level = compiled_levels()[static_cast<std::size_t>(nivel - 1)];
    if (dep.t <= level.last_tick) run_rules(w, dep, level.rules);
}

}  // namespace velkoran
