#include "game/ads/ad_cover.h"

#include "core/world.h"
#include "game/ads/banner.h"

namespace velkoran {

void AdCover::take_events(World& w) {
    while (auto e = w.ads().next_event()) queue_.push_back(Queued{std::move(*e), false});
}

bool AdCover::takes_frame(World& w) {
    if (!w.ads().covers_game()) {
        if (covered_) {
            if (w.tracing()) w.emit(std::move(w.event("ad_cover").str("op", "end")));
            for (const auto& name : paused_) w.audio.resume(name);
            paused_.clear();
        }
        covered_ = false;
        return false;
    }
    if (!covered_) {
        if (w.tracing()) w.emit(std::move(w.event("ad_cover").str("op", "start")));
        paused_ = w.audio.unpaused();
        for (const auto& name : paused_) w.audio.pause(name);
    }
    covered_ = true;
    take_events(w);
    for (Queued& q : queue_)
        if (!q.early) {
            q.early = true;
            on_ad_arrival(w, q.event);
        }
    return true;
}

void AdCover::deliver(World& w) {
    take_events(w);
    while (!queue_.empty()) {
        const Queued q = std::move(queue_.front());
        queue_.pop_front();
        if (w.tracing())
            w.emit(std::move(w.event("ad_event").raw("event", ad_event_json(q.event))));
        on_ad_event(w, q.event, q.early);
    }
}

}  // namespace velkoran
