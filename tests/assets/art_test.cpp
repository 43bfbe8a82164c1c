#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "assets/art/art.h"
#include "assets/art/icon.h"
#include "support/rgb_sheet.h"

namespace velkoran {
namespace {

// Starting at 1 leaves out None, whose zero frames would fail the table test. The values in
// between must be contiguous, as each is cast straight to Art.
std::vector<Art> all_arts() {
    std::vector<Art> arts;
    for (int i = 1; i < static_cast<int>(Art::Count); ++i) arts.push_back(static_cast<Art>(i));
    return arts;
}

// Coverage in units of alpha: a fully opaque pixel adds 255 and a soft edge pixel adds its share.
double alpha_sum(const Image& img) {
    double s = 0;
    for (const Rgba& p : img.px) s += p.a;
    return s;
}

TEST(Art, FramesAndSizesMatchTheTable) {
    std::set<std::string> names;
    for (Art art : all_arts()) {
        const ArtInfo info = art_info(art);
        SCOPED_TRACE(art_name(art));
        EXPECT_TRUE(names.insert(art_name(art)).second) << "duplicate name";
        ASSERT_GT(info.frames, 0);
        EXPECT_GE(info.origin_x, 0);
        // The bounds are inclusive, so an origin may lie on the far edge, one past the last pixel.
        EXPECT_LE(info.origin_x, info.w);
        EXPECT_GE(info.origin_y, 0);
        EXPECT_LE(info.origin_y, info.h);
        for (int scale : {1, 2}) {
            const std::vector<Image> frames = generate_sprite(art, scale);
            ASSERT_EQ(static_cast<int>(frames.size()), info.frames);
            for (const Image& img : frames) {
                EXPECT_EQ(img.w, info.w * scale);
                EXPECT_EQ(img.h, info.h * scale);
                EXPECT_EQ(img.px.size(), static_cast<std::size_t>(img.w * img.h));
            }
        }
    }
}

TEST(Art, OneFrameAloneIsTheSameFrameAsInTheSet) {
    const std::vector<Image> all = generate_sprite(Art::Ship1001, 1);
    ASSERT_GT(all.size(), 1u);
    const int n = static_cast<int>(all.size());
    for (int f : {0, n - 1, n, -1}) {
        const Image one = generate_sprite_frame(Art::Ship1001, f, 1);
        // Frame numbers wrap both ways. C++ % keeps the sign, hence the added n: with n = 4, -1
        // gives (-1 + 4) % 4 = 3, the last frame, and 4 gives 0.
        EXPECT_EQ(one.px, all[static_cast<std::size_t>(((f % n) + n) % n)].px) << f;
    }
    EXPECT_EQ(generate_sprite_frame(Art::None, 0, 1).w, 0);
}

TEST(Art, NoneAndOutOfRangeScales) {
    EXPECT_TRUE(generate_sprite(Art::None, 2).empty());
    EXPECT_TRUE(generate_sprite(Art::Count, 2).empty());
    EXPECT_EQ(art_info(Art::None).frames, 0);
    const std::vector<Image> px = generate_sprite(Art::Pixel, 2);
    ASSERT_EQ(px.size(), 1u);
    for (const Rgba& p : px[0].px) EXPECT_EQ(p, (Rgba{255, 255, 255, 255}));
    // Scales outside 1..4 are pulled into range rather than making empty or huge pictures.
    EXPECT_EQ(generate_sprite(Art::Star, 0)[0].w, art_info(Art::Star).w);
    EXPECT_EQ(generate_sprite(Art::Star, 9)[0].w, art_info(Art::Star).w * 4);
}

TEST(Art, Deterministic) {
    for (Art art : all_arts()) {
        SCOPED_TRACE(art_name(art));
        const auto a = generate_sprite(art, 2), b = generate_sprite(art, 2);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].px == b[i].px);
    }
}

TEST(Art, EveryFrameHasShapeAndBackgroundAndAnimates) {
    for (Art art : all_arts()) {
        // Pixel is solid white, so it has no clear background to find.
        if (art == Art::Pixel) continue;
        SCOPED_TRACE(art_name(art));
        const auto frames = generate_sprite(art, 2);
        for (const Image& img : frames) {
            int solid = 0, clear = 0;
            for (const Rgba& p : img.px) {
                // Alpha from 1 to 159 counts as neither, so a frame of faint glow alone has no
                // shape.
                solid += p.a >= 160;
                clear += p.a == 0;
            }
            // The nebula is a backdrop: cloud over the deep sky, opaque everywhere.
            if (art == Art::SkyNebula) {
                EXPECT_EQ(clear, 0);
                // Leaves only the shape checks; the comparison of neighbouring frames below still
                // covers the nebula.
                continue;
            }
            EXPECT_GT(solid, 0);
            EXPECT_GT(clear, 0);
        }
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_FALSE(frames[i].px == frames[i - 1].px) << "frame " << i << " repeats";
        }
    }
}

