#include "assets/art/sky_look.h"

namespace velkoran {

namespace {
constexpr SectorLook kLooks[4] = {
    // I: the home system, cool blues and a touch of teal.
    {{4, 7, 22, 255},
     {20, 52, 120, 255},
     {40, 140, 170, 255},
     0.55f,
     {220, 234, 255, 255},
     {110, 160, 255, 255},
     {90, 190, 255, 255}},
    // II: a violet nebula with magenta wisps.
    {{10, 5, 22, 255},
     {70, 30, 120, 255},
     {170, 60, 150, 255},
     0.55f,
     {236, 218, 255, 255},
     {190, 120, 255, 255},
     {220, 120, 255, 255}},
    // III: the red sun's reach, ember reds and orange.
    {{16, 5, 8, 255},
     {120, 34, 24, 255},
     {190, 96, 36, 255},
     0.5f,
     {255, 222, 204, 255},
     {255, 130, 100, 255},
     {255, 140, 80, 255}},
    // IV: the approach to the station, teal and gold.
    {{3, 14, 14, 255},
     {20, 96, 86, 255},
     {150, 140, 50, 255},
     0.5f,
     {214, 255, 240, 255},
     {100, 230, 200, 255},
     {92, 242, 200, 255}},
};
}  // namespace

const SectorLook& sector_look(int sector) {
    return kLooks[sector >= 1 && sector <= 4 ? sector - 1 : 0];
}

}  // namespace velkoran
