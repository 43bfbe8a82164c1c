#include "assets/fonts/font_set.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "assets/fonts/font_impl.h"

namespace velkoran {

namespace {

constexpr const char* kPackage = "fonts-dejavu-core";
constexpr const char* kSystemDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                       "/usr/local/share/fonts"};

// The faces and sizes by role are chosen in text_style.h (kFontRoles).

// Anything bigger than this is not one of ours.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

void set_error(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
}

std::optional<std::string> find_file(const std::vector<std::string>& dirs, const char* name) {
    for (const std::string& dir : dirs) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::uint32_t be32(const std::vector<unsigned char>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) |
           (std::uint32_t{d[at + 2]} << 8) | std::uint32_t{d[at + 3]};
}

// stb_truetype trusts the table directory; check it stays inside the file before handing
// the bytes over, so a truncated or damaged file is refused rather than read past its end.
bool tables_inside(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    const std::size_t count = (std::size_t{d[4]} << 8) | d[5];
    if (count == 0 || 12 + 16 * count > d.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t rec = 12 + 16 * i;
        const std::uint64_t off = be32(d, rec + 8), len = be32(d, rec + 12);
        if (off + len > d.size()) return false;
    }
    return true;
}

std::shared_ptr<const std::vector<unsigned char>> read_font_file(const std::string& path,
                                                                 std::string* error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        set_error(error, "cannot read font file " + path + ": " + ec.message());
        return nullptr;
    }
    if (size == 0 || size > kMaxFontBytes) {
        set_error(error, "not a usable font file (size " + std::to_string(size) + "): " + path);
        return nullptr;
    }
    auto data = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(data->data()), static_cast<std::streamsize>(size))) {
        set_error(error, "cannot read font file " + path);
        return nullptr;
    }
    if (stbtt_GetFontOffsetForIndex(data->data(), 0) != 0 || !tables_inside(*data)) {
        set_error(error, "not a TrueType font: " + path);
        return nullptr;
    }
    return data;
}

bool in_atlas_range(int cp) {
    return (cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255);
}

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

std::vector<std::string> font_search_dirs() {
    std::vector<std::string> dirs;
    // A folder named by the player replaces the system folders (only ever used as a folder
    // to look in).
    if (const char* env = std::getenv("VELKORAN_FONT_DIR"); env && *env) {
        dirs.emplace_back(env);
        return dirs;
    }
    for (const char* d : kSystemDirs) dirs.emplace_back(d);
    return dirs;
}

std::optional<FontFiles> find_fonts_in(const std::vector<std::string>& dirs, std::string* error) {
    FontFiles files;
    std::vector<std::string> missing;
    for (std::size_t role = 0; role < files.path.size(); ++role) {
        const FontRoleSpec& rf = kFontRoles[role];
        std::optional<std::string> found = find_file(dirs, rf.face);
        if (!found && rf.fallback) found = find_file(dirs, rf.fallback);
        if (found) {
            files.path[role] = *found;
            continue;
        }
        const std::string name = rf.fallback ? rf.fallback : rf.face;
        if (std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    }
    if (missing.empty()) return files;

    std::string msg = "no font found: ";
    for (std::size_t i = 0; i < missing.size(); ++i) msg += (i ? ", " : "") + missing[i];
    msg += " (install the Debian package ";
    msg += kPackage;
    msg += "; looked in";
    for (std::size_t i = 0; i < dirs.size(); ++i) msg += (i ? ", " : " ") + dirs[i];
    msg += ")";
    set_error(error, std::move(msg));
    return std::nullopt;
}

std::optional<FontFiles> find_fonts(std::string* error) {
    return find_fonts_in(font_search_dirs(), error);
}

float font_size(FontRole role) {
    const auto i = static_cast<std::size_t>(role);
    return (i < std::size(kFontRoles) ? kFontRoles[i]
                                      : kFontRoles[static_cast<std::size_t>(FontRole::Hud)])
        .size;
}

FontSet::FontSet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontSet::~FontSet() = default;

const Image& FontSet::atlas() const {
    return impl_->atlas;
}
int FontSet::scale() const {
    return impl_->scale;
}

std::unique_ptr<FontSet> FontSet::load(const FontFiles& files, int scale, std::string* error) {
    if (scale < 1 || scale > 8) {
        set_error(error, "font scale out of range: " + std::to_string(scale));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->scale = scale;

    // Roles often share a file; read each one once.
    std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> loaded;
    std::vector<PackItem> items;
    for (std::size_t role = 0; role < impl->faces.size(); ++role) {
        const std::string& path = files.path[role];
        if (path.empty()) {
            set_error(error, "no font file given for a text role");
            return nullptr;
        }
        auto& data = loaded[path];
        if (!data) data = read_font_file(path, error);
        if (!data) return nullptr;

        Face& face = impl->faces[role];
        face.data = data;
        if (!stbtt_InitFont(&face.info, data->data(), 0)) {
            set_error(error, "not a TrueType font: " + path);
            return nullptr;
        }
        face.size = font_size(static_cast<FontRole>(role));
        face.logical_scale = stbtt_ScaleForPixelHeight(&face.info, face.size);
        const float atlas_scale = stbtt_ScaleForPixelHeight(&face.info, face.size * scale);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
        if (ascent - descent <= 0) {
            set_error(error, "font has no usable metrics: " + path);
            return nullptr;
        }
        face.ascent = static_cast<float>(ascent) * face.logical_scale;
        face.descent = static_cast<float>(descent) * face.logical_scale;
        face.line_gap = static_cast<float>(gap) * face.logical_scale;

        for (int cp = 0; cp < 256; ++cp) {
            if (!in_atlas_range(cp)) continue;
            const int index = stbtt_FindGlyphIndex(&face.info, cp);
            if (index == 0) continue;
            FaceGlyph& g = face.glyphs[static_cast<std::size_t>(cp)];
            g.present = true;
            g.index = index;
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&face.info, index, &adv, &lsb);
            g.advance = static_cast<float>(adv) * face.logical_scale;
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
    for (PackItem& it : items) order.push_back(&it);
    std::stable_sort(order.begin(), order.end(),
                     [](const PackItem* a, const PackItem* b) { return a->h > b->h; });
    int width = 64, height = 0;
    for (;; width *= 2) {
        height = next_pow2(shelf_pack(order, width));
        if (height <= width) break;
    }

    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * height, 0);
    for (const PackItem& it : items) {
        Face& face = impl->faces[it.face];
        FaceGlyph& g = face.glyphs[static_cast<std::size_t>(it.cp)];
        g.ax = it.x;
        g.ay = it.y;
        const float atlas_scale = stbtt_ScaleForPixelHeight(&face.info, face.size * scale);
        stbtt_MakeGlyphBitmap(&face.info, &coverage[static_cast<std::size_t>(it.y) * width + it.x],
                              it.w, it.h, width, atlas_scale, atlas_scale, g.index);
    }
    impl->atlas = Image(width, height);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        impl->atlas.px[i] = {255, 255, 255, coverage[i]};

    return std::unique_ptr<FontSet>(new FontSet(std::move(impl)));
}

}  // namespace velkoran
