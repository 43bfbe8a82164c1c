#include "game/menus/poster_panel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/world.h"
#include "game/levels/level_table.h"
#include "game/menus/text_styles.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// The three diamond icons (the strip at half size) and the three lines beside them, from the
// panel's position.
constexpr double kIconDx = -160, kTextDx = -64;
constexpr double kIconDy[3] = {-56, -16, 24};
constexpr double kTextDy[3] = {-44, 0, 40};
constexpr float kTextWrap = 360;
// The title in the top left corner, clear of the page dots in the middle of the top edge.
constexpr double kTitleDx = -176, kTitleDy = -78;

std::string seconds(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
    return buf;
}

}  // namespace

int first_level_of_page(const std::string& screen) {
    for (std::size_t i = 0; i < kLevelPageScreens.size(); ++i)
        if (screen == kLevelPageScreens[i]) return 5 * static_cast<int>(i) + 1;
    return 0;
}

void PosterPanel::create(World& w) {
    sprite.art = Art::PosterPanel;
    sprite.anim_speed = 0;
    depth = kDepth;
    w.state.in2 = 1;
}

void PosterPanel::step(World& w) {
    const auto& s = w.state;
    if (s.c1 == 1) sprite.frame = 0;
    if (s.c2 == 1) sprite.frame = 1;
    if (s.c3 == 1) sprite.frame = 2;
    if (s.c4 == 1) sprite.frame = 3;
    if (s.c5 == 1) sprite.frame = 4;
}

void PosterPanel::draw(World& w, DrawList& out) {
    draw_self(out);
    const ArtInfo strip = art_info(Art::Diamantes);
    for (int i = 0; i < 3; ++i) {
        SpriteCmd icon;
        icon.art = Art::Diamantes;
        icon.frame = i + 1;
        // The strip's origin is its top-left corner.
        icon.x = static_cast<float>(x + kIconDx + strip.origin_x * 0.5);
        icon.y = static_cast<float>(y + kIconDy[i] + strip.origin_y * 0.5);
        icon.xscale = icon.yscale = 0.5f;
        out.add(icon);
    }
    const TextStyle body = body_text(HAlign::Left, VAlign::Middle, kTextWrap);
    auto line = [&](int i, std::string text) {
        out.add(TextCmd{std::move(text), static_cast<float>(x + kTextDx),
                        static_cast<float>(y + kTextDy[i]), body});
    };
    line(0, "Complete the level");
    const int first = first_level_of_page(w.screen());
    const int number = first + static_cast<int>(sprite.frame);
    const LevelConstants* level = first > 0 ? level_constants(number) : nullptr;
    if (!level) return;
    TextStyle title = body_text(HAlign::Left, VAlign::Middle, 0);
    title.role = FontRole::Heading;
    out.add(TextCmd{"Level " + std::to_string(number), static_cast<float>(x + kTitleDx),
                    static_cast<float>(y + kTitleDy), title});
    line(1, seconds(level->limits[1]) + " sec or less");
    line(2, seconds(level->limits[2]) + " sec or less/No Damage");
}

int& PosterPanel::open_flag(GameState& s) const {
    return s.in2;
}

}  // namespace velkoran
