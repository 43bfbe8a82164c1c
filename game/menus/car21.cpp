#include "game/menus/car21.h"

#include <string>

#include "core/world.h"
#include "game/menus/guide_pages.h"
#include "game/menus/reading_button.h"
#include "game/menus/text_styles.h"

namespace velkoran {

namespace {
constexpr Rgba kCyan{0, 255, 255, 255};
constexpr float kCounterDy = 315;
}  // namespace

void Car21::create(World& w) {
    open(Art::GuidePanel);
    w.state.htp = 1;
}

void Car21::draw(World&, DrawList& out) {
    draw_self(out);
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    out.add(TextCmd{"HOW TO PLAY", px, py + reading::kHeadingDy, heading_text(kCyan)});
    const GuidePage& pg = guide_page(page());
    out.add(TextCmd{pg.text, px, py + pg.text_dy, body_text(HAlign::Center, VAlign::Top, kWrap)});
    for (const GuideArt& a : pg.art) {
        if (a.art == Art::None) continue;
        SpriteCmd s;
        s.art = a.art;
        s.frame = a.frame;
        s.x = px + a.dx;
        s.y = py + a.dy;
        s.xscale = s.yscale = a.scale;
        s.angle = a.angle;
        s.alpha = a.alpha;
        out.add(s);
    }
    TextStyle counter = body_text(HAlign::Center, VAlign::Middle, 0);
    out.add(TextCmd{std::to_string(page() + 1) + "/" + std::to_string(kGuidePages), px,
                    py + kCounterDy, counter});
    draw_page_arrows(out);
}

int& Car21::open_flag(GameState& s) const {
    return s.htp;
}

int Car21::page_count() const {
    return kGuidePages;
}

}  // namespace velkoran
