#include "game/flight/meta.h"

#include "assets/art/sky_look.h"
#include "core/world.h"
#include "game/flight/field_depths.h"
#include "game/player/lanes.h"

namespace velkoran {

void Meta::create(World&) {
    sprite.art = Art::Meta;
    sprite.anim_speed = 0;
    hitbox = Rect{-kRoomWidth / 2, -14, kRoomWidth / 2, 14};
    depth = field_depth::kFinishLine;  // under the ship and the hazards
}

void Meta::step(World& w) {
    // Moves by the scroll alone, so it stands still whenever the field does (pause, P freeze).
    y += w.state.vely;
    if (y > kFallOutY) w.remove(*this);
}

void Meta::draw(World& w, DrawList& out) {
    if (sector_of_level(w.state.nivel) != 4) {
        draw_self(out);
        return;
    }
    out.add(SpriteCmd{Art::MetaArrival, 0, static_cast<float>(x), static_cast<float>(y), 1, 1, 0,
                      sprite.color, static_cast<float>(sprite.alpha)});
}

}  // namespace velkoran
