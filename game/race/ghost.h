#pragma once
// The ghost of a level's best run: where its ship was at each moment of that run, read from a
// headless replay of the kept recording, and drawn beside the live run at 35 % opacity. It is
// drawing only: it reads the live run and changes nothing of it.
#include <cstdint>
#include <optional>
#include <vector>

#include "assets/art/art.h"
#include "platform/draw_list.h"

namespace velkoran {

class World;

struct GhostPath {
    int level = 0;
    Art skin = Art::None;  // the ship skin the run was flown in
    // By the run clock's frames (index 0: the start): the ship's x and the distance flown, in
    // the director's progress ticks. The path ends with the run's finish.
    struct Sample {
        float x = 240;
        double cont = 0;
    };
    std::vector<Sample> by_clock;
};

// Builds a path from a replayed flight: call after each of its frames.
class GhostPathMaker {
  public:
    GhostPathMaker(int level, Art skin);
    void after_frame(World& replay);
    // The run reached its finish: the path is whole.
    bool finished() const { return finished_; }
    GhostPath take() { return std::move(path_); }

  private:
    GhostPath path_;
    bool finished_ = false;
};

// Where the ghost stands at the live run's present moment.
struct GhostPlace {
    float x = 0, y = 0;  // its ship's place on the field (y may lie beyond the field)
    enum class Side { OnField, AboveTop, BelowBottom } side = Side::OnField;
    // How far ahead (or behind) in time, in seconds, when the other is known at this distance.
    std::optional<double> gap;
};
// Nothing while the live world is not flying the path's level, or once its run is over.
std::optional<GhostPlace> ghost_place(World& live, const GhostPath& path);

// The ghost's ship, or its marker at the edge with the gap: into `field` (beneath the
// entities) and w.overlay().
void paint_ghost(World& live, const GhostPath& path, DrawList& field);

}  // namespace velkoran
