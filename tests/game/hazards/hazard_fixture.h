#pragma once
// What the hazard tests share: a flight run one frame in, and readers of its trace.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "core/world.h"
#include "game/player/ship.h"

namespace velkoran::hazard_test {

// The flight screen of `level`, one frame in (the director and the ship exist), tracing from
// the start. Level 1 makes its first meteor wave at tick 2, about two seconds in, and has no
// saboteurs or stars, so for a while what a test spawns is all there is.
struct Flight {
    explicit Flight(int level = 1, bool invincible = false)
        : s({.screen = "n1", .level = level, .invincible = invincible}) {
        s.record_trace();
        s.step();
    }

    World& w() { return s.world(); }
    Ship& ship() { return *s.world().first<Ship>(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) s.step();
    }
    // By id: a removed entity is freed at the end of its frame.
    bool alive(EntityId id) { return s.world().find(id) != nullptr; }

    // Trace lines that contain every one of `parts`.
    std::vector<std::string> lines_with(std::initializer_list<std::string_view> parts) {
        std::vector<std::string> out;
        for (const auto& l : s.trace().lines()) {
            bool all = true;
            for (auto p : parts) all = all && l.find(p) != std::string::npos;
            if (all) out.push_back(l);
        }
        return out;
    }
    int count(std::initializer_list<std::string_view> parts) {
        return static_cast<int>(lines_with(parts).size());
    }

    Session s;
};

inline std::string sound_played(std::string_view name) {
    return R"("ev":"sound","op":"play","name":")" + std::string(name) + "\"";
}

inline std::string created(std::string_view kind) {
    return R"("ev":"create","kind":")" + std::string(kind) + "\"";
}

inline std::string removed(std::string_view kind) {
    return R"("ev":"remove","kind":")" + std::string(kind) + "\"";
}

// The frame number of a trace line.
inline long frame_of(const std::string& line) {
    return std::stol(line.substr(5));
}

}  // namespace velkoran::hazard_test
