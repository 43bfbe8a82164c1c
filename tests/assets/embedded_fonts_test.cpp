// The fonts compiled into the program: real TrueType subsets holding exactly the characters
// the game draws, in every face and role.
#include <gtest/gtest.h>

#include <string>

#include "assets/fonts/embedded_fonts.h"
#include "assets/fonts/font_set.h"
#include "stb_truetype.h"

namespace velkoran {
namespace {

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(EmbeddedFonts, EachFaceIsASubsetHoldingTheWholeCharset) {
    for (int i = 0; i < static_cast<int>(FontFace::Count); ++i) {
        const auto face = static_cast<FontFace>(i);
        const auto bytes = embedded_font(face);
        SCOPED_TRACE(std::string(font_face_name(face)));
        // A subset: a few tens of kilobytes, not the full face of several hundred.
        ASSERT_GT(bytes.size(), 4000u);
        EXPECT_LT(bytes.size(), 80000u);
        stbtt_fontinfo info;
        ASSERT_TRUE(stbtt_InitFont(&info, bytes.data(), 0));
        for (char32_t cp = 0; cp < 0x110; ++cp)
            EXPECT_EQ(stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0, in_font_charset(cp))
                << "U+" << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(stbtt_FindGlyphIndex(&info, 0x20AC), 0);  // the euro sign stays out
    }
}

TEST(EmbeddedFonts, EveryRoleDrawsEveryCharacterOfTheCharset) {
    std::string err;
    const auto fonts = FontSet::load(1, &err);
    ASSERT_TRUE(fonts) << err;
    std::string all;
    for (char32_t cp = 0; cp < 0x100; ++cp)
        if (in_font_charset(cp)) all += utf8(cp);
    for (int r = 0; r < static_cast<int>(FontRole::Count); ++r) {
        const auto role = static_cast<FontRole>(r);
        EXPECT_EQ(fonts->missing_glyph(all, role), std::nullopt) << r;
        EXPECT_EQ(fonts->missing_glyph("Tap\nto go on", role), std::nullopt);
        EXPECT_EQ(fonts->missing_glyph("\xe2\x82\xac", role), U'\u20AC');
        EXPECT_EQ(fonts->missing_glyph("ok \xff", role), U'\uFFFD');
    }
    // Kerning survived the subsetting: "AV" is narrower than "A" and "V" apart.
    TextStyle s;
    s.role = FontRole::Title;
    EXPECT_LT(fonts->measure("AV", s).first,
              fonts->measure("A", s).first + fonts->measure("V", s).first - 0.5f);
}

TEST(EmbeddedFonts, OutOfRangeScaleIsAnError) {
    std::string err;
    EXPECT_EQ(FontSet::load(0, &err), nullptr);
    EXPECT_NE(err.find("scale"), std::string::npos);
    EXPECT_EQ(FontSet::load(9, &err), nullptr);
}

}  // namespace
}  // namespace velkoran
