#include "app/other_tab_card.h"

#include <cstddef>

#include "game/ads/house_ads.h"
#include "game/menus/text_styles.h"

namespace velkoran {
namespace {

constexpr Rgba kNight{4, 6, 20, 255};

float mid_x(const Rect& r) {
    return static_cast<float>((r.left + r.right) / 2);
}
float mid_y(const Rect& r) {
    return static_cast<float>((r.top + r.bottom) / 2);
}

void fill(DrawList& out, float x, float y, float w, float h, Rgba color, float alpha) {
    out.add(StretchCmd{Art::Pixel, 0, x, y, w, h, color, alpha});
}

// The night sky of the menus, its stars still: a page that has not played shows no more.
void night_sky(DrawList& out, const View& v) {
    fill(out, v.left, v.top, v.right - v.left, v.bottom - v.top, kNight, 1);
    add_star_field(out, v, 0, kWhite);
    out.field_from = out.cmds.size();
    TextStyle title;
    title.role = FontRole::Title;
    title.color = kWhite;
    title.halign = HAlign::Center;
    title.valign = VAlign::Top;
    out.add(TextCmd{"VELKORAN", kFieldWidth / 2.0f, 36, title});
}

}  // namespace

DrawList other_tab_card(const DrawList* behind, const View& view, bool asked) {
    DrawList out;
    if (behind) {
        out = *behind;
        out.shake_x = out.shake_y = 0;  // the picture held still
        out.buzz_ms = 0;
    } else {
        night_sky(out, view);
    }
    out.view = view;
    if (out.field_from > out.cmds.size()) out.field_from = out.cmds.size();
    // Whatever sky and screen lie behind, the card stands out: all of it dimmed alike (the
    // sky beyond the field's edges within the sky's part, as the rest of the list stays
    // within the field), then the menu's glass, card-sized.
    constexpr float kDim = 0.75f;
    constexpr float W = kFieldWidth, H = kFieldHeight;
    DrawList margins;
    fill(margins, view.left, view.top, view.right - view.left, -view.top, kNight, kDim);
    fill(margins, view.left, H, view.right - view.left, view.bottom - H, kNight, kDim);
    fill(margins, view.left, 0, -view.left, H, kNight, kDim);
    fill(margins, W, 0, view.right - W, H, kNight, kDim);
    out.cmds.insert(out.cmds.begin() + static_cast<std::ptrdiff_t>(out.field_from),
                    margins.cmds.begin(), margins.cmds.end());
    out.field_from += margins.cmds.size();
    fill(out, 0, 0, W, H, kNight, kDim);
    const Rect& c = kOtherTabCard;
    out.add(SpriteCmd{Art::TabCard, 0, mid_x(c), mid_y(c), 1, 1, 0, kWhite, 1});

    TextStyle head = heading_text(kWhite);
    head.wrap_width = 360;
    head.line_sep = 36;
    out.add(TextCmd{kOtherTabText, mid_x(c), static_cast<float>(c.top) + 34, head});

    const Rect& b = kPlayHereArea;
    // Lit until it is pressed; then dim, while the game comes over.
    out.add(SpriteCmd{Art::MenuButton, asked ? 0 : 1, mid_x(b), mid_y(b), 1, 1, 0, kWhite,
                      asked ? 0.6f : 1});
    out.add(TextCmd{kPlayHereText, mid_x(b), mid_y(b), button_text()});
    return out;
}

bool play_here_pressed(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::TouchDown && kPlayHereArea.contains(e.x, e.y)) return true;
        if (e.type == InputEvent::Type::KeyDown && (e.key == Key::Enter || e.key == Key::Space))
            return true;
        if (e.type == InputEvent::Type::PadDown && e.button == PadButton::A) return true;
    }
    return false;
}

}  // namespace velkoran
