// Writes the web build's icons: the manifest's home-screen icons (192, 512) and the page's
// small one (48, the tab's): the game's own icon, full to the edges because phones cut it to
// their own shape. Run at build time under node: make_icons OUT_DIR.
#include <cstdio>
#include <string>

#include "assets/art/icon.h"
#include "platform/png_writer.h"
#include "stb_image_write.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    stbi_write_png_compression_level = 12;  // the icons are part of the download: squeeze them
    for (int size : {48, 192, 512}) {
        std::string err;
        const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
        const velkoran::Image icon = velkoran::make_icon(size, velkoran::IconShape::FullBleed);
        if (!velkoran::write_png(path, icon, &err, true)) {
            std::fprintf(stderr, "make_icons: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
