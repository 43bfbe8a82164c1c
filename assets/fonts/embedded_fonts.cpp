#include "assets/fonts/embedded_fonts.h"

#include <cstddef>

// The arrays are written by the build (assets/fonts/embed_font.cmake), one file per face.
namespace velkoran::embedded {
extern const unsigned char dejavu_sans[];
extern const std::size_t dejavu_sans_size;
extern const unsigned char dejavu_sans_bold[];
extern const std::size_t dejavu_sans_bold_size;
extern const unsigned char dejavu_sans_condensed_bold[];
extern const std::size_t dejavu_sans_condensed_bold_size;
}  // namespace velkoran::embedded

namespace velkoran {
namespace {

struct Embedded {
    std::string_view name;
    const unsigned char* data;
    // Held by address: the size is defined in another source file, so its value is no constant
    // here, but its address is.
    const std::size_t* size;
};

const Embedded kFaces[] = {
    {"DejaVuSans", embedded::dejavu_sans, &embedded::dejavu_sans_size},
    {"DejaVuSans-Bold", embedded::dejavu_sans_bold, &embedded::dejavu_sans_bold_size},
    {"DejaVuSansCondensed-Bold", embedded::dejavu_sans_condensed_bold,
     &embedded::dejavu_sans_condensed_bold_size},
};
static_assert(std::size(kFaces) == static_cast<std::size_t>(FontFace::Count));

const Embedded& entry(FontFace face) {
    const auto i = static_cast<std::size_t>(face);
    return kFaces[i < std::size(kFaces) ? i : 0];
}

}  // namespace

std::span<const unsigned char> embedded_font(FontFace face) {
    const Embedded& e = entry(face);
    return {e.data, *e.size};
}

std::string_view font_face_name(FontFace face) {
    return entry(face).name;
}

}  // namespace velkoran
