#include "game/menus/poster.h"

#include "core/world.h"
#include "game/menus/boton_x.h"
#include "game/menus/poster_panel.h"

namespace velkoran {

namespace {
constexpr double kSparkleSpeed = 1.0 / 40;  // the gem sparkles about once a second
}  // namespace

void Poster::create(World& w) {
    sprite.art = Art::Poster;
    sprite.anim_speed = kSparkleSpeed;
    auto& s = w.state;
    s.c1 = s.c2 = s.c3 = s.c4 = s.c5 = 0;
}

void Poster::tap(World& w) {
    auto& s = w.state;
    int* flags[5] = {&s.c1, &s.c2, &s.c3, &s.c4, &s.c5};
    for (int i = 0; i < 5; ++i) *flags[i] = y == kRows[i] ? 1 : 0;
    w.spawn<PosterPanel>(PosterPanel::kX, PosterPanel::kY);
    w.spawn<BotonX>(PosterPanel::kCloseX, PosterPanel::kCloseY);
}

}  // namespace velkoran
