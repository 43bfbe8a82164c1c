#pragma once
// undo_card: for five seconds after "Borrar" a card says "Progress erased" and offers "Undo",
// which writes back everything the erase took: the save file whole, as it stood, in one block,
// and the records and the player's other files with it. Another "Borrar" meanwhile erases
// again and keeps the first one's snapshot, so the undo still brings back the progress the
// player had. The card goes with the options screen.
#include <string>

#include "core/entity.h"
#include "core/player_files.h"

namespace velkoran {

class UndoCard final : public Entity {
  public:
    std::string_view kind() const override { return "undo_card"; }
    void create(World& w) override;
    void step(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    static constexpr int kOffered = 5 * 60;  // frames the undo is offered
    static constexpr int kSaid = 90;         // frames "Progress restored" stays
    static constexpr int kFade = 18;

    // An erase just done, with what stood before it (the first one's, while offered).
    void erased(PlayerFiles::Snapshot before);
    bool offered() const { return state == 0 && left > 0; }

    int state = 0;  // 0 offering the undo, 1 undone, 2 the undo could not be stored
    int left = 0;   // frames left in this state

  private:
    PlayerFiles::Snapshot before_;
};

inline constexpr const char* kErasedText = "Progress erased";
inline constexpr const char* kUndoText = "Undo";
inline constexpr const char* kRestoredText = "Progress restored";
inline constexpr const char* kUndoFailedText = "Could not restore: not saved";

// "Borrar": the erase, then the card (a fresh one, or the one still offering its undo).
void erase_with_undo(World& w);

}  // namespace velkoran
