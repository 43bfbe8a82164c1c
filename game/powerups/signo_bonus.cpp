/*
 * Shows a sign whose icon is picked once, at creation, from the world's state, so the taken
 * power-up's flag must be set before the spawn.
 */
#include "game/powerups/signo_bonus.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/powerups/bonus_icon.h"

namespace velkoran {

void SignoBonus::create(World& w) {
    contbonus = 0;
    icon = bonus_icon(w.state);
    sprite.art = Art::SignoBonus;  // the plate; the icon sits in its window
    sprite.anim_speed = 0;
    depth = kDepth;
}

void SignoBonus::step(World& w) {
    contbonus += kFrameSeconds;
    // The sum of frame steps may miss 3 by a rounding error, hence eq. Each alpha holds until the
    // next mark: hidden from 3 to 3.5, shown to 4, hidden to 4.5.
    if (eq(contbonus, 3)) sprite.alpha = 0;
    if (eq(contbonus, 3.5)) sprite.alpha = 1;
    if (eq(contbonus, 4)) sprite.alpha = 0;
    if (eq(contbonus, 4.5)) sprite.alpha = 1;
    if (eq(contbonus, 5)) w.remove(*this);
}

void SignoBonus::draw(World&, DrawList& out) {
    draw_self(out);
    if (icon == Art::None) return;
    SpriteCmd c;
    c.art = icon;
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y + kIconOffsetY);
    // Sharing the plate's alpha makes both blink together.
    c.alpha = static_cast<float>(sprite.alpha);
    out.add(c);
}

void SignoBonus::fields(FieldSink& f) const {
    f.num("contbonus", contbonus);
    f.text("icon", art_name(icon));
}

}  // namespace velkoran
