#pragma once
// The panels that a close button `boton_x` removes: the poster panel, the credits and the guide.
// Each raises its own flag of the shared state while it is open; the close button lowers them
// all, and every panel whose flag is down goes together with the close button over it.
#include "core/entity.h"

namespace velkoran {

struct GameState;

class ClosablePanel : public Entity {
  public:
    // The panel's flag: `in2`, `credits` or `htp`.
    virtual int& open_flag(GameState& s) const = 0;
};

}  // namespace velkoran
