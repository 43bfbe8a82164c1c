#pragma once
// fin: the closing scene after the last level. Over the sector IV sky, with the station close,
// it tells the journey's end as the player flew it: with a diamond on every level it thanks
// them for flying them all; otherwise it says how many levels are finished and how many
// diamonds are held, and what is left. Then the credits, and after a few seconds (or at the
// first tap or key) the level pages.
#include <string>
#include <vector>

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
    int finished = 0;      // levels finished at least once (a best time or a diamond)
    int with_diamond = 0;  // levels holding at least one diamond
    int shown = 0;         // frames since the scene began

  private:
    void leave(World& w);
};

// What the scene says of the journey: the line under the title, the counts, and what is left.
std::vector<std::string> ending_lines(int finished, int with_diamond, int diamonds);

}  // namespace velkoran
