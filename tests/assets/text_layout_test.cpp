// Loading the embedded fonts, and laying text out the same way at every atlas scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/fonts/font_set.h"

namespace velkoran {
namespace {

// Checks that text is measured, wrapped, aligned and mapped to glyphs alike whether the atlas is
// made at scale 1 or 2. Two font sets are loaded once and shared by the tests, which read them and
// change nothing. Layout yields quads that pair a source rectangle in the atlas (sx, sy, sw, sh)
// with a destination on screen (dx, dy, dw, dh), and most checks compare those quads or the
// measured block size. Expected values are mostly derived from other measurements, such as one
// glyph's advance, so the tests do not depend on exact font metrics.
struct Box {
    // Starts inside out, so the first quad replaces all four edges. With no quads the box stays
    // inverted.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box ink(const std::vector<GlyphQuad>& quads) {
    Box b;
    for (const GlyphQuad& q : quads) {
        b.x0 = std::min(b.x0, q.dx), b.y0 = std::min(b.y0, q.dy);
        b.x1 = std::max(b.x1, q.dx + q.dw), b.y1 = std::max(b.y1, q.dy + q.dh);
    }
    return b;
}

// Loads the fonts once for the whole suite rather than for each test, so a test must not alter
// them.
class TextLayout : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string err;
        // The raw pointer takes over ownership until TearDownTestSuite deletes it. A failed load
        // leaves it null, and the assertion then reports the reason from err.
        x1_ = FontSet::load(1, &err).release();
        ASSERT_TRUE(x1_) << err;
        x2_ = FontSet::load(2, &err).release();
        ASSERT_TRUE(x2_) << err;
    }
    static void TearDownTestSuite() {
        delete x1_;
        delete x2_;
    }
    static TextStyle style(FontRole role, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
        TextStyle s;
        s.role = role;
        s.halign = h;
        s.valign = v;
        return s;
    }
    static const FontSet& f1() { return *x1_; }
    static const FontSet& f2() { return *x2_; }

  private:
    static inline FontSet* x1_ = nullptr;
    static inline FontSet* x2_ = nullptr;
};

TEST_F(TextLayout, AtlasIsWhiteCoveragePowerOfTwo) {
    for (const FontSet* f : {&f1(), &f2()}) {
        const Image& a = f->atlas();
        // A power of two shares no bit with the number below it: 512 & 511 is 0, while 768 & 767
        // is 512. Zero would pass as well, but the ink count below rules out an empty atlas.
        EXPECT_EQ(a.w & (a.w - 1), 0);
        EXPECT_EQ(a.h & (a.h - 1), 0);
        int inked = 0;
        for (const Rgba& p : a.px) {
            // Holds for fully transparent pixels too: coverage lives in alpha alone, so filtering
            // at a glyph's edge cannot mix in a dark colour.
            ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255);
            inked += p.a > 0;
        }
        EXPECT_GT(inked, 1000);
    }
    EXPECT_GT(f2().atlas().w * f2().atlas().h, f1().atlas().w * f1().atlas().h);
}

// Measured and placed without drawing: the same atlas size and the very same quads, so an atlas
// drawn elsewhere at that scale fits the layout.
TEST_F(TextLayout, MeasuredOnlyLaysOutAsTheDrawnAtlas) {
    std::string err;
    // The false asks for placement without pixels: the atlas reports its width and height while px
    // stays empty.
    const auto placed = FontSet::load(2, &err, false);
    ASSERT_TRUE(placed) << err;
    EXPECT_EQ(placed->atlas().w, f2().atlas().w);
    EXPECT_EQ(placed->atlas().h, f2().atlas().h);
    EXPECT_TRUE(placed->atlas().px.empty());
    for (FontRole role : {FontRole::Title, FontRole::Body, FontRole::Hud}) {
        const auto a = placed->layout("VELKORAN 0123 Level 20\nPrice: 2500", 40, 80, style(role));
        const auto b = f2().layout("VELKORAN 0123 Level 20\nPrice: 2500", 40, 80, style(role));
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Compared exactly, not within a tolerance, because both sets work at the same scale
            // and must reach identical numbers.
            EXPECT_EQ(a[i].sx, b[i].sx);
            EXPECT_EQ(a[i].sy, b[i].sy);
            EXPECT_EQ(a[i].dx, b[i].dx);
            EXPECT_EQ(a[i].dw, b[i].dw);
        }
    }
}

