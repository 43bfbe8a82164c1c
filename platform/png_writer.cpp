/*
 * Turns an Image into PNG bytes in memory, and from there into a file. The file writer goes
 * through the in-memory encoder, which checks the picture's size, tries the indexed form if a
 * palette is asked for, and falls back to stb's RGBA writer when that form is refused. The indexed
 * form is put together here chunk by chunk, with only the deflate step borrowed from stb. Bytes
 * are appended to one vector, so the order of the calls is the order in the file.
 */
#include "platform/png_writer.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "stb_image_write.h"

// stb's deflate, which its PNG writer uses; its header does not declare it.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len,
                                             int quality);

namespace velkoran {

static_assert(sizeof(Rgba) == 4, "Image pixels are handed to stb as packed RGBA bytes");

namespace {
// stb's output callback: it may be called with one piece after another, so it adds to the end and
// never overwrites.
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(ctx);
    const char* bytes = static_cast<const char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The CRC PNG asks for, a byte at a time through a table built on first use. The inversions at
// both ends cancel between calls, so passing an earlier result as `crc` carries on from it.
std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// High byte first, as PNG stores its numbers: 258 goes out as 0, 0, 1, 2.
void put32(std::vector<char>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

// The length counts the data alone, while the CRC covers the type and the data, hence `start` is
// taken after the length. `type` must hold at least four characters.
void chunk(std::vector<char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out,
          crc32(reinterpret_cast<const unsigned char*>(out.data() + start), out.size() - start));
}

// An indexed PNG (colour type 3, 8 bits, PLTE and tRNS); false when the picture has over 256
// colours.
bool encode_indexed(const Image& img, std::vector<char>& png) {
    std::unordered_map<std::uint32_t, int> index;
    std::vector<Rgba> colours;
    std::vector<unsigned char> rows;
    // Each row has a filter byte before its indices: a 3 x 2 picture takes 8 bytes.
    rows.reserve(static_cast<std::size_t>(img.w + 1) * static_cast<std::size_t>(img.h));
    for (int y = 0; y < img.h; ++y) {
        rows.push_back(0);  // no filter: flat runs of one index deflate best as they are
        for (int x = 0; x < img.w; ++x) {
            const Rgba p = img.at(x, y);
            const std::uint32_t k = static_cast<std::uint32_t>(p.r) << 24 |
                                    static_cast<std::uint32_t>(p.g) << 16 |
                                    static_cast<std::uint32_t>(p.b) << 8 | p.a;
            // The size is read before the colour is pushed, so a new colour's index is its place
            // in `colours`.
            auto [it, added] = index.try_emplace(k, static_cast<int>(colours.size()));
            if (added) {
                // Index 255 is the last a byte holds; the 257th colour ends the attempt before
                // `png` is touched.
                if (colours.size() == 256) return false;
                colours.push_back(p);
            }
            rows.push_back(static_cast<unsigned char>(it->second));
        }
    }
    int zlen = 0;
    unsigned char* z = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &zlen,
                                          stbi_write_png_compression_level);
    if (!z) return false;
    std::vector<unsigned char> idat(z, z + zlen);
    // The buffer from stb is ours to free once copied.
    std::free(z);
    static const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(sig, sig + sizeof sig);
    std::vector<unsigned char> ihdr;
    for (std::uint32_t v : {static_cast<std::uint32_t>(img.w), static_cast<std::uint32_t>(img.h)})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.push_back(static_cast<unsigned char>((v >> s) & 0xff));
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    std::vector<unsigned char> plte, trns;
    for (const Rgba& c : colours) {
        plte.insert(plte.end(), {c.r, c.g, c.b});
        // Matched to PLTE by position, so only the opaque run at the end can go: alphas 255, 0,
        // 255 become 255, 0.
        trns.push_back(c.a);
    }
    while (!trns.empty() && trns.back() == 255) trns.pop_back();  // opaque entries need none
    // PNG wants the palette before tRNS, and both before IDAT.
    chunk(png, "PLTE", plte);
    if (!trns.empty()) chunk(png, "tRNS", trns);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return true;
}
}  // namespace

bool encode_png(const Image& img, std::vector<char>& png, std::string* error, bool palette) {
    png.clear();
    if (img.w <= 0 || img.h <= 0 ||
        img.px.size() != static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h)) {
        if (error) *error = "the image is empty";
        return false;
    }
    // A failed compression lands in the RGBA path too, not just too many colours.
    if (palette && encode_indexed(img, png)) return true;
    png.clear();
    if (!stbi_write_png_to_func(append, &png, img.w, img.h, 4, img.px.data(), img.w * 4)) {
        if (error) *error = "PNG encoding failed";
        return false;
    }
    return true;
}

bool write_png(const std::string& path, const Image& img, std::string* error, bool palette) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write PNG " + path + ": " + why;
        return false;
    };
    // Encode in memory first: stb's own file writer does not report a failed write.
    std::vector<char> png;
    std::string why;
    if (!encode_png(img, png, &why, palette)) return fail(why);
    // Opened only after encoding has succeeded, since opening empties a file already there.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::strerror(errno));
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a full disk may show only in the check after it.
    out.close();
    if (!out) return fail("write failed");
    return true;
}

}  // namespace velkoran
