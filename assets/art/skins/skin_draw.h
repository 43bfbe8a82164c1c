#pragma once
// The painters of the skins. Each series is drawn by one painter from a table of designs, so the
// ten looks of a series share their polish but not their silhouette. `index` is the skin's index
// within its series (2 to 10; index 1 of each series is the default look, drawn elsewhere).
#include "assets/art/draw.h"

namespace velkoran::art {

// Ships: 48 x 56, the hull's centre at (24, 28), nose up, 4 frames of engine flame.
inline constexpr int kShipSkinW = 48, kShipSkinH = 56, kShipSkinFrames = 4;
// Shots: 16 x 32, centred, flying up, 4 frames.
inline constexpr int kShotSkinW = 16, kShotSkinH = 32, kShotSkinFrames = 4;
// Buttons: 64 x 64, centred. Accelerate: frame 0 unlit, 1 lit. Fire: frame 0 empty .. 5 full.
inline constexpr int kButtonSkinSize = 64, kAccelSkinFrames = 2, kFireSkinFrames = 6;

void draw_ship_skin(Canvas& c, int frame, int index);
void draw_shot_skin(Canvas& c, int frame, int index);
void draw_accel_skin(Canvas& c, int frame, int index);
void draw_fire_skin(Canvas& c, int frame, int index);

// Plain function pointers for the art table.
template <int I>
void draw_ship_skin_n(Canvas& c, int frame) {
    draw_ship_skin(c, frame, I);
}
template <int I>
void draw_shot_skin_n(Canvas& c, int frame) {
    draw_shot_skin(c, frame, I);
}
template <int I>
void draw_accel_skin_n(Canvas& c, int frame) {
    draw_accel_skin(c, frame, I);
}
template <int I>
void draw_fire_skin_n(Canvas& c, int frame) {
    draw_fire_skin(c, frame, I);
}

}  // namespace velkoran::art
