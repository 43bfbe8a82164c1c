#pragma once
// in: a level poster, beside each level on the level pages. A tap selects it (c1 ... c5 by its
// row) and opens a poster panel with its close button.
#include "core/entity.h"

namespace velkoran {

class Poster final : public Entity {
  public:
    std::string_view kind() const override { return "in"; }
    void create(World& w) override;
    void tap(World& w) override;

    // The rows of the five posters, from the page's first level to its fifth.
    static constexpr double kRows[5] = {176, 304, 432, 560, 688};
};

}  // namespace velkoran
