// The software-rendered screenshots: draw lists land where they say, with no display at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include "assets/art/sky_look.h"
#include "platform/png_writer.h"
#include "platform/sdl/direct_pixels.h"
#include "platform/sdl/picture_making.h"
#include "platform/sdl/sdl_draw.h"
#include "stb_image.h"

namespace velkoran {
namespace {

constexpr int kW = kFieldWidth, kH = kFieldHeight;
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
    double light = 0;       // how much brighter than the background, all pixels together
};
Ink ink(const Image& img) {
    Ink k;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (img.at(x, y) == kBg) continue;
            k.x0 = std::min(k.x0, x), k.y0 = std::min(k.y0, y);
            k.x1 = std::max(k.x1, x), k.y1 = std::max(k.y1, y);
            ++k.n, k.cx += x, k.cy += y;
            const Rgba p = img.at(x, y);
            k.light += p.r + p.g + p.b - (kBg.r + kBg.g + kBg.b);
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

// The palette form: few colours make an indexed file, many an RGBA one; the pixels read back
// the same either way.
TEST(WritePng, PaletteFormKeepsThePixels) {
    Image few(40, 30), many(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            few.at(x, y) = x < 20 ? Rgba{11, 16, 51, 255}
                                  : Rgba{255, 243, 196, static_cast<std::uint8_t>(y * 8)};
            many.at(x, y) = {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8),
                             static_cast<std::uint8_t>(x + y), 255};
        }
    for (const auto& [img, type] : {std::pair{few, 3}, std::pair{many, 6}}) {
        std::vector<char> png;
        std::string err;
        ASSERT_TRUE(encode_png(img, png, &err, true)) << err;
        EXPECT_EQ(png[25], type) << "colour type";
        int w = 0, h = 0, n = 0;
        unsigned char* px =
            stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                  static_cast<int>(png.size()), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << stbi_failure_reason();
        ASSERT_EQ(w * h, 40 * 30);
        Image back(w, h);
        std::memcpy(back.px.data(), px, back.px.size() * 4);
        stbi_image_free(px);
        EXPECT_EQ(back.px, img.px) << "type " << type;
    }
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

// Frames drawn one after another by one drawer into a window-sized software picture: what the
// last one shows.
class Frames {
  public:
    Frames(const FontSet& fonts, bool ready_made) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        drawer_ = std::make_unique<SdlDrawer>(renderer_, fonts, 1);
        drawer_->set_ready_made(ready_made);
        drawer_->draw_into(surface_);
    }
    ~Frames() {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Each time painted whole unless `changes_only`: then only what changed since the frame
    // before is painted again.
    Image draw(const DrawList& list, int times = 1, bool changes_only = false) {
        for (int i = 0; i < times; ++i) {
            if (!changes_only) drawer_->forget_picture();
            drawer_->draw(list);
        }
        return drawer_->read_pixels(kW, kH);
    }
    SdlDrawer& drawer() { return *drawer_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
};

int channel_diff(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TextCmd label(std::string text, float x, float y, FontRole role, Rgba color, float alpha = 1) {
    TextCmd t;
    t.text = std::move(text);
    t.x = x, t.y = y;
    t.style.role = role;
    t.style.halign = HAlign::Center;
    t.style.valign = VAlign::Middle;
    t.style.color = color;
    t.style.alpha = alpha;
    return t;
}

// What stays on screen is drawn from textures made once (scaled to the size shown, mirrored,
// tinted, a text's glyphs in one piece, in the pixel format SDL copies or blends fastest); it
// looks as SDL's own drawing of each part, frame after frame, within a step or two of
// rounding.
TEST_F(Render, ReadyMadePicturesLookAsEachFrameDrawnAnew) {
    DrawList sky;  // the sector's nebula: scaled 4x, opaque, the odd tile mirrored
    const float nx = 482.f / kSkyNebulaW, ny = 856.f / kSkyNebulaH;
    sky.add(SpriteCmd{Art::SkyNebula, 1, -1, -300, nx, ny});
    sky.add(SpriteCmd{Art::SkyNebula, 1, 481, 553, -nx, ny});
    sky.add(SpriteCmd{Art::SkyNebula, 1, -1, 553, nx, ny});
    sky.add(SpriteCmd{Art::SkyGiant, 0, 360, 300, 1.3f, 1.3f, 0, {255, 255, 255, 255}, 0.7f});
    DrawList menu;  // buttons and their labels, the ship blown up, tinted and fading art
    menu.add(SpriteCmd{Art::MenuButton, 0, 240, 320});
    menu.add(label("FLIGHT", 240, 320, FontRole::MenuButton, {255, 255, 255, 255}));
    menu.add(SpriteCmd{Art::MenuButton, 2, 240, 736});
    menu.add(label("EXIT", 240, 736, FontRole::MenuButton, {255, 255, 255, 255}));
    menu.add(SpriteCmd{Art::Ship1001, 3, 240, 190, 2.6f, 2.6f});
    menu.add(SpriteCmd{Art::Ship1001, 0, 100, 560, 1, 1, 0, {120, 200, 255, 255}, 0.6f});
    menu.add(label("130", 360, 28, FontRole::Hud, {255, 255, 0, 255}));
    menu.add(label("Level 3", 240, 470, FontRole::Heading, {255, 220, 0, 255}, 0.5f));
    menu.field_from = menu.cmds.size();
    for (const auto& [list, name] : {std::pair{&sky, "sky"}, std::pair{&menu, "menu"}}) {
        Frames anew(fonts(), false), kept(fonts(), true);
        const Image want = anew.draw(*list);
        const Image got = kept.draw(*list, 3);
        EXPECT_GE(kept.drawer().made_count(), 3u) << name;  // the ready-made path ran
        int worst = 0;
        long off = 0;
        for (std::size_t i = 0; i < want.px.size(); ++i) {
            const int d = channel_diff(want.px[i], got.px[i]);
            worst = std::max(worst, d);
            off += d > 1;
        }
        EXPECT_LE(worst, 2) << name;
        EXPECT_LT(off, 4100) << name;  // under one pixel in a hundred two steps off
    }
}

// Small pictures (the particles' dots in new sizes and fades each frame, shots, thin bars) and
// a text's glyphs are blended into the window's pixels directly, with SDL's own arithmetic: the
// very pixels SDL draws, over the clear and over the art below alike.
TEST_F(Render, SmallPicturesBlendInAsSdlDrawsThem) {
    const DrawCmd cases[] = {
        SpriteCmd{Art::Particle, 0, 150, 320, 0.63f, 0.63f, 0, {255, 120, 200, 255}, 0.45f},
        SpriteCmd{Art::Particle, 0, 152, 322, 1.21f, 1.21f, 0, {255, 255, 255, 255}, 0.3f},
        SpriteCmd{Art::Particle, 0, 200, 318, 0.9f, 1.4f, 0, {90, 255, 255, 255}, 1},
        SpriteCmd{Art::DisparoEnemigo, 0, 300, 320, -1, 1},
        SpriteCmd{Art::DisparoEnemigo, 0, 330, 320, 1, -1.5f, 0, {255, 255, 255, 255}, 0.8f},
        SpriteCmd{Art::Star, 1, 250, 330},
        StretchCmd{Art::Pixel, 0, 140, 300, 20, 6, {200, 40, 40, 255}, 0.7f},
        label("130", 240, 322, FontRole::Hud, {255, 255, 0, 255}, 0.6f),
    };
    for (const DrawCmd& c : cases) {
        DrawList list;
        list.add(StretchCmd{Art::Pixel, 0, 100, 321, 300, 40, {40, 160, 90, 255}, 1});
        list.add(c);
        Frames anew(fonts(), false), kept(fonts(), true);
        const Image want = anew.draw(list);
        // The first frame (a text's glyphs one by one) and the ones after (made once).
        for (const int times : {1, 2}) {
            const Image got = kept.draw(list, times);
            int worst = 0;
            for (std::size_t i = 0; i < want.px.size(); ++i)
                worst = std::max(worst, channel_diff(want.px[i], got.px[i]));
            EXPECT_EQ(worst, 0) << c.index() << " at " << (&c - cases) << " time " << times;
        }
        EXPECT_GE(kept.drawer().made_count(), 2u) << (&c - cases);  // the art below and this
    }
}

// The stars turn through whole degrees: each angle is turned once and kept (by our own filter,
// in premultiplied alpha, so its soft edges are not darkened as SDL's are). The kept picture lands
// where SDL's own turn puts it, as bright.
TEST_F(Render, TurnedStarsLandWhereSdlTurnsThem) {
    const SpriteCmd sprites[] = {
        {Art::Star, 1, 100.3f, 200.6f},
        {Art::ShootingStar, 0, 300, 400},
        {Art::Star, 0, 200, 600, 3, 3, 0, {255, 200, 100, 255}, 0.8f},
        {Art::ShootingStar, 1, 300, 400, -1, 1},
    };
    for (const float angle : {30.f, 90.f, 300.f, 45.5f, 3601.f})
        for (SpriteCmd c : sprites) {
            c.angle = angle;
            DrawList list;
            list.add(c);
            Frames anew(fonts(), false), kept(fonts(), true);
            const Ink want = ink(anew.draw(list));
            const Ink got = ink(kept.draw(list, 2));
            const std::string what = std::string(art_name(c.art)) + " at " + std::to_string(angle);
            EXPECT_GE(kept.drawer().made_count(), 1u) << what;
            EXPECT_NEAR(got.cx, want.cx, 1.0) << what;
            EXPECT_NEAR(got.cy, want.cy, 1.0) << what;
            EXPECT_NEAR(got.light, want.light, 0.15 * want.light) << what;
        }
}

// A text that changes every frame (the flight's clock) is never made into a picture, the frames
// of an animation that come round again are; what no frame shows any more goes; opaque art over the
// whole window replaces the clear, and leaves nothing of the frame before.
TEST_F(Render, ReadyMadeTexturesComeAndGoWithWhatIsShown) {
    Frames kept(fonts(), true);
    for (int f = 0; f < 30; ++f) {
        DrawList clock;
        clock.add(
            label(std::to_string(f) + ".00 sec", 100, 28, FontRole::Hud, {255, 255, 255, 255}));
        kept.draw(clock);
    }
    EXPECT_EQ(kept.drawer().made_count(), 0u);
    // An engine's flame: a new frame of the picture every frame, the same four round and round.
    for (int f = 0; f < 12; ++f) {
        DrawList ship;
        ship.add(SpriteCmd{Art::Ship1001, f % 4, 240, 700, 1.4f, 1.4f});
        kept.draw(ship);
    }
    EXPECT_EQ(kept.drawer().made_count(), 4u);

    DrawList lit;
    lit.add(StretchCmd{Art::Pixel, 0, 0, 0, 480, 854, {255, 0, 0, 255}, 1});
    lit.add(SpriteCmd{Art::MenuButton, 0, 240, 320});
    kept.draw(lit, 3);
    EXPECT_GT(kept.drawer().made_count(), 0u);
    DrawList cover;  // opaque tiles over the whole window
    cover.add(StretchCmd{Art::Pixel, 0, 0, 0, 480, 500, {0, 0, 90, 255}, 1});
    cover.add(StretchCmd{Art::Pixel, 0, 0, 499, 480, 355, {0, 90, 0, 255}, 1});
    const Image img = kept.draw(cover, 400);
    EXPECT_EQ(kept.drawer().made_count(), 2u);  // the covers' own: the button's went
    EXPECT_EQ(img.at(240, 320), (Rgba{0, 0, 90, 255}));
    EXPECT_EQ(img.at(5, 850), (Rgba{0, 90, 0, 255}));
}

// Only what changed since the last frame is painted again (and what the last frame painted
// cleared): whatever moves, goes, changes colour or order leaves nothing behind, and what
// stays is as a whole new picture shows it.
TEST_F(Render, WhatChangesLeavesNoTrail) {
    Frames kept(fonts(), true);
    Image before;
    int partial = 0;
    for (int f = 0; f < 10; ++f) {
        DrawList list;
        if (f == 5) list.clear_color = {30, 0, 0, 255};
        list.add(SpriteCmd{Art::Star, f % 2, 40.f + 37 * f, 100, 1, 1, 10.f * f});
        if (f < 6) list.add(SpriteCmd{Art::MenuButton, 0, 240, 200.f + 50 * f});
        list.add(label("Level " + std::to_string(f % 3), 240, 300.f + 20 * f, FontRole::Heading,
                       {255, 220, 0, 255}));
        list.add(SpriteCmd{Art::ShootingStar, 0, 300.f - 30 * f, 600, -1, 1, 33});
        // Two panels that overlap swap places in the order; a third stands still.
        const SpriteCmd a{Art::MenuButton, 0, 200, 700}, b{Art::MenuButton, 2, 260, 720};
        list.add(SpriteCmd{Art::Ship1001, 0, 400, 400});
        if (f % 2) {
            list.add(a), list.add(b);
        } else {
            list.add(b), list.add(a);
        }
        Frames fresh(fonts(), true);
        const Image want = fresh.draw(list);
        const Image got = kept.draw(list, f == 2 ? 3 : 1, true);
        int worst = 0;
        for (std::size_t i = 0; i < want.px.size(); ++i)
            worst = std::max(worst, channel_diff(want.px[i], got.px[i]));
        EXPECT_LE(worst, 4) << "frame " << f;  // two blends over each other, each a step or two
        // What the display is sent: the changed parts hold every pixel that differs from the
        // frame before (frame 2's parts are those of its last time).
        std::vector<SDL_Rect> parts;
        if (f > 0 && f != 2 && kept.drawer().changed_parts(parts)) {
            ++partial;
            int outside = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    if (got.at(x, y) == before.at(x, y)) continue;
                    const SDL_Point p{x, y};
                    outside += std::none_of(parts.begin(), parts.end(), [&](const SDL_Rect& r) {
                        return SDL_PointInRect(&p, &r);
                    });
                }
            EXPECT_EQ(outside, 0) << "frame " << f;
        }
        before = got;
    }
    EXPECT_GE(partial, 6);  // most frames changed a few parts only
}

// Pixels blended straight into the window's picture come out as SDL's own blit makes them, to
// the bit: an art picture (RGBA bytes) with its own alpha, and any picture with a tint, over
// every kind of pixel below, a row's odd pixels and a clipped edge included.
TEST(DirectPixels, BlendAsSdlBlits) {
    constexpr int w = 37, h = 9;
    std::mt19937 rng(7);
    std::vector<std::uint32_t> argb(w * h), below(w * h);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint32_t a = i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : rng() & 0xffu;
        argb[i] = a << 24 | (rng() & 0xffffffu);
        below[i] = rng() | 0xff000000u;
    }
    const Rgba white{255, 255, 255, 255};
    for (const Rgba tint : {white, Rgba{200, 100, 50, 128}, Rgba{255, 255, 255, 77},
                            Rgba{0, 255, 9, 255}, Rgba{255, 255, 255, 1}}) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(src && sdl);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4,
                          SDL_PIXELFORMAT_RGBA32, src->pixels, src->pitch);
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(sdl->pixels) + y * sdl->pitch, &below[y * w], w * 4);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(src, tint.a);
        SDL_Rect at{0, 0, w, h};
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, sdl, &at), 0);

        std::vector<std::uint32_t> ours = below;
        // Drawn from one pixel left and above, the clip cutting that off.
        const PixelTarget t{reinterpret_cast<std::uint8_t*>(ours.data()), w * 4, 0, 0, w, h};
        std::vector<std::uint32_t> shifted((w + 1) * (h + 1));
        for (int y = 0; y < h; ++y)
            std::memcpy(&shifted[(y + 1) * (w + 1) + 1], &argb[y * w], w * 4);
        if (tint == white)
            blend_pixels(t, shifted.data(), w + 1, h + 1, -1, -1);
        else
            blend_tinted(t, shifted.data(), w + 1, h + 1, -1, -1, tint);
        int off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t want = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const Uint8*>(sdl->pixels) + y * sdl->pitch)[x];
                off += (want & 0xffffffu) != (ours[y * w + x] & 0xffffffu);
            }
        EXPECT_EQ(off, 0) << int{tint.r} << " " << int{tint.a};
        if (tint == white) {  // our own pictures: the true blend, rounded
            ours = below;
            blend_rounded(t, shifted.data(), w + 1, h + 1, -1, -1);
            int worst = 0;
            for (int i = 0; i < w * h; ++i)
                for (int shift : {0, 8, 16}) {
                    const double a = argb[i] >> 24, s = argb[i] >> shift & 0xff,
                                 d = below[i] >> shift & 0xff;
                    const int want = static_cast<int>((s * a + d * (255 - a)) / 255 + 0.5);
                    worst = std::max(worst, std::abs(want - int(ours[i] >> shift & 0xff)));
                }
            EXPECT_EQ(worst, 0);
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(sdl);
    }
}

