// Every text stays readable against what is behind it: on each screen and state, each text's
// glyphs are measured against the picture drawn without any text (the star field, the panels
// at their opacity, the buttons), and the contrast must reach 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../flight/flight_fixture.h"
#include "assets/fonts/font_set.h"
#include "game/flight/pause_panel.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/signo_advertencia.h"
#include "game/menus/boton_menu.h"
#include "game/menus/info.h"
#include "game/menus/poster.h"
#include "game/powerups/boost_sim.h"
#include "game/powerups/escudo_sim.h"
#include "game/powerups/hp.h"
#include "game/powerups/laser_sim.h"
#include "platform/headless/headless.h"
#include "tests/game/readability/picture.h"
#include "tests/support/sanitized.h"
#include "tests/support/srgb.h"

namespace velkoran {
namespace {

float linear(std::uint8_t c) {
    return testing::srgb_to_linear(c);
}
float luminance(float r, float g, float b) {
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}
float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

float luminance(const Rgba& p) {
    return luminance(linear(p.r), linear(p.g), linear(p.b));
}

// The worst contrast of each text in the list with the picture behind it. The background
// counts at the 90th percentile of its luminance away from the text colour, so a lone star
// under a letter does not decide, but a bright patch does.
struct Finding {
    std::string text;
    float ratio;
};
std::vector<Finding> text_contrasts(const DrawList& list, const FontSet& fonts) {
    DrawList bare = list;
    std::erase_if(bare.cmds, [](const DrawCmd& c) { return std::holds_alternative<TextCmd>(c); });
    const Image back = testing::picture_of(bare);
    std::vector<Finding> out;
    for (const DrawCmd& cmd : list.cmds) {
        const auto* t = std::get_if<TextCmd>(&cmd);
        if (!t || t->text.empty() || t->style.alpha <= 0) continue;
        std::vector<float> lums;
        for (const GlyphQuad& q : fonts.layout(t->text, t->x, t->y, t->style)) {
            for (int y = static_cast<int>(q.dy); y < static_cast<int>(q.dy + q.dh); ++y)
                for (int x = static_cast<int>(q.dx); x < static_cast<int>(q.dx + q.dw); ++x) {
                    if (x < 0 || y < 0 || x >= back.w || y >= back.h) continue;
                    lums.push_back(luminance(back.at(x, y)));
                }
        }
        if (lums.empty()) continue;  // off-screen (parked)
        // The text's own colour over that background, at its opacity.
        const float a = t->style.alpha * t->style.color.a / 255.f;
        const float text_lum =
            luminance(linear(t->style.color.r), linear(t->style.color.g), linear(t->style.color.b));
        std::sort(lums.begin(), lums.end());
        const bool light_text = text_lum > 0.18f;
        const float bg = light_text ? lums[lums.size() * 9 / 10] : lums[lums.size() / 10];
        out.push_back({t->text, contrast(text_lum * a + bg * (1 - a), bg)});
    }
    return out;
}

struct Scene {
    const char* what;
    std::function<void(Session&)> reach;  // brings the session to the state to look at
    // The screen the session opens on; reach may lead on from there, as the credits are opened
    // from "opciones".
    std::string screen;
    int level = 0;
};

void run(Session& s, int frames) {
    for (int i = 0; i < frames; ++i) s.step();
}
// Press and release go in separate steps, and the position is read again for the release, so the
// entity must outlive the first step. A failed ASSERT leaves this helper only, not the test.
void tap_first_of(Session& s, Entity* e) {
    ASSERT_NE(e, nullptr);
    s.step({{InputEvent::Type::TouchDown, Key::Left, 1, e->x, e->y}});
    s.step({{InputEvent::Type::TouchUp, Key::Left, 1, e->x, e->y}});
}

TEST(Readability, EveryTextKeepsAContrastOfAtLeastFourAndAHalf) {
    std::string err;
    const auto fonts = FontSet::load(1, &err);
    ASSERT_TRUE(fonts) << err;
    const Scene scenes[] = {
        {"main menu over the star field", [](Session& s) { run(s, 90); }, "menu"},
        {"a level page on its panel", [](Session& s) { run(s, 90); }, "niveles4"},
        {"a poster opened",
         [](Session& s) {
             run(s, 30);
             tap_first_of(s, s.world().first<Poster>());
             run(s, 30);
         },
         "niveles"},
        {"options", [](Session& s) { run(s, 60); }, "opciones"},
        {"the shop", [](Session& s) { run(s, 60); }, "tienda"},
        {"the inventory", [](Session& s) { run(s, 60); }, "inventario1"},
        {"the credits",
         [](Session& s) {
             run(s, 30);
             tap_first_of(s, s.world().first<Info>());
             run(s, 30);
         },
         "opciones"},
        {"the flight HUD", [](Session& s) { run(s, 400); }, "n1", 7},
        // The HUD over each sector's sky, with its far body in view.
        {"the HUD in sector I", [](Session& s) { run(s, 400); }, "n1", 2},
        {"the HUD in sector III", [](Session& s) { run(s, 1500); }, "n1", 13},
        {"the HUD in sector IV", [](Session& s) { run(s, 2500); }, "n1", 19},
        {"the journey's end", [](Session& s) { run(s, 400); }, "fin"},
        {"the pause panel",
         [](Session& s) {
             run(s, 200);
             s.step({{InputEvent::Type::KeyDown, Key::Escape}});
             run(s, 30);
         },
         "n1", 12},
        {"game over",
         [](Session& s) {
             run(s, 300);
             // Forces the loss directly, then gives the game 60 frames to bring up its panel.
             s.world().state.vidas = 0;
             run(s, 60);
         },
         "n1", 3},
        {"the end panel and the points",
         [](Session& s) {
             run(s, 60);
             s.world().spawn<Meta>(240, kShipRow - s.world().state.vely);
             run(s, 60);
         },
         "n1", 16},
    };
    for (const Scene& sc : scenes) {
        // A new session for each scene, so nothing carries over from the one before.
        Session s({.screen = sc.screen, .level = sc.level, .invincible = true});
        sc.reach(s);
        const auto found = text_contrasts(s.world().draw_list(), *fonts);
        // Without this a scene that drew no text would pass, as the loop below would have nothing
        // to check.
        EXPECT_FALSE(found.empty()) << sc.what << ": no text drawn";
        for (const auto& f : found) {
            if (std::getenv("VELKORAN_CONTRAST_REPORT"))
                std::printf("%-32s %-24.24s %.1f:1\n", sc.what, f.text.c_str(), f.ratio);
            EXPECT_GE(f.ratio, 4.5f) << sc.what << ": \"" << f.text << "\" has " << f.ratio << ":1";
        }
        // The file number is the scene's index, taken from its address; sc must stay a reference
        // into the array for that to work.
        if (std::getenv("VELKORAN_CONTRAST_SHOTS"))
            save_screenshot(s.world().draw_list(),
                            std::string("/tmp/contrast_") + std::to_string(&sc - scenes) + ".png",
                            &err);
    }
}

bool same_sprite(const SpriteCmd& a, const SpriteCmd& b) {
    return a.art == b.art && a.frame == b.frame && a.x == b.x && a.y == b.y &&
           a.xscale == b.xscale && a.yscale == b.yscale && a.angle == b.angle && a.alpha == b.alpha;
}

// How far an object stands out from the sky right around it: the frame drawn with and without
// it, its pixels being those that change. The object's brightest tenth (a rim, a glow) or its
// darkest tenth, whichever stands further from the median of the sky in a band just outside it.
float stand_out(const DrawList& full, const std::vector<SpriteCmd>& mine) {
    DrawList bare = full;
    std::erase_if(bare.cmds, [&](const DrawCmd& c) {
        const auto* sp = std::get_if<SpriteCmd>(&c);
        return sp && std::any_of(mine.begin(), mine.end(),
                                 [&](const SpriteCmd& m) { return same_sprite(*sp, m); });
    });
    const Image with = testing::picture_of(full), without = testing::picture_of(bare);
    if (with.w == 0 || with.w != without.w || with.h != without.h) return 0;
    std::vector<float> object;
    int x0 = with.w, y0 = with.h, x1 = -1, y1 = -1;
    for (int y = 0; y < with.h; ++y)
        for (int x = 0; x < with.w; ++x) {
            const Rgba a = with.at(x, y), b = without.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6) continue;
            object.push_back(luminance(a));
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (object.size() < 20) return 0;
    constexpr int kBand = 14;
    std::vector<float> sky;
    for (int y = std::max(0, y0 - kBand); y <= std::min(with.h - 1, y1 + kBand); ++y)
        for (int x = std::max(0, x0 - kBand); x <= std::min(with.w - 1, x1 + kBand); ++x)
            if (x < x0 || x > x1 || y < y0 || y > y1) sky.push_back(luminance(without.at(x, y)));
    if (sky.empty()) return 0;
    std::sort(object.begin(), object.end());
    std::sort(sky.begin(), sky.end());
    const float around = sky[sky.size() / 2];
    if (std::getenv("VELKORAN_CONTRAST_DEBUG"))
        std::printf("  sky %.3f object p10 %.3f p50 %.3f p90 %.3f n %zu\n", around,
                    object[object.size() / 10], object[object.size() / 2],
                    object[object.size() * 9 / 10], object.size());
    return std::max(contrast(object[object.size() * 9 / 10], around),
                    contrast(object[object.size() / 10], around));
}

// Dark rocks, pickups and warning signs stand out on each sector's sky, far body and nebula
// included: 3:1 at least against the sky right around them.
TEST(Readability, RocksPickupsAndWarningSignsStandOutOnEverySky) {
    using Make = std::function<Entity&(World&, double, double)>;
    const std::pair<const char*, Make> kinds[] = {
        {"dark rock",
         [](World& w, double x, double y) -> Entity& {
             Meteorito& m = w.spawn<Meteorito>(x, y);
             m.v2 = 1;
             m.sprite.frame = 1;
             return m;
         }},
        {"rock",
         [](World& w, double x, double y) -> Entity& {
             Meteorito& m = w.spawn<Meteorito>(x, y);
             m.v2 = 0;
             m.sprite.frame = 0;
             return m;
         }},
        {"boost pickup",
         [](World& w, double x, double y) -> Entity& { return w.spawn<BoostSim>(x, y); }},
        {"shield pickup",
         [](World& w, double x, double y) -> Entity& { return w.spawn<EscudoSim>(x, y); }},
        {"laser pickup",
         [](World& w, double x, double y) -> Entity& { return w.spawn<LaserSim>(x, y); }},
        {"health pack", [](World& w, double x, double y) -> Entity& { return w.spawn<HP>(x, y); }},
        {"warning sign",
         [](World& w, double x, double y) -> Entity& { return w.spawn<SignoAdvertencia>(x, y); }},
    };
    // A level of each sector, far enough in that its far body is in view.
    const std::pair<int, int> skies[] = {{2, 400}, {7, 400}, {13, 1500}, {19, 2500}};
    // Spots in the lanes and over the far bodies.
    const std::pair<double, double> spots[] = {{120, 220}, {240, 430}, {360, 300}, {430, 460}};
    // Every kind at every spot on every sky; under AddressSanitizer, where each case costs a
    // tenth of a second, every kind on every sky at one spot, the spot turning with the kind
    // and the sky so that each is seen on each sky.
    const auto looked_at = [&](std::size_t sky, std::size_t kind, std::size_t spot) {
        return !testing::kSanitized || spot == (sky + kind) % std::size(spots);
    };
    for (std::size_t sky = 0; sky < std::size(skies); ++sky) {
        const auto& [level, frames] = skies[sky];
        Session s({.screen = "n1", .level = level, .invincible = true});
        run(s, frames);
        World& w = s.world();
        for (std::size_t kind = 0; kind < std::size(kinds); ++kind)
            for (std::size_t spot = 0; spot < std::size(spots); ++spot) {
                if (!looked_at(sky, kind, spot)) continue;
                const auto& [name, make] = kinds[kind];
                const auto& [x, y] = spots[spot];
                Entity& e = make(w, x, y);
                s.step();
                DrawList mine;
                e.draw(w, mine);
                std::vector<SpriteCmd> sprites;
                for (const DrawCmd& c : mine.cmds)
                    if (const auto* sp = std::get_if<SpriteCmd>(&c)) sprites.push_back(*sp);
                const float ratio = stand_out(w.draw_list(), sprites);
                if (std::getenv("VELKORAN_CONTRAST_REPORT"))
                    std::printf("level %-2d %-14s at (%3.0f, %3.0f) %.1f:1\n", level, name, x, y,
                                ratio);
                EXPECT_GE(ratio, 3.0f) << "level " << level << ": the " << name << " at (" << x
                                       << ", " << y << ") has " << ratio << ":1";
                w.remove(e);
                s.step();
            }
    }
}

}  // namespace
}  // namespace velkoran
