#pragma once
// Saves an Image as a PNG (screenshots, art previews).
#include <string>
#include <vector>

#include "assets/image.h"

namespace velkoran {

// palette: a picture of at most 256 colours (an icon) is written as an indexed PNG, a
// quarter of the bytes for the same pixels; more colours are written as RGBA as always.
// The PNG file's bytes; false with *error set when the image is empty.
bool encode_png(const Image& img, std::vector<char>& png, std::string* error, bool palette = false);
// False with *error set when the image is empty or the file cannot be written.
bool write_png(const std::string& path, const Image& img, std::string* error, bool palette = false);

}  // namespace velkoran
