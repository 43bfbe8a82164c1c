#include "game/flight/star.h"

#include <cmath>

#include "assets/art/sky_look.h"
#include "core/world.h"
#include "game/player/lanes.h"
#include "game/screen_names.h"

namespace velkoran {

void Star::create(World& w) {
    sprite.art = Art::Star;
    sprite.frame = w.random.real(0, 2);
    sprite.anim_speed = w.random.real(1, 2);
    sprite.angle = 0;
    depth = kDepthField;
    // In flight the stars take their sector's tint; the menus keep theirs plain.
    if (w.screen() == kFlightScreen)
        if (const int sector = sector_of_level(w.state.nivel))
            sprite.color = sector_look(sector).star;
}

// The copies whose place lies within the view (with a star's reach to spare). Apart from
// draw(), which for a view of the field alone stays as short as drawing the star itself.
void Star::draw_copies(const View& v, DrawList& out) const {
    constexpr double kReach = 8;
    const int i0 = static_cast<int>(std::ceil((v.left - kReach - x) / kBandW));
    const int i1 = static_cast<int>(std::floor((v.right + kReach - x) / kBandW));
    const int j0 = static_cast<int>(std::ceil((v.top - kReach - y) / kBandH));
    const int j1 = static_cast<int>(std::floor((v.bottom + kReach - y) / kBandH));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            if (i == 0 && j == 0) continue;
            const std::size_t at = out.cmds.size();
            draw_self(out);
            if (auto* c = std::get_if<SpriteCmd>(&out.cmds[at])) {
                c->x += static_cast<float>(i * kBandW);
                c->y += static_cast<float>(j * kBandH);
            }
        }
}

}  // namespace velkoran
