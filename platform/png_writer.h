#pragma once
// Saves an Image as a PNG (screenshots, art previews).
#include <string>
#include <vector>

#include "assets/image.h"

namespace velkoran {

// The PNG file's bytes; false with *error set when the image is empty.
bool encode_png(const Image& img, std::vector<char>& png, std::string* error);
// False with *error set when the image is empty or the file cannot be written.
bool write_png(const std::string& path, const Image& img, std::string* error);

}  // namespace velkoran
