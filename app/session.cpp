#include "app/session.h"

#include "game/game.h"

namespace velkoran {

Session::Session(const SessionOptions& o) : world_(game_screens(), o.seed) {
    world_.invincible = o.invincible;
    register_game(world_);
    if (o.level != 0) world_.state.nivel = o.level;
    // A level without a screen goes straight to its flight; otherwise the game's first screen.
    if (!o.screen.empty())
        world_.start(o.screen);
    else if (o.level != 0)
        world_.start("n1");
    else
        world_.start(game_screens().screens.front().name);
}

void Session::step(const std::vector<InputEvent>& events) {
    world_.run_frame(events);
}

void Session::focus_lost() {
    on_focus_lost(world_);
}

void Session::run_until(std::int64_t frames, const InputScript* script) {
    while (world_.frame() < frames && !world_.ended()) step_script(script);
}

void Session::step_script(const InputScript* script) {
    frame_events_.clear();
    if (script) {
        const auto next = script->events(world_.frame() + 1);
        frame_events_.assign(next.begin(), next.end());
    }
    world_.run_frame(frame_events_);
}

}  // namespace velkoran
