#include "game/menus/background_window.h"

#include <string_view>

#include "assets/art/sky_look.h"
#include "core/world.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {
// The sector a level page shows: 1 to 4, or 0 on any other screen.
int page_sector(std::string_view screen) {
    for (std::size_t i = 0; i < kLevelPageScreens.size(); ++i)
        if (screen == kLevelPageScreens[i]) return static_cast<int>(i) + 1;
    return 0;
}
}  // namespace

void BackgroundWindow::create(World&) {
    sprite.art = Art::BackgroundWindow;
    sprite.anim_speed = 0;
    sprite.alpha = 0.5;
    depth = kDepth;
    // A backdrop, not a control: taps go to what lies on it.
    hitbox = Rect{0, 0, 0, 0};
}

void BackgroundWindow::draw(World& w, DrawList& out) {
    const int sector = page_sector(w.screen());
    if (sector == 0) {
        draw_self(out);
        return;
    }
    out.add(SpriteCmd{Art::SectorWindow, 0, static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(sprite.xscale), static_cast<float>(sprite.yscale), 0,
                      sector_look(sector).panel, static_cast<float>(sprite.alpha)});
}

}  // namespace velkoran
