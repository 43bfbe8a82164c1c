#include "game/hazards/fugaz_v2.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/hazards/fugaz_mini.h"
#include "game/hazards/fugaz_mini2.h"
#include "game/hazards/hazard_look.h"
#include "game/hazards/signo_advertencia.h"
#include "game/hazards/viruta.h"
#include "game/player/lanes.h"

namespace velkoran {

void FugazV2::create(World& w) {
    sprite.art = Art::FugazV2;
    speed = 0;  // takes its speed and aim on its first update
    direction = 0;
    hitbox = Rect{-18, -18, 18, 18};  // the head only
    depth = kHazardDepth;

    play_effect(w, "snd_ef");
    // 1 means lanes 1 and 2, 2 means lanes 2 and 3, 3 means lanes 3 and 1.
    w.state.dir = w.random.whole(1, 3);
    const auto lane = lane_positions();
    // The first lane of each pair is the one fugaz_mini takes.
    switch (w.state.dir) {
        case 1:
            w.spawn<SignoAdvertencia>(lane[1], kSignY);
            w.spawn<SignoAdvertencia>(lane[2], kSignY);
            break;
        case 2:
            w.spawn<SignoAdvertencia>(lane[2], kSignY);
            w.spawn<SignoAdvertencia>(lane[3], kSignY);
            break;
        default:
            w.spawn<SignoAdvertencia>(lane[3], kSignY);
            w.spawn<SignoAdvertencia>(lane[1], kSignY);
            break;
    }
    play_effect(w, "snd_adv");
}

void FugazV2::step(World& w) {
    paused_look(w, *this, kSpeed);
    if (w.state.vivo == 1) direction = heading_to(x, y, kSplitX, kSplitY);
    sprite.angle = direction;
    if (ge(y, kSplitY)) {
        w.spawn<FugazMini2>(FugazFragment::kBirthX, FugazFragment::kBirthY);
        w.spawn<FugazMini>(FugazFragment::kBirthX, FugazFragment::kBirthY);
        w.remove(*this);
        debris_burst(w, x, y);
    } else if (w.state.vivo == 0 && gone_sideways(*this)) {
        w.remove(*this);  // heading 0 after the ship is gone: it never reaches its split
    }
}

}  // namespace velkoran