TEST_F(TextLayout, GlyphsKeepAnEmptyBorderInTheAtlas) {
    // Every glyph's rectangle is surrounded by transparent pixels, so filtering cannot bleed.
    for (const FontSet* f : {&f1(), &f2()}) {
        const Image& a = f->atlas();
        for (FontRole role : {FontRole::Title, FontRole::Body, FontRole::Hud}) {
            for (const GlyphQuad& q : f->layout("AWgjQ|@", 0, 0, style(role))) {
                // The border is the ring just outside the glyph. With sx = 10 and sw = 8 the glyph
                // covers columns 10 to 17, so columns 9 and 18 are checked; that is why the right
                // and bottom edges need no extra 1.
                const int x0 = static_cast<int>(q.sx) - 1, y0 = static_cast<int>(q.sy) - 1;
                const int x1 = static_cast<int>(q.sx + q.sw), y1 = static_cast<int>(q.sy + q.sh);
                // Must come before the pixel reads below, which would otherwise run outside the
                // atlas for a glyph placed against its edge.
                ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 < a.w && y1 < a.h);
                // Alpha is never negative, so a sum of 0 means both sides are empty.
                for (int x = x0; x <= x1; ++x) ASSERT_EQ(a.at(x, y0).a + a.at(x, y1).a, 0);
                for (int y = y0; y <= y1; ++y) ASSERT_EQ(a.at(x0, y).a + a.at(x1, y).a, 0);
            }
        }
    }
}

TEST_F(TextLayout, AlignmentPlacesTheBlock) {
    const std::string text = "Velkoran 42";
    const auto [w, h] = f1().measure(text, style(FontRole::Heading));
    // The block has to be large for the shifts below to stand out: half of 100 is 50 pixels, far
    // beyond the one-pixel tolerance.
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 25);
    const auto base = f1().layout(text, 100, 300, style(FontRole::Heading));
    // Top-left anchoring keeps the ink inside the measured box (a pixel of overhang at most).
    const Box b = ink(base);
    EXPECT_GE(b.x0, 99);
    EXPECT_LE(b.x1, 100 + w + 1);
    EXPECT_GE(b.y0, 300);
    EXPECT_LE(b.y1, 300 + h);

    struct Case {
        HAlign h;
        VAlign v;
        float fx, fy;  // how far the block moves back, in block widths and heights
    };
    const Case cases[] = {
        {HAlign::Center, VAlign::Top, 0.5f, 0},  {HAlign::Right, VAlign::Top, 1, 0},
        {HAlign::Left, VAlign::Middle, 0, 0.5f}, {HAlign::Left, VAlign::Bottom, 0, 1},
        {HAlign::Right, VAlign::Bottom, 1, 1},   {HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const auto q = f1().layout(text, 100, 300, style(FontRole::Heading, c.h, c.v));
        ASSERT_EQ(q.size(), base.size());
        for (std::size_t i = 0; i < q.size(); ++i) {
            // For a block 120 wide, centring moves a glyph from 100 to 40 and right alignment
            // moves it to -20. The tolerance leaves room for rounding to pixels.
            EXPECT_NEAR(q[i].dx, base[i].dx - c.fx * w, 1.0f) << c.fx;
            EXPECT_NEAR(q[i].dy, base[i].dy - c.fy * h, 1.0f) << c.fy;
        }
    }
}

TEST_F(TextLayout, EachLineIsAlignedOnItsOwn) {
    const auto q = f1().layout("WWWWWW\nii", 240, 100, style(FontRole::Body, HAlign::Center));
    const auto wide = f1().layout("WWWWWW", 240, 100, style(FontRole::Body, HAlign::Center));
    // The newline makes no quad, so the six W quads are followed directly by the two of the second
    // line.
    const std::vector<GlyphQuad> second(q.begin() + 6, q.end());
    ASSERT_EQ(second.size(), 2u);
    const Box a = ink(wide), b = ink(second);
    EXPECT_NEAR((a.x0 + a.x1) / 2, 240, 2);
    // Were the block aligned as a whole, the short line would start at the left edge of the wide
    // one and its middle would fall well left of 240.
    EXPECT_NEAR((b.x0 + b.x1) / 2, 240, 2);
}

TEST_F(TextLayout, NewlinesAndLineSeparation) {
    TextStyle s = style(FontRole::Body);
    const float one = f1().measure("ab", s).second;
    const float two = f1().measure("ab\ncd", s).second;
    // The font's own line height: at least its pixel size (ascent to descent).
    EXPECT_GE(two - one, font_size(FontRole::Body));
    EXPECT_LT(two - one, 1.5f * font_size(FontRole::Body));
    // An empty line takes up a full line: three lines less two is one line distance.
    EXPECT_FLOAT_EQ(f1().measure("ab\n\ncd", s).second - two, two - one);
    s.line_sep = 50;
    // A line_sep that is set replaces the font's own line distance rather than adding to it.
    EXPECT_FLOAT_EQ(f1().measure("ab\ncd", s).second - one, 50);
    const auto q = f1().layout("a\na", 0, 0, s);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[1].dy - q[0].dy, 50);
    // Empty text has no height at all, not that of one line.
    EXPECT_EQ(f1().measure("", s), std::make_pair(0.0f, 0.0f));
}

