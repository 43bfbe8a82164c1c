#include "game/race/race_overlay.h"

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/menus/text_styles.h"
#include "game/screen_names.h"

namespace velkoran {
namespace {

constexpr Rgba kPanelFill{10, 18, 46, 255};
constexpr Rgba kPanelEdge{120, 170, 255, 255};
constexpr Rgba kSoftBlue{214, 232, 255, 255};

// A dark glass panel with a thin light edge, as the game's cards have.
void panel(DrawList& out, const Rect& r, float alpha = 0.82f, Rgba edge = kPanelEdge) {
    const auto x = static_cast<float>(r.left), y = static_cast<float>(r.top);
    const auto w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    out.add(StretchCmd{Art::Pixel, 0, x, y, w, h, kPanelFill, alpha});
    constexpr float t = 2;
    out.add(StretchCmd{Art::Pixel, 0, x, y, w, t, edge, 0.9f});
    out.add(StretchCmd{Art::Pixel, 0, x, y + h - t, w, t, edge, 0.9f});
    out.add(StretchCmd{Art::Pixel, 0, x, y + t, t, h - 2 * t, edge, 0.9f});
    out.add(StretchCmd{Art::Pixel, 0, x + w - t, y + t, t, h - 2 * t, edge, 0.9f});
}

float mid_x(const Rect& r) {
    return static_cast<float>((r.left + r.right) / 2);
}
float mid_y(const Rect& r) {
    return static_cast<float>((r.top + r.bottom) / 2);
}

}  // namespace

bool pause_menu_shown(World& w) {
    if (w.screen() != kFlightScreen || w.state.pausa != 1 || w.state.ganador == 1) return false;
    const Dep* dep = w.first<Dep>();
    return dep && dep->game_over == 0;
}

bool finish_shown(World& w) {
    return w.screen() == kFlightScreen && w.state.ganador == 1;
}

void paint_ghost_switch(DrawList& out, bool on, Art skin) {
    const Rect& r = kGhostSwitchArea;
    panel(out, r, 0.82f, on ? kPanelEdge : Rgba{110, 120, 150, 255});
    out.add(SpriteCmd{skin, 0, mid_x(r), static_cast<float>(r.top) + 36, 0.75f, 0.75f, 0,
                      Rgba{200, 230, 255, 255}, on ? 0.55f : 0.2f});
    TextStyle s = body_text(HAlign::Center, VAlign::Top, static_cast<float>(r.right - r.left - 8));
    s.color = on ? kWhite : Rgba{170, 180, 200, 255};
    s.line_sep = 22;
    out.add(TextCmd{on ? "Ghost on" : "Ghost off", mid_x(r), static_cast<float>(r.top) + 74, s});
}

void paint_share_button(DrawList& out, const std::string& label) {
    panel(out, kShareArea);
    TextStyle s = button_text();
    out.add(TextCmd{label, mid_x(kShareArea), mid_y(kShareArea), s});
}

void paint_watch_banner(DrawList& out, int level, bool offer_flight) {
    // Between the two action buttons, over the bonus sign's row.
    const Rect strip{104, 780, 376, 830};
    panel(out, strip, 0.7f);
    TextStyle s = body_text(HAlign::Center, VAlign::Middle, 0);
    s.color = kSoftBlue;
    out.add(
        TextCmd{"Watching a run of level " + std::to_string(level), mid_x(strip), mid_y(strip), s});
    if (!offer_flight) return;
    panel(out, kFlyArea, 0.9f, Rgba{255, 200, 90, 255});
    out.add(TextCmd{"Fly it yourself", mid_x(kFlyArea), mid_y(kFlyArea), button_text()});
}

void paint_notice(DrawList& out, const std::string& title, const std::string& text) {
    const Rect card{40, 300, 440, 540};
    panel(out, card, 0.92f, Rgba{255, 140, 120, 255});
    TextStyle t = button_text();
    t.valign = VAlign::Top;
    out.add(TextCmd{title, mid_x(card), static_cast<float>(card.top) + 24, t});
    TextStyle b = body_text(HAlign::Center, VAlign::Top, 360);
    b.color = kSoftBlue;
    out.add(TextCmd{text, mid_x(card), static_cast<float>(card.top) + 80, b});
}

}  // namespace velkoran