// Shapes are drawn in logical units, so a bigger scale adds detail but not coverage.
TEST(Art, CoverageIsTheSameAtEveryScale) {
    for (Art art : all_arts()) {
        SCOPED_TRACE(art_name(art));
        const auto one = generate_sprite(art, 1), three = generate_sprite(art, 3);
        for (std::size_t i = 0; i < one.size(); ++i) {
            // Scale 3 spends nine pixels on each one of scale 1, so its sum is divided by 9.
            const double a1 = alpha_sum(one[i]), a3 = alpha_sum(three[i]) / 9;
            // The flat 255, one opaque pixel, gives tiny arts some slack. For 100 opaque pixels
            // the sum is 25500 and the margin 2040 + 255 = 2295.
            EXPECT_NEAR(a3, a1, a1 * 0.08 + 255);
        }
    }
}

TEST(Art, MeteoritoV2LooksClearlyDifferent) {
    const auto rock = generate_sprite(Art::Meteorito, 2);
    ASSERT_EQ(rock.size(), 2u);
    double diff = 0, lum0 = 0, lum1 = 0;
    int n = 0;
    for (std::size_t i = 0; i < rock[0].px.size(); ++i) {
        const Rgba a = rock[0].px[i], b = rock[1].px[i];
        // Only pixels nearly opaque in both frames count, so a changed outline can't pass for a
        // changed colour.
        if (a.a < 200 || b.a < 200) continue;
        diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        lum0 += a.r + a.g + a.b;
        lum1 += b.r + b.g + b.b;
        ++n;
    }
    ASSERT_GT(n, 500);
    // diff adds up three channels: a shift of 50 in each gives 150 per pixel, and 150 / 3 = 50
    // passes.
    EXPECT_GT(diff / n / 3, 40);   // mean channel difference on the shared body
    // Both sums run over the same n pixels, so they compare without dividing.
    EXPECT_LT(lum1, lum0 * 0.75);  // the v2 rock is the dark one
}

// Writes every art at scale 2 over the sky colour to /tmp/art_sheet.png for a look by eye.
// Run with --gtest_also_run_disabled_tests --gtest_filter=*ContactSheet*.
// The one icon every packaging uses: flat colours (a small PNG), the rounded tile's corners
// clear, the phone's full-bleed form opaque to every edge, the same picture in both.
TEST(Icon, FlatTileAndFullBleedAlike) {
    for (int size : {48, 192, 512}) {
        const Image tile = make_icon(size), full = make_icon(size, IconShape::FullBleed);
        ASSERT_EQ(tile.w, size);
        ASSERT_EQ(full.h, size);
        for (const Image* img : {&tile, &full}) {
            std::set<std::uint32_t> colours;
            for (const Rgba& p : img->px)
                colours.insert(static_cast<std::uint32_t>(p.r) << 24 | p.g << 16 | p.b << 8 | p.a);
            EXPECT_LE(colours.size(), static_cast<std::size_t>(kIconColours)) << size;
        }
        EXPECT_EQ(tile.at(0, 0).a, 0) << size;
        bool opaque = true;
        for (const Rgba& p : full.px) opaque = opaque && p.a == 255;
        EXPECT_TRUE(opaque) << size;
        // The middle (the ship, the flame) is the same picture in both; each has its own
        // palette, so compare the colours on average.
        const auto mean = [size](const Image& img, int ch) {
            double sum = 0;
            for (int y = size / 4; y < size * 3 / 4; ++y)
                for (int x = size / 4; x < size * 3 / 4; ++x) {
                    const Rgba p = img.at(x, y);
                    sum += ch == 0 ? p.r : ch == 1 ? p.g : p.b;
                }
            return sum / (size * size / 4.0);
        };
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(mean(tile, ch), mean(full, ch), 4) << size;
    }
}

TEST(Art, DISABLED_ContactSheet) {
    const int scale =
        std::getenv("ART_SHEET_SCALE") ? std::atoi(std::getenv("ART_SHEET_SCALE")) : 2;
    const int pad = 6 * scale;
    int width = 0, height = pad;
    for (Art art : all_arts()) {
        const ArtInfo info = art_info(art);
        width = std::max(width, pad + info.frames * (info.w * scale + pad));
        height += info.h * scale + pad;
    }
    RgbSheet sheet(width, height, {4, 6, 20, 255});
    int y0 = pad;
    for (Art art : all_arts()) {
        int x0 = pad;
        for (const Image& img : generate_sprite(art, scale)) {
            sheet.blend(img, x0, y0);
            x0 += img.w + pad;
        }
        y0 += art_info(art).h * scale + pad;
    }
    ASSERT_TRUE(sheet.write_png("/tmp/art_sheet.png"));
}

}  // namespace
}  // namespace velkoran
