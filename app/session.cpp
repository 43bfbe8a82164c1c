#include "app/session.h"

#include <string>

#include "core/json.h"
#include "game/game.h"
#include "game/screen_names.h"

namespace velkoran {

Session::Session(const SessionOptions& o, const AdSettings& ads)
    : seed_(o.seed), world_(game_screens(), o.seed) {
    world_.invincible = o.invincible;
    world_.audio.set_mixing(o.mixing);
    world_.audio.set_tap(o.sound_tap);
    world_.ad_settings = ads;
    world_.use_cover(&ad_cover_);
    if (ads.enabled) {
        house_ads_ = std::make_unique<HouseAds>(world_, o.seed);
        world_.use_ads(house_ads_.get());
    }
    register_game(world_);
    if (o.level != 0) world_.state.nivel = o.level;
    // A level without a screen goes straight to its flight; otherwise the game's first screen.
    if (!o.screen.empty())
        world_.start(o.screen);
    else if (o.level != 0)
        world_.start(kFlightScreen);
    else
        world_.start(game_screens().screens.front().name);
}

void Session::enable_race(Storage* storage, bool ghost_on) {
    race_ = std::make_unique<Race>(storage, ghost_on);
    race_->attach(world_);
}

void Session::watch(RunRecord run) {
    watch_ = std::make_unique<Watch>(std::move(run));
    watch_->attach(world_);
}

void Session::step(const std::vector<InputEvent>& events) {
    if (watch_) {
        // The run's own input alone: the watcher's goes to the watch mode's controls.
        watch_->take_input(events);
        const auto next = watch_->script().events(world_.frame() + 1);
        watch_events_.assign(next.begin(), next.end());
        run_frame(watch_events_);
        return;
    }
    if (recorder_) recorder_->frame(world_.frame() + 1, events);
    if (race_) race_->before_frame(world_.frame() + 1, events);
    run_frame(events);
    if (race_) race_->after_frame(world_);
}

void Session::run_frame(const std::vector<InputEvent>& events) {
    // The player looked away or the pad went: a run under way pauses before the frame runs.
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::FocusLost || e.type == InputEvent::Type::PadRemoved) {
            on_focus_lost(world_);
            break;
        }
    world_.run_frame(events);
}

int Session::advance(double elapsed, std::vector<InputEvent>& events, const AdvanceHooks& hooks) {
    if (!clock_started_) {
        clock_started_ = true;
        clock_.reset();
        elapsed = FrameClock::kStep;
    }
    const int due = clock_.advance(elapsed);
    int steps = 0;
    for (; steps < due && !world_.ended(); ++steps) {
        if (hooks.last_frame && world_.frame() >= *hooks.last_frame) break;
        if (hooks.must_stop && hooks.must_stop()) break;
        if (hooks.script)
            step_script(hooks.script);
        else if (steps == 0)
            step(events);
        else
            step();
        if (hooks.after_step) hooks.after_step();
    }
    // A replay drops the platform's events: only the script's reach the game.
    if (steps > 0 || hooks.script) events.clear();
    return steps;
}

void Session::attach_trace() {
    if (!seed_traced_) {
        seed_traced_ = true;
        // Written as digits: a seed of 64 bits is more than a JSON reader's double holds.
        trace_.write(
            JsonObject().num("f", 0).str("ev", "seed").raw("seed", std::to_string(seed_)).finish());
    }
    world_.set_trace(&trace_);
}

void Session::push_ad_event(const AdEvent& e) {
    if (recorder_) recorder_->ad_event(world_.frame() + 1, e);
    ad_cover_.push(e);
}

void Session::focus_lost() {
    pause_from_outside();
}

void Session::held_sideways(bool sideways) {
    if (sideways) pause_from_outside();
}

void Session::pause_from_outside() {
    const int before = world_.state.pausa;
    on_focus_lost(world_);
    if (world_.state.pausa == before) return;  // nothing happened: nothing to replay
    // A replay pauses at the same moment: before the next frame, as its input's focus-lost.
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    if (recorder_) recorder_->frame(world_.frame() + 1, std::span(&lost, 1));
    if (race_) race_->note_event(world_.frame() + 1, lost);
}

void Session::run_until(std::int64_t frames, const InputScript* script) {
    while (world_.frame() < frames && !world_.ended()) step_script(script);
}

void Session::step_script(const InputScript* script) {
    frame_events_.clear();
    if (script) {
        const auto next = script->events(world_.frame() + 1);
        frame_events_.assign(next.begin(), next.end());
        for (const AdEvent& e : script->ad_events(world_.frame() + 1)) push_ad_event(e);
    }
    step(frame_events_);
}

}  // namespace velkoran