TEST_F(TextLayout, WrapsAtSpacesAndInsideLongWords) {
    // The HUD face's figures all have one width, so a run of digits is a whole number of
    // advances; lines are measured by their own text.
    TextStyle s = style(FontRole::Hud);
    const auto width = [&](const char* t) { return f1().measure(t, s).first; };
    const float adv = width("0");
    const float line = f1().measure("0", s).second;
    const float sep = f1().measure("0\n0", s).second - line;
    for (const char* digits : {"00000", "12345", "98761"})
        ASSERT_FLOAT_EQ(width(digits), 5 * adv) << digits;

    struct Case {
        const char* text;
        float wrap;
        const char* widest;  // the widest line it must break into
        int lines;
    };
    const Case cases[] = {
        {"11 22 33", width("11 22") + 1, "11 22", 2},    // "11 22" / "33": the break's space goes
        {"11 22 33", width("11 22 33"), "11 22 33", 1},  // fits exactly
        {"11   22", 3 * adv, "11", 2},                   // a run of spaces goes with the break
        {"1234567890", 4.5f * adv, "1234", 3},           // "1234" / "5678" / "90"
        {"12 12345678", 4 * adv, "1234", 3},             // "12" / "1234" / "5678"
        {"123\n12 34", 4 * adv, "123", 3},               // newlines still break, per paragraph
        {"123", 0.5f * adv, "1", 3},                     // narrower than a glyph: one a line
    };
    for (const Case& c : cases) {
        s.wrap_width = c.wrap;
        const auto [w, h] = f1().measure(c.text, s);
        s.wrap_width = 0;
        EXPECT_FLOAT_EQ(w, width(c.widest)) << c.text;
        EXPECT_FLOAT_EQ(h, line + static_cast<float>(c.lines - 1) * sep) << c.text;
    }
    s.wrap_width = 4.5f * adv;
    EXPECT_EQ(f1().layout("1234567890", 0, 0, s).size(), 10u);  // nothing lost at the breaks
}

// A text wider than its fit width is drawn smaller about its anchor, all of it; one that fits
// is drawn as it is.
TEST_F(TextLayout, FitWidthShrinksAWideTextAboutItsAnchorAndKeepsEveryGlyph) {
    const std::string text = "Points: 123456789012345";
    struct Case {
        HAlign h;
        float fit;
    };
    for (const Case c : {Case{HAlign::Left, 120}, Case{HAlign::Center, 120},
                         Case{HAlign::Right, 120}, Case{HAlign::Center, 4000}}) {
        TextStyle s = style(FontRole::Hud, c.h);
        const auto [full_w, full_h] = f1().measure(text, s);
        s.fit_width = c.fit;
        const auto quads = f1().layout(text, 240, 100, s);
        EXPECT_EQ(quads.size(), f1().layout(text, 240, 100, style(FontRole::Hud, c.h)).size());
        const auto [w, h] = f1().measure(text, s);
        const float k = std::min(1.0f, c.fit / full_w);
        EXPECT_NEAR(w, full_w * k, 0.01f);
        EXPECT_NEAR(h, full_h * k, 0.01f);
        float left = 1e9f, right = -1e9f, top = 1e9f;
        for (const GlyphQuad& q : quads) {
            left = std::min(left, q.dx);
            right = std::max(right, q.dx + q.dw);
            top = std::min(top, q.dy);
        }
        EXPECT_LE(right - left, std::min(c.fit, full_w) + 1);
        EXPECT_GE(top, 100 - 0.5f) << "a top-aligned text still hangs from its anchor";
        const float anchored = c.h == HAlign::Left    ? left
                               : c.h == HAlign::Right ? right
                                                      : (left + right) / 2;
        EXPECT_NEAR(anchored, 240, 2);
    }
}

