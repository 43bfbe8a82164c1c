// Every text stays readable against what is behind it: on each screen and state, each text's
// glyphs are measured against the picture drawn without any text (the star field, the panels
// at their opacity, the buttons), and the contrast must reach 4.5:1.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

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
#include "game/menus/boton_menu.h"
#include "game/menus/info.h"
#include "game/menus/poster.h"
#include "platform/headless/headless.h"

namespace velkoran {
namespace {

// Opens a Session for each Scene, brings it to the state to judge and hands its draw list to
// text_contrasts. That strips the texts from a copy, has render turn the copy into pixels, and
// lays each text out to find the pixels behind its glyphs. linear and luminance put those pixels
// and the text colour on one brightness scale, and contrast makes the ratio that the test checks.
// linear has to run first, because the weights in luminance hold for linear light and not for
// stored colour bytes.
float linear(std::uint8_t c) {
    const float v = c / 255.f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
// The weights add up to 1, so black gives 0 and white gives 1.
float luminance(float r, float g, float b) {
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}
// The order of the arguments does not matter. The 0.05 keeps a black side from dividing by zero
// and bounds the ratio: equal sides give 1, white on black 1.05 / 0.05 = 21.
float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Pixels lie row after row, four bytes each. at() checks no bounds, so callers must keep x and y
// inside w and h.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * w + x) * 4)];
    }
};

Picture render(const DrawList& list) {
    std::vector<char> png;
    std::string err;
    EXPECT_TRUE(screenshot_png(list, png, &err)) << err;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the PNG holds, which is what the stride in
    // Picture::at counts on.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                        static_cast<int>(png.size()), &w, &h, &n, 4);
    Picture p{w, h, {}};
    // Copied into the vector so that the decoder's buffer can be freed here; after a failed decode
    // the vector stays empty.
    if (px) p.rgba.assign(px, px + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(px);
    return p;
}

// The worst contrast of each text in the list with the picture behind it. The background
// counts at the 90th percentile of its luminance away from the text colour, so a lone star
// under a letter does not decide, but a bright patch does.
struct Finding {
    std::string text;
    float ratio;
};
std::vector<Finding> text_contrasts(const DrawList& list, const FontSet& fonts) {
    // Works on a copy, because the loop below still needs the text commands of the original list.
    DrawList bare = list;
    std::erase_if(bare.cmds, [](const DrawCmd& c) { return std::holds_alternative<TextCmd>(c); });
    // Drawn once and shared by all the texts, since rendering is the costly step.
    const Picture back = render(bare);
    std::vector<Finding> out;
    for (const DrawCmd& cmd : list.cmds) {
        const auto* t = std::get_if<TextCmd>(&cmd);
        if (!t || t->text.empty() || t->style.alpha <= 0) continue;
        std::vector<float> lums;
        // The whole box of each glyph counts, not just its inked pixels, so the surroundings of
        // the strokes are measured too.
        for (const GlyphQuad& q : fonts.layout(t->text, t->x, t->y, t->style)) {
            for (int y = static_cast<int>(q.dy); y < static_cast<int>(q.dy + q.dh); ++y)
                for (int x = static_cast<int>(q.dx); x < static_cast<int>(q.dx + q.dw); ++x) {
                    // Text partly off the screen is judged by the part that shows.
                    if (x < 0 || y < 0 || x >= back.w || y >= back.h) continue;
                    const std::uint8_t* p = back.at(x, y);
                    lums.push_back(luminance(linear(p[0]), linear(p[1]), linear(p[2])));
                }
        }
        if (lums.empty()) continue;  // off-screen (parked)
        // The text's own colour over that background, at its opacity.
        const float a = t->style.alpha * t->style.color.a / 255.f;
        const float text_lum =
            luminance(linear(t->style.color.r), linear(t->style.color.g), linear(t->style.color.b));
        std::sort(lums.begin(), lums.end());
        // Near 0.18 a colour contrasts about equally with black (0.23 / 0.05 = 4.6) and with white
        // (1.05 / 0.23 = 4.57), so it parts light text from dark.
        const bool light_text = text_lum > 0.18f;
        // Bright patches hurt light text and dark patches hurt dark text, hence the opposite ends.
        // Of 200 sorted values it takes index 180 or 20.
        const float bg = light_text ? lums[lums.size() * 9 / 10] : lums[lums.size() / 10];
        // See-through text is mixed with its background first: white at 0.5 over 0.1 becomes 0.55
        // and gets 0.6 / 0.15 = 4, where opaque white would get 7.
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

}  // namespace
}  // namespace velkoran
