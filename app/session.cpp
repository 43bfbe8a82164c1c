#include "app/session.h"

#include "game/game.h"

namespace velkoran {

Session::Session(const SessionOptions& o) : world_(game_screens(), o.seed) {
    world_.invincible = o.invincible;
    register_game(world_);
    if (o.level != 0) world_.state.nivel = o.level;
    const auto& screens = game_screens().screens;
    world_.start(o.screen.empty() ? screens.front().name : o.screen);
}

void Session::step(const std::vector<InputEvent>& events) {
    world_.run_frame(events);
}

void Session::focus_lost() {
    on_focus_lost(world_);
}

void Session::run_until(std::int64_t frames, const InputScript* script) {
    static const std::vector<InputEvent> kNone;
    while (world_.frame() < frames && !world_.ended())
        world_.run_frame(script ? script->events(world_.frame() + 1) : kNone);
}

}  // namespace velkoran
