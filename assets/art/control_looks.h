#pragma once
// The painters of the player's shot and of the two action buttons, driven by a look: the
// colours that make one skin of a series. The starter skins (2001, 3001, 4001) are the looks
// below; the other skins of each series are further looks through the same painters.
#include "assets/art/draw.h"

namespace velkoran::art {

struct ShotLook {
    Color head;  // the white-hot head and core
    Color body;  // the bolt
    Color tail;  // where the bolt fades out
    Color glow;  // the light round it
};

struct AccelerateLook {
    Color face_top, face_bottom;  // unlit
    Color lit_top, lit_bottom;    // lit
    Color halo;                   // round the lit button
    Color mark, mark_lit;         // the chevrons
};

struct FireLook {
    Color face_top, face_bottom;  // charging
    Color full_top, full_bottom;  // fully charged
    Color halo;                   // round the full button
    Color charge, charge_full;    // the lit segments of the ring
    Color bolt, bolt_full;        // the mark in the middle
};

inline constexpr ShotLook kShot2001{hex(0xe8fcff), hex(0x7cecff), hex(0x1a7cff), hex(0x35d6ff)};
inline constexpr AccelerateLook kAccelerate3001{hex(0x3b4a6e), hex(0x1a2240), hex(0xffb23c),
                                                hex(0xd4461a), hex(0xffa03a), hex(0xa9b6d4),
                                                hex(0xfff0b8)};
inline constexpr FireLook kFire4001{hex(0x34405e), hex(0x171e38), hex(0xd42a3c),
                                    hex(0x5c0618), hex(0xff4a2a), hex(0x46e6ff),
                                    hex(0xffd23a), hex(0xbfe9ff), hex(0xffe08a)};

// Three frames of shimmer, pointing up, on an 18 x 46 canvas.
void paint_shot(Canvas& c, int frame, const ShotLook& look);
// Frame 0 unlit, 1 lit, on a 64 x 64 canvas.
void paint_accelerate_button(Canvas& c, int frame, const AccelerateLook& look);
// Frames 0 to 5: that many of the ring's five segments lit; 5 is full. 64 x 64.
void paint_fire_button(Canvas& c, int frame, const FireLook& look);

}  // namespace velkoran::art
