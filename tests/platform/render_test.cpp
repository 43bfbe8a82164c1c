// The software-rendered screenshots: draw lists land where they say, with no display at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/png_writer.h"
#include "platform/sdl/sdl_draw.h"
#include "stb_image.h"

namespace velkoran {
namespace {

constexpr int kW = 480, kH = 854;
constexpr Rgba kBg{4, 6, 20, 255};

class Render : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Screenshots must work on a machine without any display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        std::string err;
        fonts_ = FontSet::load(1, &err).release();
        ASSERT_TRUE(fonts_) << err;
    }
    static void TearDownTestSuite() { delete fonts_; }

    static Image render(const DrawList& list) {
        std::string err;
        Image img = render_offscreen(list, *fonts_, kW, kH, &err);
        EXPECT_EQ(img.w, kW) << err;
        return img;
    }
    static const FontSet& fonts() { return *fonts_; }

  private:
    static inline FontSet* fonts_ = nullptr;
};

struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;  // inclusive bounds of non-background pixels
    long n = 0;
    double cx = 0, cy = 0;  // centroid
};
Ink ink(const Image& img) {
    Ink k;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (img.at(x, y) == kBg) continue;
            k.x0 = std::min(k.x0, x), k.y0 = std::min(k.y0, y);
            k.x1 = std::max(k.x1, x), k.y1 = std::max(k.y1, y);
            ++k.n, k.cx += x, k.cy += y;
        }
    if (k.n) k.cx /= static_cast<double>(k.n), k.cy /= static_cast<double>(k.n);
    return k;
}

TEST_F(Render, StretchedPixelFillsItsRectangle) {
    DrawList list;
    list.add(StretchCmd{Art::Pixel, 0, 100, 200, 50, 30, {255, 0, 0, 255}, 1});
    list.add(StretchCmd{Art::Pixel, 0, 300, 600, 20, 20, {0, 255, 0, 255}, 0.5f});
    const Image img = render(list);
    ASSERT_EQ(img.w, kW);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    const Rgba red{255, 0, 0, 255};
    for (auto [x, y] : {std::pair{100, 200}, {149, 229}, {125, 215}}) EXPECT_EQ(img.at(x, y), red);
    for (auto [x, y] : {std::pair{99, 215}, {150, 215}, {125, 199}, {125, 230}})
        EXPECT_EQ(img.at(x, y), kBg) << x << "," << y;
    const Ink k = ink(img);
    EXPECT_EQ(k.x0, 100);
    EXPECT_EQ(k.y0, 200);
    EXPECT_EQ(k.x1, 319);
    EXPECT_EQ(k.y1, 619);
    // Half alpha: half way between the background and green.
    const Rgba g = img.at(310, 610);
    EXPECT_NEAR(g.g, (255 + kBg.g) / 2, 2);
    EXPECT_NEAR(g.r, kBg.r / 2, 2);
}

TEST_F(Render, TextInksInsideItsMeasuredBox) {
    TextCmd t;
    t.text = "Level 3 \xe2\x80\x94 Ready?";
    t.x = 240, t.y = 427;
    t.style.role = FontRole::Heading;
    t.style.halign = HAlign::Center;
    t.style.valign = VAlign::Middle;
    t.style.color = {255, 220, 0, 255};
    DrawList list;
    list.add(t);
    const Image img = render(list);
    ASSERT_EQ(img.w, kW);
    const auto [w, h] = fonts().measure(t.text, t.style);
    const Ink k = ink(img);
    EXPECT_GT(k.n, 300);
    EXPECT_GE(k.x0, 240 - w / 2 - 1);
    EXPECT_LE(k.x1, 240 + w / 2 + 1);
    EXPECT_GE(k.y0, 427 - h / 2 - 1);
    EXPECT_LE(k.y1, 427 + h / 2 + 1);
    // Glyph cores take the text colour exactly.
    bool solid = false;
    for (const Rgba& p : img.px) solid = solid || p == Rgba{255, 220, 0, 255};
    EXPECT_TRUE(solid);
}

