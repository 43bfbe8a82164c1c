/*
 * Picks the icon once, at creation, so a flag that changes later does not alter the picture.
 */
#include "game/powerups/boton_bonus.h"

#include "core/world.h"
#include "game/powerups/bonus_icon.h"

namespace velkoran {

void BotonBonus::create(World& w) {
    sprite.art = Art::SignoBonus;
    sprite.anim_speed = 0;
    if (const Art icon = bonus_icon(w.state); icon != Art::None) sprite.art = icon;
}

}  // namespace velkoran
