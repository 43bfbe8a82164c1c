/*
 * Builds one glyph atlas for all font roles, with the metrics that belong to it. load() measures
 * the glyphs of each role, packs their boxes into shelves and only then draws them, since the
 * atlas size is not known until packing has settled. Metrics stay in logical pixels and bitmap
 * boxes in atlas pixels, so the two must not be mixed. A failed load returns nullptr and drops the
 * half-built Impl.
 */
#include "assets/fonts/font_set.h"

#include <algorithm>
#include <cmath>

#include "assets/fonts/font_impl.h"

namespace velkoran {

namespace {

// The faces and sizes by role are chosen in text_style.h (kFontRoles).

void set_error(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
}

// `face` is the role's index into Impl::faces, not a FontFace value; two roles sharing a face
// still get their own glyphs.
struct PackItem {
    std::size_t face;
    int cp;
    int w, h;
    int x = 0, y = 0;
};

int next_pow2(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Shelf packing, tallest first; each glyph keeps a 1 px empty gap to its neighbours and to the
// atlas edge so filtering never picks up the next glyph. Returns the height used.
int shelf_pack(std::vector<PackItem*>& items, int width) {
    int x = 1, y = 1, shelf = 0;
    for (PackItem* it : items) {
        // At width 64, boxes of 30x20 and 30x18 go to x 1 and 32. A 10x5 box at x 63 would need
        // 74, so it opens a shelf at y 1 + 20 + 1 = 22, and the height returned is 28.
        if (x + it->w + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        it->x = x;
        it->y = y;
        x += it->w + 1;
        shelf = std::max(shelf, it->h);
    }
    return y + shelf + 1;
}

}  // namespace

FontFace font_face(FontRole role) {
    const auto i = static_cast<std::size_t>(role);
    return kFontRoles[i < std::size(kFontRoles) ? i : static_cast<std::size_t>(FontRole::Hud)].face;
}

float font_size(FontRole role) {
    const auto i = static_cast<std::size_t>(role);
    return kFontRoles[i < std::size(kFontRoles) ? i : static_cast<std::size_t>(FontRole::Hud)].size;
}

FontSet::FontSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type, as unique_ptr needs to delete it.
FontSet::~FontSet() = default;

const Image& FontSet::atlas() const {
    return impl_->atlas;
}
int FontSet::scale() const {
    return impl_->scale;
}

std::unique_ptr<FontSet> FontSet::load(int scale, std::string* error, bool rasterize) {
    if (scale < 1 || scale > 8) {
        set_error(error, "font scale out of range: " + std::to_string(scale));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->scale = scale;

    std::vector<PackItem> items;
    for (std::size_t role = 0; role < impl->faces.size(); ++role) {
        const FontFace which = font_face(static_cast<FontRole>(role));
        Face& face = impl->faces[role];
        face.data = embedded_font(which);
        if (!stbtt_InitFont(&face.info, face.data.data(), 0)) {
            set_error(error, "embedded font " + std::string(font_face_name(which)) +
                                 " is not a TrueType font");
            return nullptr;
        }
        face.size = font_size(static_cast<FontRole>(role));
        face.logical_scale = stbtt_ScaleForPixelHeight(&face.info, face.size);
        // Bitmaps are sized by this larger scale, while advances and line metrics use
        // logical_scale.
        const float atlas_scale = stbtt_ScaleForPixelHeight(&face.info, face.size * scale);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
        if (ascent - descent <= 0) {
            set_error(error, "embedded font " + std::string(font_face_name(which)) +
                                 " has no usable metrics");
            return nullptr;
        }
        face.ascent = static_cast<float>(ascent) * face.logical_scale;
        face.descent = static_cast<float>(descent) * face.logical_scale;
        face.line_gap = static_cast<float>(gap) * face.logical_scale;

        for (int cp = 0; cp < 256; ++cp) {
            if (!in_font_charset(static_cast<char32_t>(cp))) continue;
            const int index = stbtt_FindGlyphIndex(&face.info, cp);
            // Index 0 means the face lacks the character, so the entry stays not present.
            if (index == 0) continue;
            FaceGlyph& g = face.glyphs[static_cast<std::size_t>(cp)];
            g.present = true;
            g.index = index;
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&face.info, index, &adv, &lsb);
            g.advance = static_cast<float>(adv) * face.logical_scale;
            // A blank such as the space keeps its advance but takes no room in the atlas.
            if (stbtt_IsGlyphEmpty(&face.info, index)) continue;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&face.info, index, atlas_scale, atlas_scale, &x0, &y0, &x1,
                                    &y1);
            if (x1 <= x0 || y1 <= y0) continue;
            g.xoff = x0;
            g.yoff = y0;
            g.aw = x1 - x0;
            g.ah = y1 - y0;
            items.push_back({role, cp, g.aw, g.ah});
        }
    }

    std::vector<PackItem*> order;
    order.reserve(items.size());
    // Pointers are taken only once items is full, as a growing vector would move its elements.
    for (PackItem& it : items) order.push_back(&it);
    // Equal heights keep role and character order, so placement depends on the glyphs alone.
    std::stable_sort(order.begin(), order.end(),
                     [](const PackItem* a, const PackItem* b) { return a->h > b->h; });
    int width = 64, height = 0;
    // Each try repacks everything and overwrites the last positions. A packed height of 150 at
    // width 128 rounds up to 256 and fails; 80 at width 256 rounds to 128 and is taken.
    for (;; width *= 2) {
        height = next_pow2(shelf_pack(order, width));
        if (height <= width) break;
    }

    std::vector<unsigned char> coverage(
        rasterize ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0, 0);
    for (const PackItem& it : items) {
        Face& face = impl->faces[it.face];
        FaceGlyph& g = face.glyphs[static_cast<std::size_t>(it.cp)];
        g.ax = it.x;
        g.ay = it.y;
        // The position is stored before this skip, so a measured-only load has the same
        // rectangles.
        if (!rasterize) continue;
        const float atlas_scale = stbtt_ScaleForPixelHeight(&face.info, face.size * scale);
        stbtt_MakeGlyphBitmap(&face.info, &coverage[static_cast<std::size_t>(it.y) * width + it.x],
                              it.w, it.h, width, atlas_scale, atlas_scale, g.index);
    }
    if (!rasterize) {
        impl->atlas.w = width;
        impl->atlas.h = height;
        return std::unique_ptr<FontSet>(new FontSet(std::move(impl)));
    }
    impl->atlas = Image(width, height);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        impl->atlas.px[i] = {255, 255, 255, coverage[i]};

    return std::unique_ptr<FontSet>(new FontSet(std::move(impl)));
}

}  // namespace velkoran
