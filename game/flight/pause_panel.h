#pragma once
// pause: the panel of the pause menu. It shows "Level " and the level number, and under it its
// text: "PAUSE", or "Game Over" once the ship is lost.
#include <string>

#include "game/flight/parked.h"

namespace velkoran {

class PausePanel final : public Parked {
  public:
    std::string_view kind() const override { return "pause"; }
    void create(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    std::string texto;
    int nivel_activo = 0;  // 1 draws the level line

    static constexpr double kTextDrop = 64;  // the text sits this far under the level line
};

}  // namespace velkoran
