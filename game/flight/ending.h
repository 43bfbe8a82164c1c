#pragma once
// fin: the closing scene after the last level. Over the sector IV sky, with the station close,
// it tells the journey's end, the diamonds won out of the sixty there are and the names of the
// credits, then after a few seconds (or at the first tap or key) opens the level pages.
#include "core/entity.h"
#include "game/screen_names.h"

namespace velkoran {

class Fin final : public Entity {
  public:
    std::string_view kind() const override { return "fin"; }
    void create(World& w) override;
    void step(World& w) override;
    void alarm(World& w, int index) override;
    void tap(World& w) override;
    void key_pressed(World& w, Key key) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    static constexpr int kLeaveTimer = 0;        // alarm index
    static constexpr int kSceneFrames = 9 * 60;  // how long the scene lasts untouched
    int diamonds = 0;                            // of the 60 the twenty levels hold
    int shown = 0;                               // frames since the scene began

  private:
    void leave(World& w);
};

}  // namespace velkoran
