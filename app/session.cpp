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

void Session::step(const std::vector<InputEvent>& events) {
    if (recorder_) recorder_->frame(world_.frame() + 1, events);
    // The player looked away or the pad went: a run under way pauses before the frame runs.
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::FocusLost || e.type == InputEvent::Type::PadRemoved) {
            on_focus_lost(world_);
            break;
        }
    world_.run_frame(events);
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
    on_focus_lost(world_);
}

void Session::held_sideways(bool sideways) {
    if (sideways) on_focus_lost(world_);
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
