#pragma once
// The picture a draw list makes, pixel for pixel what a headless screenshot of it holds (SDL's
// software renderer at the field's size), read straight from the renderer: no PNG is written
// and read back between, and the fonts are loaded once for the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/fonts/font_set.h"
#include "assets/image.h"
#include "platform/draw_list.h"
#include "platform/field.h"
#include "platform/headless/headless.h"
#include "platform/sdl/sdl_draw.h"

namespace velkoran::testing {

inline Image picture_of(const DrawList& list) {
    static const std::unique_ptr<FontSet> fonts = [] {
        std::string err;
        auto f = FontSet::load(1, &err);
        EXPECT_TRUE(f) << err;
        return f;
    }();
    if (!fonts) return {};
    std::string err;
    Image img = render_offscreen(list, *fonts, kFieldWidth, kFieldHeight, &err);
    EXPECT_GT(img.w, 0) << err;
    return img;
}

}  // namespace velkoran::testing
