#pragma once
// What FontSet keeps per role: the face for metrics and kerning, and where each glyph sits in
// the atlas. Shared by the loader and the layout.
#include <array>
#include <span>

#include "assets/fonts/font_set.h"
#include "stb_truetype.h"

namespace velkoran {

struct FaceGlyph {
    bool present = false;
    int index = 0;                       // glyph index in the face
    float advance = 0;                   // logical px
    int ax = 0, ay = 0, aw = 0, ah = 0;  // atlas rectangle (empty for blanks)
    int xoff = 0, yoff = 0;              // bitmap offset from pen and baseline, atlas px
};

struct Face {
    std::span<const unsigned char> data;  // embedded; stbtt reads it in place
    stbtt_fontinfo info{};
    float size = 0;                               // logical px
    float logical_scale = 0;                      // design units to logical px
    float ascent = 0, descent = 0, line_gap = 0;  // logical px; descent is negative
    std::array<FaceGlyph, 256> glyphs{};          // by Latin-1 code point

    float line_height() const { return ascent - descent + line_gap; }
    // Kerning between two glyphs already looked up, logical px.
    float kern(const FaceGlyph& a, const FaceGlyph& b) const {
        return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, a.index, b.index)) *
               logical_scale;
    }
};

struct FontSet::Impl {
    int scale = 1;
    Image atlas;
    std::array<Face, static_cast<std::size_t>(FontRole::Count)> faces;

    const Face& face(FontRole role) const {
        const auto i = static_cast<std::size_t>(role);
        return faces[i < faces.size() ? i : static_cast<std::size_t>(FontRole::Hud)];
    }
};

}  // namespace velkoran
