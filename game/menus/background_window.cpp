#include "game/menus/background_window.h"

namespace velkoran {

void BackgroundWindow::create(World&) {
    sprite.art = Art::BackgroundWindow;
    sprite.anim_speed = 0;
    sprite.alpha = 0.5;
    depth = kDepth;
    // A backdrop, not a control: taps go to what lies on it.
    hitbox = Rect{0, 0, 0, 0};
}

}  // namespace velkoran
