#pragma once
// Saves an Image as a PNG (screenshots, art previews).
#include <string>

#include "assets/image.h"

namespace velkoran {

// False with *error set when the image is empty or the file cannot be written.
bool write_png(const std::string& path, const Image& img, std::string* error);

}  // namespace velkoran
