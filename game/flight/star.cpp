#include "game/flight/star.h"

#include "assets/art/sky_look.h"
#include "core/world.h"
#include "game/player/lanes.h"

namespace velkoran {

void Star::create(World& w) {
    sprite.art = Art::Star;
    sprite.frame = w.random.real(0, 2);
    sprite.anim_speed = w.random.real(1, 2);
    sprite.angle = 0;
    depth = kDepthField;
    // In flight the stars take their sector's tint; the menus keep theirs plain.
    if (w.screen() == "n1")
        if (const int sector = sector_of_level(w.state.nivel))
            sprite.color = sector_look(sector).star;
}

void Star::step(World& w) {
    y += w.state.vely;
    sprite.angle += 1;
    if (y > kFallOutY) w.remove(*this);
}

}  // namespace velkoran
