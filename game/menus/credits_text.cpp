#include "game/menus/credits_text.h"

namespace velkoran {

namespace {

// The music list: the game's thirteen tracks, seven on the first page and six on the second.
// Every entry takes two lines, so the entries stand 48 pixels apart.
constexpr CreditsLine kFirst[] = {
    {"VELKORAN is made by the VELKORAN team. Everything you see is drawn by the game's own "
     "code.",
     -300},
    {"Sound effects: synthesized by the game's own code, no recordings.", -204},
    {"Music: composed by the team and played by the game's own sequencer.", -132},
    {"Music list:", -84},
    {"- Menu theme - the VELKORAN team (made in code)", -60},
    {"- Levels 1-5, track 1 - the VELKORAN team (made in code)", -12},
    {"- Levels 1-5, track 2 - the VELKORAN team (made in code)", 36},
    {"- Levels 1-5, track 3 - the VELKORAN team (made in code)", 84},
    {"- Levels 6-10, track 1 - the VELKORAN team (made in code)", 132},
    {"- Levels 6-10, track 2 - the VELKORAN team (made in code)", 180},
    {"- Levels 6-10, track 3 - the VELKORAN team (made in code)", 228},
};

constexpr CreditsLine kSecond[] = {
    {"- Levels 11-15, track 1 - the VELKORAN team (made in code)", -300},
    {"- Levels 11-15, track 2 - the VELKORAN team (made in code)", -252},
    {"- Levels 11-15, track 3 - the VELKORAN team (made in code)", -204},
    {"- Levels 16-20, track 1 - the VELKORAN team (made in code)", -156},
    {"- Levels 16-20, track 2 - the VELKORAN team (made in code)", -108},
    {"- Levels 16-20, track 3 - the VELKORAN team (made in code)", -60},
    {"Fonts: DejaVu Sans and Sans Condensed, the free fonts of the DejaVu project.", 0},
    {"Libraries: SDL2 (window, input, sound output), stb (fonts and pictures), inih (the "
     "settings), zlib (shared runs) and GoogleTest (our tests), all free software.",
     72},
    {"Thank you to their makers, and to you for playing!", 192},
};

}  // namespace

// The span points into static tables, so it stays valid after the call.
std::span<const CreditsLine> credits_page(int page) {
    // Any number other than 1 gets the first page.
    if (page == 1) return kSecond;
    return kFirst;
}

}  // namespace velkoran
