#include "platform/png_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "stb_image_write.h"

namespace velkoran {

static_assert(sizeof(Rgba) == 4, "Image pixels are handed to stb as packed RGBA bytes");

namespace {
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(ctx);
    const char* bytes = static_cast<const char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool encode_png(const Image& img, std::vector<char>& png, std::string* error) {
    png.clear();
    if (img.w <= 0 || img.h <= 0 ||
        img.px.size() != static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h)) {
        if (error) *error = "the image is empty";
        return false;
    }
    if (!stbi_write_png_to_func(append, &png, img.w, img.h, 4, img.px.data(), img.w * 4)) {
        if (error) *error = "PNG encoding failed";
        return false;
    }
    return true;
}

bool write_png(const std::string& path, const Image& img, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write PNG " + path + ": " + why;
        return false;
    };
    // Encode in memory first: stb's own file writer does not report a failed write.
    std::vector<char> png;
    std::string why;
    if (!encode_png(img, png, &why)) return fail(why);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::strerror(errno));
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) return fail("write failed");
    return true;
}

}  // namespace velkoran
