#include "game/menus/car1.h"

#include "core/world.h"
#include "game/menus/credits_text.h"
#include "game/menus/reading_button.h"
#include "game/menus/text_styles.h"

namespace velkoran {

namespace {
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr float kLinesDx = -180, kLineWrap = 360;
}  // namespace

void Car1::create(World& w) {
    open(Art::CreditsPanel);
    w.state.credits = 1;
}

void Car1::draw(World&, DrawList& out) {
    draw_self(out);
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    out.add(TextCmd{"THANKS FOR PLAYING!", px, py + reading::kHeadingDy, heading_text(kGreen)});
    const TextStyle body = body_text(HAlign::Left, VAlign::Top, kLineWrap);
    for (const CreditsLine& line : credits_page(page()))
        out.add(TextCmd{line.text, px + kLinesDx, py + line.dy, body});
    draw_page_arrows(out);
}

int& Car1::open_flag(GameState& s) const {
    return s.credits;
}

int Car1::page_count() const {
    return kCreditsPages;
}

}  // namespace velkoran
