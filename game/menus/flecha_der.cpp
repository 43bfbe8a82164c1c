#include "game/menus/flecha_der.h"

#include "core/world.h"
#include "game/audio/effects.h"

namespace velkoran {

void FlechaDer::create(World&) {
    sprite.art = Art::Flecha;
    sprite.anim_speed = 0;
}

void FlechaDer::tap(World& w) {
    play_effect(w, "snd_tap");
    w.previous_screen();
}

}  // namespace velkoran
