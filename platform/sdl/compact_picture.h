#pragma once
// A picture kept small while nobody shows it: runs of one colour (the clear around a sprite
// above all) stored once, and a later frame of an animation stored as what differs from its
// first frame. Expanding it back gives the very same pixels; it costs about a copy.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/image.h"

namespace velkoran {

struct CompactPicture {
    int w = 0, h = 0;
    bool opaque = false;  // no pixel lets anything through
    bool like = false;    // stored against the picture it was made `like` (see compact())
    std::vector<std::uint8_t> code;

    std::size_t bytes() const { return code.capacity() + sizeof(*this); }
};

// `img` in compact form; where `like` (a picture of the same size, or nullptr) has the same
// pixels, they are shared with it rather than stored again.
CompactPicture compact(const Image& img, const Image* like = nullptr);
// The same, the code appended to `code`; the picture's other fields into `head` (its `code`
// left empty). `like` is used only if it is the same size: whether it was is in head.like.
void compact_into(const Image& img, const Image* like, CompactPicture& head,
                  std::vector<std::uint8_t>& code);
// The picture back from its code, into `out` (w * h pixels); `like` must be the picture it
// was made like (ignored when it was made alone).
void expand(const std::uint8_t* code, std::size_t size, bool made_like, const Image* like,
            Rgba* out);
Image expand(const CompactPicture& c, const Image* like = nullptr);

}  // namespace velkoran