// A space at the end of the text counts towards its width, unlike one dropped at a wrap. With a
// space 10 wide, the centred text sits 5 further left.
TEST_F(TextLayout, TrailingSpaceShiftsCentredText) {
    const TextStyle s = style(FontRole::Title, HAlign::Center);
    const float space = f1().measure("You Win ", s).first - f1().measure("You Win", s).first;
    // Makes the expected shift more than 2.5 pixels, so the one-pixel tolerance cannot hide a
    // missing one.
    ASSERT_GT(space, 5);
    const auto with = f1().layout("You Win ", 240, 400, s);
    const auto without = f1().layout("You Win", 240, 400, s);
    // Spaces produce no quads, so the extra one does not change the count.
    ASSERT_EQ(with.size(), without.size());
    EXPECT_NEAR(with[0].dx, without[0].dx - space / 2, 1.0f);
}

TEST_F(TextLayout, SameLayoutAtEveryAtlasScale) {
    TextStyle wrapped = style(FontRole::Body, HAlign::Center, VAlign::Middle);
    wrapped.wrap_width = 200;
    const std::pair<const char*, TextStyle> cases[] = {
        {"SCORE 012345", style(FontRole::Hud, HAlign::Right)},
        {"Level complete!\nTap to go on", style(FontRole::Heading, HAlign::Center)},
        {"AVAToVaWAY kerning pairs", style(FontRole::Title)},
        {"A long sentence that wraps over a few lines of the menu", wrapped},
        {"Caf\xc3\xa9 \xc2\xa1Ol\xc3\xa9!",
         style(FontRole::MenuButton, HAlign::Left, VAlign::Bottom)},
    };
    for (const auto& [text, s] : cases) {
        // Sizes must match exactly, so they cannot depend on the atlas scale; a difference here
        // could move a line break between scales.
        EXPECT_EQ(f1().measure(text, s), f2().measure(text, s)) << text;
        // The fractional position makes rounding matter, as the two scales have different pixel
        // grids to land on.
        const auto a = f1().layout(text, 240.3f, 427.6f, s);
        const auto b = f2().layout(text, 240.3f, 427.6f, s);
        ASSERT_EQ(a.size(), b.size()) << text;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Centres are compared because a glyph's box may be rounded to a slightly different
            // size at each scale.
            EXPECT_NEAR(a[i].dx + a[i].dw / 2, b[i].dx + b[i].dw / 2, 1.0f) << text << " " << i;
            EXPECT_NEAR(a[i].dy + a[i].dh / 2, b[i].dy + b[i].dh / 2, 1.0f) << text << " " << i;
            // Destinations land on whole atlas pixels, which is what keeps glyphs crisp.
            EXPECT_FLOAT_EQ(b[i].dx * 2, std::round(b[i].dx * 2));
            EXPECT_FLOAT_EQ(b[i].dy * 2, std::round(b[i].dy * 2));
            // One atlas pixel covers half a unit at scale 2, so a glyph 17 atlas pixels wide is
            // drawn 8.5 wide, without stretching.
            EXPECT_FLOAT_EQ(b[i].dw * 2, b[i].sw);
        }
    }
}

TEST_F(TextLayout, Utf8DecodingAndUnknownGlyphs) {
    const TextStyle s = style(FontRole::Body);
    // Identifies glyphs by their place in the atlas: two characters with the same source corner
    // are drawn as the same glyph.
    const auto src = [&](const std::string& t) {
        std::vector<std::pair<float, float>> out;
        for (const GlyphQuad& q : f1().layout(t, 0, 0, s)) out.emplace_back(q.sx, q.sy);
        return out;
    };
    const auto q = src("?");
    // Pairs each input with the number of question marks it must give. Malformed sequences here
    // give one per byte, while a well-formed character with no glyph gives one in total, however
    // many bytes it has.
    const std::pair<const char*, std::size_t> to_question[] = {
        {"\xff", 1},              // never valid
        {"\xc3", 1},              // cut short
        {"\xc0\xaf", 2},          // overlong '/'
        {"\xed\xa0\x80", 3},      // a surrogate
        {"\xe2\x82\xac", 1},      // the euro sign: real, but not in the atlas
        {"\xf0\x9f\x9a\x80", 1},  // a rocket
        {"\t", 1},
    };
    // PrintToString escapes the raw bytes, so a failure message stays readable.
    for (const auto& [text, n] : to_question)
        EXPECT_EQ(src(text), std::vector(n, q[0])) << testing::PrintToString(text);
    const auto e_acute = src("\xc3\xa9");
    ASSERT_EQ(e_acute.size(), 1u);
    EXPECT_NE(e_acute[0], q[0]);
    EXPECT_NE(e_acute, src("e"));
    // After a two-byte character, decoding must go on at the very next byte and neither swallow
    // the x nor read the second byte again.
    EXPECT_EQ(src("\xc3\xa9x"), (std::vector{e_acute[0], src("x")[0]}));
}

}  // namespace
}  // namespace velkoran
