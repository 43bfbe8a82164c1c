#pragma once
// What the two button series share: the plate (outline, bevelled metal rim, face) in one of
// several shapes, and a way to paint an icon that is dull when off and glowing when lit.
#include <functional>

#include "assets/art/draw.h"

namespace velkoran::art {

inline constexpr V2 kButtonCentre{32, 32};

enum class Plate { Circle, RoundSquare, HexFlat, HexPointy, Octagon, Diamond, Shield, Pill, Gear };

struct ButtonLook {
    Plate plate;
    Color rim_hi, rim_lo;     // the rim's lit top and shaded bottom
    Color face_in, face_out;  // the face, centre and edge, when off
    Color lit_in, lit_out;    // the face when lit
    Color icon_off, icon_on;  // the icon's colour off and lit
    Color glow;               // the light a lit button gives off
};

// Signed distance to the plate's outer edge.
float plate_sd(Plate plate, V2 p);
// The rim is this thick; the face lies inside it.
inline constexpr float kRimWidth = 4.5f;

using Sd = std::function<float(V2)>;

// Outline, rim and face. `lit` 0..1 blends the face (and the halo round the plate) toward lit.
void draw_plate(Canvas& c, const ButtonLook& look, float lit);
// An icon with a dark relief shadow; lit icons glow and get a white-hot centre.
void draw_icon(Canvas& c, const Sd& icon, Color off, Color on, Color glow, float lit);

}  // namespace velkoran::art
