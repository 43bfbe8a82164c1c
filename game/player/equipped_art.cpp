/*
 * Each function only names a skin series; equipped_art does the lookup, so the shot and both
 * buttons share one path.
 */
#include "game/player/equipped_art.h"

#include "game/economy/equipped_skin.h"

namespace velkoran {

Art shot_art(World& w) {
    return equipped_art(w, SkinSeries::Blaster);
}

Art accelerate_button_art(World& w) {
    return equipped_art(w, SkinSeries::Button);
}

Art fire_button_art(World& w) {
    return equipped_art(w, SkinSeries::Button2);
}

}  // namespace velkoran