TEST_F(Render, SpritesTurnAndFlipAboutTheirOrigin) {
    // The shooting star's origin is on its head with the tail trailing left (-x); the tail
    // shows which way the picture turned.
    const ArtInfo info = art_info(Art::ShootingStar);
    ASSERT_GT(info.origin_x, info.w / 2.0f);
    struct Case {
        float angle, xs, ys;
        int tail_x, tail_y;  // which side of the origin the ink's centroid falls
    };
    const Case cases[] = {
        {0, 1, 1, -1, 0},
        {90, 1, 1, 0, 1},  // counter-clockwise on screen: a tail pointing left ends up below
        {-90, 1, 1, 0, -1},
        {0, -1, 1, 1, 0},  // mirrored: the tail points right
        {0, 2, 2, -1, 0},
    };
    const float ox = 240, oy = 427;
    for (const Case& c : cases) {
        DrawList list;
        list.add(SpriteCmd{Art::ShootingStar, 0, ox, oy, c.xs, c.ys, c.angle});
        const Ink k = ink(render(list));
        ASSERT_GT(k.n, 20) << c.angle;
        const double dx = k.cx - ox, dy = k.cy - oy;
        const auto side = [](double d) { return d > 4 ? 1 : d < -4 ? -1 : 0; };
        EXPECT_EQ(side(dx), c.tail_x) << c.angle << " " << c.xs << ": " << dx;
        EXPECT_EQ(side(dy), c.tail_y) << c.angle << " " << c.xs << ": " << dy;
        // Everything stays within the art's reach from the origin.
        const float reach =
            std::max(info.origin_x, static_cast<float>(info.w) - info.origin_x) * std::abs(c.xs) +
            2;
        EXPECT_GE(k.x0, ox - reach - info.h * c.ys);
        EXPECT_LE(k.x1, ox + reach + info.h * c.ys);
    }
}

TEST(WritePng, WritesAReadableFileAndFailsCleanly) {
    Image img(3, 2);
    img.at(0, 0) = {255, 0, 0, 255};
    img.at(2, 1) = {10, 20, 30, 128};
    const auto path = std::filesystem::temp_directory_path() /
                      ("velkoran_png_" + std::to_string(getpid()) + ".png");
    std::string err;
    ASSERT_TRUE(write_png(path.string(), img, &err)) << err;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    Image back(w, h);
    std::memcpy(back.px.data(), px, back.px.size() * 4);
    stbi_image_free(px);
    std::filesystem::remove(path);
    EXPECT_EQ(back.px, img.px);

    EXPECT_FALSE(write_png("/no/such/folder/shot.png", img, &err));
    EXPECT_NE(err.find("/no/such/folder/shot.png"), std::string::npos) << err;
    EXPECT_FALSE(write_png(path.string(), Image{}, &err));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A display of another shape: the field drawn whole and centred at the display's scale, the
// sky (the commands before field_from) over the whole display, the rest clipped to the field,
// and the shake moving it all unless the player asked for a still picture.
TEST_F(Render, TheSkyFillsTheDisplayAndTheRestStaysWithinTheField) {
    constexpr int dw = 1200, dh = 854;  // a wide window: field 480 wide at scale 1, centred
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
    DrawList list;
    list.add(StretchCmd{Art::Pixel, 0, -300, 100, 20, 20, red, 1});  // sky, left of the field
    list.field_from = list.cmds.size();
    list.add(StretchCmd{Art::Pixel, 0, 500, 100, 20, 20, green, 1});  // waits beyond the edge
    list.add(StretchCmd{Art::Pixel, 0, 470, 300, 20, 20, green, 1});  // half inside
    {
        SdlDrawer drawer(renderer, fonts(), 1);
        drawer.set_placement(1, 360, 0);
        for (const bool shake : {false, true}) {
            list.shake_x = 3;
            drawer.draw(list, shake);
            const Image img = drawer.read_pixels(dw, dh);
            ASSERT_EQ(img.w, dw);
            const int dx = shake ? 3 : 0;
            EXPECT_EQ(img.at(60 + 5 + dx, 105), red) << shake;
            EXPECT_EQ(img.at(5, 5), kBg);  // the clear reaches the display's corners
            EXPECT_EQ(img.at(1195, 850), kBg);
            EXPECT_EQ(img.at(860 + 5 + dx, 105), kBg) << shake;  // unseen beyond the field
            EXPECT_EQ(img.at(830 + 5 + dx, 305), green) << shake;
            EXPECT_EQ(img.at(840 + 5 + dx, 305), kBg) << shake;  // cut at the field's edge
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace velkoran
