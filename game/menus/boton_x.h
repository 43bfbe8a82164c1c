#pragma once
// boton_x: the close button of the poster, credits and guide panels. A tap lowers the three
// panel flags; in the same frame the button removes itself and the panel it lies over.
#include "core/entity.h"

namespace velkoran {

class ClosablePanel;

class BotonX final : public Entity {
  public:
    std::string_view kind() const override { return "boton_x"; }
    void create(World& w) override;
    void tap(World& w) override;

    static constexpr int kDepth = -1100;  // over every panel
};

// The collision of a close button with a panel under it, every frame of the overlap.
void close_panel_under(World& w, BotonX& x, ClosablePanel& panel);

}  // namespace velkoran
