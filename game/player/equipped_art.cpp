#include "game/player/equipped_art.h"

namespace velkoran {

Art shot_art(World&) {
    return Art::DisparoNave2001;
}

Art accelerate_button_art(World&) {
    return Art::BotonAcelerar3001;
}

Art fire_button_art(World&) {
    return Art::BotonDisparo4001;
}

}  // namespace velkoran
