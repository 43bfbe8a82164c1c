#include "game/menus/reading_panel.h"

#include "core/world.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {
// The arrows sit in the visible part of the options screen's paging regions (x 96 and 316,
// y 808, 64 x 64), three quarters of the arrow art's size.
constexpr float kBackArrowX = 128, kForwardArrowX = 348, kArrowY = 826, kArrowScale = 0.75f;
constexpr float kDimmed = 0.3f;
}  // namespace

bool reading_panel_open(World& w) {
    return w.screen() == kOptionsScreen && (w.state.credits != 0 || w.state.htp != 0);
}

void ReadingPanel::open(Art art) {
    sprite.art = art;
    sprite.frame = 0;
    sprite.anim_speed = 0;
}

void ReadingPanel::key_pressed(World&, Key key) {
    const int p = page();
    if (key == Key::E && p < page_count() - 1) sprite.frame = p + 1;
    if (key == Key::Q && p > 0) sprite.frame = p - 1;
}

void ReadingPanel::draw_page_arrows(DrawList& out) const {
    SpriteCmd back;
    back.art = Art::Flecha;
    back.x = kBackArrowX;
    back.y = kArrowY;
    back.xscale = -kArrowScale;
    back.yscale = kArrowScale;
    back.alpha = page() > 0 ? 1 : kDimmed;
    out.add(back);
    SpriteCmd forward = back;
    forward.x = kForwardArrowX;
    forward.xscale = kArrowScale;
    forward.alpha = page() < page_count() - 1 ? 1 : kDimmed;
    out.add(forward);
}

void ReadingPanel::fields(FieldSink& f) const {
    f.num("page", page());
}

}  // namespace velkoran
