#pragma once
// boton_musica: the music toggle. It lives for the whole run of the program and, on every
// screen and in every frame, sets `silencio` from its frame (0 on, 1 muted), pausing the menu
// track while music is muted. It shows on the options screen while no panel is open.
#include "core/entity.h"

namespace velkoran {

class BotonMusica final : public Entity {
  public:
    std::string_view kind() const override { return "boton_musica"; }
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;  // the icon and its caption, "Music"

    static constexpr double kShownX = 160, kShownY = 416;
    static constexpr double kHiddenX = 600, kHiddenY = 1100;
};

}  // namespace velkoran
