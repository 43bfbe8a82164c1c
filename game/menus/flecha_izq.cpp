#include "game/menus/flecha_izq.h"

#include "core/world.h"
#include "game/audio/effects.h"

namespace velkoran {

void FlechaIzq::create(World&) {
    sprite.art = Art::Flecha;
    sprite.anim_speed = 0;
    sprite.xscale = -1;  // the right arrow's art, mirrored
}

void FlechaIzq::tap(World& w) {
    play_effect(w, "snd_tap");
    w.next_screen();
}

}  // namespace velkoran
