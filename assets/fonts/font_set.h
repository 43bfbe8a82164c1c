#pragma once
// The embedded DejaVu subsets (assets/fonts/embedded_fonts.h), rasterized with stb_truetype
// into one glyph atlas, and the text layout that every backend shares. Layout works in logical
// pixels from the font's own design units, so the same text lands on the same pixels whatever scale
// the atlas was rasterized at: the desktop window, headless screenshots and the web build agree.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/fonts/embedded_fonts.h"
#include "assets/fonts/text_style.h"
#include "assets/image.h"

namespace velkoran {

// The face each role draws with.
FontFace font_face(FontRole role);

// Logical pixel size of each role's font.
float font_size(FontRole role);

struct GlyphQuad {
    float sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle in the atlas, atlas pixels
    float dx = 0, dy = 0, dw = 0, dh = 0;  // destination rectangle, logical pixels
};

class FontSet {
  public:
    // Rasterizes every role's glyphs at `scale` atlas pixels per logical pixel (1 to 8).
    // Returns nullptr and sets *error when the scale is out of range. With rasterize false
    // the glyphs are measured and placed but not drawn: the layout is the same, and the atlas
    // has its size but no pixels (the web build has its atlas drawn by a worker meanwhile).
    static std::unique_ptr<FontSet> load(int scale, std::string* error, bool rasterize = true);
    ~FontSet();

    const Image& atlas() const;  // white glyphs, coverage in alpha
    int scale() const;

    // Lays out UTF-8 text anchored at (x, y) with the style's alignment, wrap width and line
    // spacing. Glyphs outside the atlas are drawn as '?'.
    std::vector<GlyphQuad> layout(std::string_view text, float x, float y,
                                  const TextStyle& style) const;
    // Width and height of the laid-out block, logical pixels.
    std::pair<float, float> measure(std::string_view text, const TextStyle& style) const;
    // The first character of UTF-8 `text` that the role's face cannot draw (U+FFFD for a byte
    // that is not well-formed UTF-8); nothing when every one has a glyph. Line breaks are fine.
    std::optional<char32_t> missing_glyph(std::string_view text, FontRole role) const;

    struct Impl;

  private:
    explicit FontSet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace velkoran
