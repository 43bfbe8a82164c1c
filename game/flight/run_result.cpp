#include "game/flight/run_result.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/approx.h"
#include "core/world.h"
#include "game/flight/dep.h"
#include "game/flight/hud.h"

namespace velkoran {

namespace {

// Where the medallion sits on the end panel (from the panel's origin), and its gems, 52 px
// apart as on the diamond strip, so the three-diamond bonus's strip lies exactly over them.
constexpr float kMedallionDy = 68;
constexpr float kGemDx = 52;
// When each gem lights after the panel shows, and how long its pop lasts, in frames.
constexpr int kFirstGem = 24, kGemGap = 20, kPop = 14;
// The best time under the medallion, or with the three-diamond message there, under the points.
constexpr float kBestLineDy = 140, kBestLineLowDy = 270;
constexpr Rgba kGold{255, 214, 102, 255};
constexpr float kLostMedallionDy = 176;  // under the pause panel's "Game Over"

float ramp(std::int64_t since, int from, int length) {
    return std::clamp(static_cast<float>(since - from) / static_cast<float>(length), 0.f, 1.f);
}

void draw_gems(float cx, float cy, int lit, std::int64_t since, float alpha, DrawList& out) {
    out.add(SpriteCmd{Art::Medallion, 0, cx, cy, 1, 1, 0, Rgba{255, 255, 255, 255}, alpha});
    for (int i = 0; i < 3; ++i) {
        const float gx = cx + kGemDx * static_cast<float>(i - 1);
        const int at = kFirstGem + kGemGap * i;
        if (i >= lit || since < at) {
            out.add(SpriteCmd{Art::Gem, 0, gx, cy, 1, 1, 0, Rgba{255, 255, 255, 255}, alpha});
            continue;
        }
        // The gem lands: drawn larger and settling, with a flash of light behind it that fades.
        const float t = ramp(since, at, kPop);
        const float pop = 1 + 0.6f * (1 - t) * (1 - t);
        const float flash = 1 - t;
        if (flash > 0)
            out.add(SpriteCmd{Art::Particle, 0, gx, cy, 5 * pop, 5 * pop, 0,
                              Rgba{140, 230, 255, 255}, 0.8f * flash * alpha});
        out.add(SpriteCmd{Art::Gem, 1, gx, cy, pop, pop, 0, Rgba{255, 255, 255, 255}, alpha});
    }
}

}  // namespace

int run_diamonds(const Dep& dep, int vidas) {
    if (!dep.limits_set) return 0;
    const auto& lim = dep.contador_limite;
    if (!lt(dep.contador, lim[1])) return 0;
    if (!lt(dep.contador, lim[2])) return 1;
    return lt(dep.contador, lim[3]) && vidas >= 3 ? 3 : 2;
}

std::string seconds_text(double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f sec", seconds);
    return buf;
}

void draw_finish_result(World& w, const Dep& dep, float x, float y, DrawList& out) {
    if (dep.finish_frame < 0) return;
    const std::int64_t since = w.frame() - dep.finish_frame;
    const int lit = run_diamonds(dep, w.state.vidas);
    draw_gems(x, y + kMedallionDy, lit, since, 1, out);
    if (!dep.finish_record) return;
    // The best time comes in once the gems have had their turn.
    const int after = kFirstGem + kGemGap * std::max(lit, 1) + kPop;
    const float a = ramp(since, after, 20);
    if (a <= 0) return;
    TextStyle st;
    st.role = FontRole::Hud;
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    st.alpha = a;
    const Records::Finish& f = *dep.finish_record;
    const float line_y = y + (dep.imprimir_dia == 1 ? kBestLineLowDy : kBestLineDy);
    if (f.new_best) {
        st.color = kGold;
        out.add(TextCmd{"New best: " + seconds_text(f.best), x, line_y, st});
    } else {
        st.color = Rgba{190, 204, 232, 255};
        out.add(TextCmd{"Best: " + seconds_text(f.best), x, line_y, st});
    }
}

void draw_lost_result(World& w, const Dep& dep, float x, float y, DrawList& out) {
    if (dep.game_over_frame < 0 || w.state.ganador == 1) return;  // a finish banks after all
    const float a = ramp(w.frame() - dep.game_over_frame, 0, 24);
    const float my = y + kLostMedallionDy;
    draw_gems(x, my, 0, 0, 0.45f * a, out);
    // The run's points, dimmed, and under them why none of them is kept.
    TextStyle pts;
    pts.role = FontRole::Hud;
    pts.color = Rgba{200, 200, 160, 255};
    pts.halign = HAlign::Center;
    pts.valign = VAlign::Top;
    pts.alpha = 0.8f * a;
    out.add(TextCmd{whole_number(std::round(w.state.puntos + dep.puntos_avance)) + " pts", x,
                    my + 52, pts});
    TextStyle st;
    st.role = FontRole::Body;
    st.color = Rgba{255, 240, 170, 255};
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    st.wrap_width = 400;
    st.line_sep = 24;
    st.alpha = a;
    out.add(TextCmd{kNotBankedText, x, my + 86, st});
}

}  // namespace velkoran
