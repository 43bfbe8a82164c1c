#include "game/flight/hud.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "game/flight/dep.h"

namespace velkoran {

namespace {
// Where the HUD's pieces go on the 480-wide screen.
constexpr float kClockX = 100, kPointsX = 360, kTopY = 16;
constexpr float kLifeBarX = 24, kSpeedBarX = 64, kBarsY = 200;
constexpr float kBonusDiamondY = 280, kBonusTextY = 350;
// A centred text keeps this far inside the screen's edge; a longer one is drawn smaller.
constexpr float kEdgeMargin = 8;
float fit_about(float cx) {
    return 2 * (std::min(cx, static_cast<float>(kRoomWidth) - cx) - kEdgeMargin);
}
}  // namespace

std::string hud_number(double v) {
    // Whole means exactly whole: 60 frames of 1/60 add up to a hair over 1, which reads 1.00.
    if (v == std::trunc(v)) return whole_number(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string whole_number(double v) {
    // A whole number well within 64 bits has exactly the digits of its integer, which are
    // cheaper to write than printf's; -0 and the rest go through printf.
    if (v == std::trunc(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v)).ptr;
        return std::string(buf, end);
    }
    char buf[400];  // "%.0f" of the largest double has 309 digits
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

const std::string& HudNumber::text(double v) {
    if (!set_ || !same_number(v, shown_)) {
        set_ = true;
        shown_ = v;
        text_ = hud_number(v);
    }
    return text_;
}

int life_bar_frame(int vidas) {
    if (vidas < 0 || vidas > 3) return -1;
    return 3 - vidas;
}

std::vector<int> speed_bar_frames(double vely, int vivo, int ganador) {
    // Five tests, each drawing its own frame: speeds compare exactly.
    std::vector<int> frames;
    if (vely == 0) frames.push_back(3);
    if (vely <= 5) frames.push_back(2);
    if (vely == 10) frames.push_back(1);
    if (vely == 15) frames.push_back(0);
    if (vivo == 0 || ganador == 1) frames.push_back(3);
    return frames;
}

void draw_hud(World& w, Dep& dep, DrawList& out) {
    const auto& s = w.state;
    TextStyle clock;
    clock.role = FontRole::Hud;
    clock.halign = HAlign::Center;
    clock.valign = VAlign::Top;
    clock.fit_width = fit_about(kClockX);
    out.add(TextCmd{dep.clock_text.text(dep.contador) + " sec", kClockX, kTopY, clock});
    TextStyle points = clock;
    points.color = Rgba{255, 255, 0, 255};
    points.fit_width = fit_about(kPointsX);
    out.add(TextCmd{dep.points_text.text(std::round(s.puntos + dep.puntos_avance)), kPointsX, kTopY,
                    points});

    if (const int f = life_bar_frame(s.vidas); f >= 0)
        out.add(SpriteCmd{Art::LifeBar, f, kLifeBarX, kBarsY});
    for (int f : speed_bar_frames(s.vely, s.vivo, s.ganador))
        out.add(SpriteCmd{Art::SpeedBar, f, kSpeedBarX, kBarsY});
}

void draw_bonus_message(World&, const Dep& dep, DrawList& out) {
    if (dep.imprimir_dia != 1) return;
    const float cx = static_cast<float>(kRoomWidth / 2);
    out.add(SpriteCmd{Art::Diamantes, 3, cx - 80, kBonusDiamondY});
    TextStyle st;
    st.role = FontRole::Hud;
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    out.add(TextCmd{"3 Diamonds\n+500 pts", cx, kBonusTextY, st});
}

}  // namespace velkoran
