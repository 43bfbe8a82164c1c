#pragma once
// Runs of the flight screen for the end-of-run tests: a save file in memory, and a way to reach
// the finish line at a chosen run clock and lives.
#include <string>
#include <variant>
#include <vector>

#include "app/session.h"
#include "core/approx.h"
#include "core/world.h"
#include "game/flight/boton_p.h"
#include "game/flight/dep.h"
#include "game/flight/meta.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"

namespace velkoran {

struct Flight {
    MemoryStorage storage;
    Session session;
    explicit Flight(int level, bool invincible = true)
        : session({.screen = "n1", .level = level, .invincible = invincible}) {
        w().save.use(&storage);
        w().save.set_error_output(nullptr);
    }
    World& w() { return session.world(); }
    Dep& dep() { return *w().first<Dep>(); }
    BotonP* button(BotonP::Role role) {
        for (BotonP* b : w().all<BotonP>())
            if (b->role == role) return b;
        return nullptr;
    }
    // A tap on the middle of the button wherever it stands now (it must be shown).
    void tap(BotonP::Role role) {
        touch(role);
        session.step({{InputEvent::Type::TouchUp, Key::Left, 1, 0, 0}});
    }
    // Only the frame of the touch: what the world drew in it is still at hand.
    void touch(BotonP::Role role) {
        const BotonP* b = button(role);
        const double x = b->x + 36, y = b->y;  // its middle; the button may leave with the tap
        session.step({{InputEvent::Type::TouchDown, Key::Left, 1, x, y}});
    }
    // The texts the last frame drew.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c)) out.push_back(t->text);
        return out;
    }
    // Brings the finish line onto the ship with the run clock at `seconds`: the contact comes
    // in this frame's collisions, the finish block in the next frame's step.
    void finish_at(double seconds, int lives = 3) {
        session.step();
        dep().contador = seconds - kFrameSeconds;  // the step adds its frame before the contact
        w().state.vidas = lives;
        w().spawn<Meta>(240, kShipRow - w().state.vely);
        session.step();  // contact
        session.step();  // the finish block
    }
    double stored(const std::string& section, const std::string& key) {
        return w().save.open().num(section, key, -1);
    }
};

}  // namespace velkoran
