#pragma once
// The flight HUD, drawn by the level director over everything of the field and over the end
// panels: the run clock, the points, the life bar and the speed bar, and after a level's first
// three-diamond finish the diamonds and "3 Diamonds\n+500 pts".
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw_list.h"

namespace velkoran {

class World;
class Dep;

// Exactly whole numbers without decimals, anything else rounded to two: "0.02", "1", "1.00".
std::string hud_number(double v);
// A number rounded to no decimals, as printf's "%.0f" writes it ("340", "-0").
std::string whole_number(double v);

// Numbers that read the same: equal and of the same sign (0 reads "0", -0 "-0").
inline bool same_number(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// The text of one of the HUD's numbers, formatted again only when the number changes: the
// HUD is drawn every frame, the points change now and then, and after the finish nothing does.
class HudNumber {
  public:
    const std::string& text(double v);

  private:
    bool set_ = false;
    double shown_ = 0;
    std::string text_;
};

// The frame of the life bar for these lives, or -1 for none (below 0 or above 3).
int life_bar_frame(int vidas);
// The speed bar's frames in drawing order, each drawn over the ones before it.
std::vector<int> speed_bar_frames(double vely, int vivo, int ganador);

void draw_hud(World& w, Dep& dep, DrawList& out);
void draw_bonus_message(World& w, const Dep& dep, DrawList& out);

}  // namespace velkoran
