#pragma once
// star: one star of the scrolling background. It falls with the field and turns; it has no
// pause handling of its own, so with the field stopped it only turns and twinkles.
#include "core/entity.h"

namespace velkoran {

class Star final : public Entity {
  public:
    std::string_view kind() const override { return "star"; }
    void create(World& w) override;
    void step(World& w) override;

    // Stars drawn far behind everything; the streamed layer sits apart from the first 32.
    static constexpr int kDepthField = 1000;
    static constexpr int kDepthStream = 1001;
};

}  // namespace velkoran
