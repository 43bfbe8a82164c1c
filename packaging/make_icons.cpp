// Writes the program's icon as PNG files for the icon theme (the same icon the web build's
// home screen shows, on its rounded tile): make_icons DIR SIZE... makes DIR/velkoran-SIZE.png
// for each size.
#include <cstdio>
#include <string>

#include "assets/art/icon.h"
#include "platform/png_writer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const std::string path = std::string(argv[1]) + "/velkoran-" + argv[i] + ".png";
        std::string err;
        if (!velkoran::write_png(path, velkoran::make_icon(size), &err, true)) {
            std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), err.c_str());
            return 1;
        }
    }
    return 0;
}
