// Text layout shared by every backend. Positions come from the face's design units at the
// logical size, never from the rasterized bitmaps, so they do not depend on the atlas scale.
#include <algorithm>
#include <cmath>

#include "assets/fonts/font_impl.h"
#include "assets/fonts/font_set.h"

namespace velkoran {

namespace {

constexpr char32_t kBreak = U'\n';

// Each byte that does not start a well-formed sequence becomes one `bad`.
std::vector<char32_t> decode_utf8(std::string_view s, char32_t bad = U'?') {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int len = 0;
        // min is the smallest value that needs this length. It exposes overlong forms: C0 AF would
        // decode to 0x2F, below 0x80.
        char32_t cp = 0, min = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            len = 2, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4, cp = b0 & 0x07, min = 0x10000;
        }
        // A stray continuation byte or a lead of 0xF8 and up leaves len at 0. The bounds test
        // comes before any read, so a sequence cut off by the end of the text is not read past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        } else {
            // Only one byte is skipped, so decoding picks up again at the next good lead: E2 82 41
            // gives bad, bad, 'A'.
            out.push_back(bad);
            ++i;
        }
    }
    return out;
}

struct Item {
    const FaceGlyph* glyph = nullptr;  // nullptr: line break
    bool space = false;                // a place where wrapping may break
};

// A character the face lacks becomes '?', or is dropped when the face has no '?' either. The items
// point into the face's glyph table, so they must not outlive the face.
std::vector<Item> resolve(const Face& face, std::string_view text) {
    const FaceGlyph* question = face.glyphs[U'?'].present ? &face.glyphs[U'?'] : nullptr;
    std::vector<Item> items;
    for (char32_t cp : decode_utf8(text)) {
        if (cp == U'\r') continue;
        if (cp == kBreak) {
            items.push_back({});
            continue;
        }
        const FaceGlyph* g =
            cp < face.glyphs.size() && face.glyphs[cp].present ? &face.glyphs[cp] : question;
        // Nothing is pushed without a glyph, since a null glyph would read as a line break.
        if (g) items.push_back({g, cp == U' '});
    }
    return items;
}

struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0;
};

// Counts kerning only between neighbours inside [b, e), so a line's first glyph is not kerned
// against a space dropped before it. The range must hold no line breaks, as its glyphs are
// dereferenced.
float width_of(const Face& face, const std::vector<Item>& items, std::size_t b, std::size_t e) {
    float w = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (i > b) w += face.kern(*items[i - 1].glyph, *items[i].glyph);
        w += items[i].glyph->advance;
    }
    return w;
}

// Greedy wrapping of one paragraph: break at the last run of spaces that fits (the run itself
// is dropped), or inside a word that is wider than the whole line.
void wrap_paragraph(const Face& face, const std::vector<Item>& items, std::size_t b, std::size_t e,
                    float wrap, std::vector<Line>& lines) {
    // Absorbs float rounding, so text exactly as wide as the wrap width still fits.
    constexpr float kSlack = 1e-3f;
    std::size_t start = b;
    for (;;) {
        float w = 0;
        std::size_t gap_begin = start, gap_end = start;  // last space run inside this line
        std::size_t j = start;
        std::size_t line_end = e, next = e;
        for (; j < e; ++j) {
            const Item& it = items[j];
            const float nw =
                w + (j > start ? face.kern(*items[j - 1].glyph, *it.glyph) : 0) + it.glyph->advance;
            // Spaces never overflow a line, and j > start keeps at least one item on it, so the
            // loop moves on even when a single glyph is wider than wrap.
            if (!it.space && j > start && nw > wrap + kSlack) {
                if (gap_begin > start) {
                    // With advances of 10, no kerning and wrap 35, "ab cd" overflows at 'c' (40):
                    // this line is [0, 2), 20 wide, and the next starts at 3.
                    line_end = gap_begin;
                    next = gap_end;
                } else {
                    line_end = next = j;
                }
                break;
            }
            if (it.space) {
                if (j == start || !items[j - 1].space) gap_begin = j;
                gap_end = j + 1;
            }
            w = nw;
        }
        lines.push_back({start, line_end, width_of(face, items, start, line_end)});
        if (j == e) return;
        start = next;
    }
}

struct Block {
    std::vector<Item> items;
    std::vector<Line> lines;
    float width = 0, height = 0, sep = 0;
};