// The turn itself: a quarter turn counter-clockwise on screen takes a pixel right of the pivot
// to above it; no turn at all keeps every pixel as it was.
TEST(TurnPicture, TurnsCounterClockwiseAboutThePivot) {
    Image src(4, 2);
    src.at(3, 0) = {255, 0, 0, 255};  // right of the pivot (2, 1), the row above it
    const PlacedPicture same = turn_picture(src, 2, 1, 1, 1, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(same.img.at(x - 2 - same.x, y - 1 - same.y), src.at(x, y)) << x << "," << y;
    const PlacedPicture quarter = turn_picture(src, 2, 1, 1, 1, 90);
    // Offset (1.5, -0.5) from the pivot turns to (-0.5, -1.5).
    EXPECT_EQ(quarter.img.at(-1 - quarter.x, -2 - quarter.y), (Rgba{255, 0, 0, 255}));
    const PlacedPicture mirrored = turn_picture(src, 2, 1, -1, 1, 0);
    EXPECT_EQ(mirrored.img.at(-2 - mirrored.x, -1 - mirrored.y), (Rgba{255, 0, 0, 255}));
}

// A button's opaque middle: the largest rectangle that lets nothing through takes most of the
// picture; beside a hole, the larger side.
TEST(OpaqueCore, FindsTheMiddleThatLetsNothingThrough) {
    const Image button = generate_sprite_frame(Art::MenuButton, 0, 1);
    const PixelRect c = opaque_core(button);
    EXPECT_GT(c.w * c.h * 3, button.w * button.h * 2);
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) ASSERT_EQ(button.at(x, y).a, 255) << x << "," << y;

    Image ring(20, 10);
    for (Rgba& p : ring.px) p = {9, 9, 9, 255};
    ring.at(12, 5).a = 0;  // a hole right of the middle
    EXPECT_EQ(opaque_core(ring), (PixelRect{0, 0, 12, 10}));
    ring.at(12, 5).a = 255;
    ring.at(0, 0).a = ring.at(19, 9).a = 128;  // two corners see-through
    EXPECT_EQ(opaque_core(ring), (PixelRect{1, 0, 18, 10}));
    EXPECT_EQ(opaque_core(Image(3, 3)), PixelRect{});
}

}  // namespace
}  // namespace velkoran
