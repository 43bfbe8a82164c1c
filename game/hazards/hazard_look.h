#pragma once
// What every hazard shares: the paused look and aiming at a point.
#include <cmath>

#include "core/entity.h"
#include "core/geometry.h"
#include "core/world.h"
#include "game/flight/field_depths.h"

namespace velkoran {

// Hazards fly behind the panels of the pause menu and the end of a run, so the meteorites that
// still fall after "Game Over" never cover its text; the ship and the HUD stay in front of them.
inline constexpr int kHazardDepth = field_depth::kHazards;

// The paused look: standing still, not animating and faded to 0.2; otherwise the entity's own
// speed and animation at full opacity. Returns whether the run is paused.
inline bool paused_look(World& w, Entity& e, double speed, double anim_speed = 1) {
    if (w.state.pausa == 1) {
        e.speed = 0;
        e.sprite.anim_speed = 0;
        e.sprite.alpha = 0.2;
        return true;
    }
    e.speed = speed;
    e.sprite.anim_speed = anim_speed;
    e.sprite.alpha = 1;
    return false;
}

// A star that no longer re-aims (the ship is gone) keeps its last heading, or the heading 0 it
// was made with, and may fly off a side of the field instead of its bottom: once it is this far
// past either side, farther than any star starts, it has left the screen.
inline constexpr double kStarSideMargin = 256;
inline bool gone_sideways(const Entity& e) {
    return e.x < -kStarSideMargin || e.x > kRoomWidth + kStarSideMargin;
}

// The heading from (x, y) toward (tx, ty): degrees in [0, 360), counter-clockwise, 0 = right,
// with y growing downward.
inline double heading_to(double x, double y, double tx, double ty) {
    double d = std::atan2(y - ty, tx - x) * 180.0 / 3.14159265358979323846;
    if (d < 0) d += 360;
    return d;
}

}  // namespace velkoran
