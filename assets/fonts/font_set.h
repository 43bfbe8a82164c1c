#pragma once
// TrueType fonts found on the system (Debian's DejaVu), rasterized with stb_truetype into one
// glyph atlas, and the text layout that every backend shares. Layout works in logical pixels
// from the font's own design units, so the same text lands on the same pixels whatever scale the
// atlas was rasterized at: the desktop window, headless screenshots and the web build agree.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/fonts/text_style.h"
#include "assets/image.h"

namespace velkoran {

struct FontFiles {
    std::array<std::string, static_cast<std::size_t>(FontRole::Count)> path;  // by FontRole
};

// Looks for the DejaVu faces in the usual system folders, or only in $VELKORAN_FONT_DIR when
// that is set. On failure returns nothing and sets *error to a message that names the Debian
// package to install.
std::optional<FontFiles> find_fonts(std::string* error);
// The same search over the given folders, in order.
std::optional<FontFiles> find_fonts_in(const std::vector<std::string>& dirs, std::string* error);
// $VELKORAN_FONT_DIR when set, else the system font folders.
std::vector<std::string> font_search_dirs();

// Logical pixel size of each role's font.
float font_size(FontRole role);

struct GlyphQuad {
    float sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle in the atlas, atlas pixels
    float dx = 0, dy = 0, dw = 0, dh = 0;  // destination rectangle, logical pixels
};

class FontSet {
  public:
    // Rasterizes every role's printable Latin-1 glyphs at `scale` atlas pixels per logical
    // pixel. Returns nullptr and sets *error when a file is missing or unreadable.
    static std::unique_ptr<FontSet> load(const FontFiles& files, int scale, std::string* error);
    ~FontSet();

    const Image& atlas() const;  // white glyphs, coverage in alpha
    int scale() const;

    // Lays out UTF-8 text anchored at (x, y) with the style's alignment, wrap width and line
    // spacing. Glyphs outside the atlas are drawn as '?'.
    std::vector<GlyphQuad> layout(std::string_view text, float x, float y,
                                  const TextStyle& style) const;
    // Width and height of the laid-out block, logical pixels.
    std::pair<float, float> measure(std::string_view text, const TextStyle& style) const;

    struct Impl;

  private:
    explicit FontSet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace velkoran