// Serves both layout and measure, so the size reported matches what is placed.
Block lay_lines(const Face& face, std::string_view text, const TextStyle& style) {
    Block blk;
    blk.items = resolve(face, text);
    blk.sep = style.line_sep > 0 ? style.line_sep : face.line_height();
    // lines stays empty only here; past this point at least one is pushed, so size() - 1 below
    // cannot wrap around.
    if (text.empty()) return blk;
    std::size_t b = 0;
    // The index runs one past the last item to close the final paragraph, so "a\n" gives two
    // lines, the second empty.
    for (std::size_t i = 0; i <= blk.items.size(); ++i) {
        if (i < blk.items.size() && blk.items[i].glyph) continue;
        if (style.wrap_width > 0 && i > b)
            wrap_paragraph(face, blk.items, b, i, style.wrap_width, blk.lines);
        else
            blk.lines.push_back({b, i, width_of(face, blk.items, b, i)});
        b = i + 1;
    }
    for (const Line& l : blk.lines) blk.width = std::max(blk.width, l.width);
    // Three lines with sep 20, ascent 15 and descent -5 give 2 * 20 + 15 + 5 = 60.
    blk.height = static_cast<float>(blk.lines.size() - 1) * blk.sep + face.ascent - face.descent;
    return blk;
}

// How much smaller a block is drawn to keep within the style's fit width: 1 when it fits.
float fit_factor(const Block& blk, const TextStyle& style) {
    if (!(style.fit_width > 0) || blk.width <= style.fit_width) return 1;
    return style.fit_width / blk.width;
}

}  // namespace

std::vector<GlyphQuad> FontSet::layout(std::string_view text, float x, float y,
                                       const TextStyle& style) const {
    const Face& face = impl_->face(style.role);
    const Block blk = lay_lines(face, text, style);
    const float s = static_cast<float>(impl_->scale);
    // Glyph bitmaps sit on whole atlas pixels; so do their destinations at the atlas scale.
    const auto snap = [s](float v) { return std::floor(v * s + 0.5f) / s; };

    float top = y;
    if (style.valign == VAlign::Middle) top -= blk.height / 2;
    if (style.valign == VAlign::Bottom) top -= blk.height;

    std::vector<GlyphQuad> quads;
    for (std::size_t n = 0; n < blk.lines.size(); ++n) {
        const Line& line = blk.lines[n];
        float pen = x;
        if (style.halign == HAlign::Center) pen -= line.width / 2;
        if (style.halign == HAlign::Right) pen -= line.width;
        const float baseline = snap(top + face.ascent + static_cast<float>(n) * blk.sep);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FaceGlyph& g = *blk.items[i].glyph;
            if (i > line.begin) pen += face.kern(*blk.items[i - 1].glyph, g);
            if (g.aw > 0) {
                GlyphQuad q;
                q.sx = static_cast<float>(g.ax);
                q.sy = static_cast<float>(g.ay);
                q.sw = static_cast<float>(g.aw);
                q.sh = static_cast<float>(g.ah);
                q.dx = snap(pen) + static_cast<float>(g.xoff) / s;
                q.dy = baseline + static_cast<float>(g.yoff) / s;
                q.dw = q.sw / s;
                q.dh = q.sh / s;
                quads.push_back(q);
            }
            pen += g.advance;
        }
    }
    // Too wide for its place: the whole block drawn smaller about the anchor, so its alignment
    // holds and no glyph is dropped.
    if (const float k = fit_factor(blk, style); k < 1) {
        for (GlyphQuad& q : quads) {
            q.dx = x + (q.dx - x) * k;
            q.dy = y + (q.dy - y) * k;
            q.dw *= k;
            q.dh *= k;
        }
    }
    return quads;
}

std::pair<float, float> FontSet::measure(std::string_view text, const TextStyle& style) const {
    const Block blk = lay_lines(impl_->face(style.role), text, style);
    const float k = fit_factor(blk, style);
    return {blk.width * k, blk.lines.empty() ? 0.0f : blk.height * k};
}

// Finds the first character layout would replace or drop. Malformed bytes decode to U+FFFD here,
// since a '?' the face has would hide them.
std::optional<char32_t> FontSet::missing_glyph(std::string_view text, FontRole role) const {
    const Face& face = impl_->face(role);
    for (char32_t cp : decode_utf8(text, U'\uFFFD')) {
        if (cp == kBreak || cp == U'\r') continue;
        if (cp >= face.glyphs.size() || !face.glyphs[cp].present) return cp;
    }
    return std::nullopt;
}

}  // namespace velkoran
