#pragma once
// The first flight's lesson. Until the player has finished a level once, level 1 opens with a
// short lesson drawn over the field: a hand on each half of the screen with "Hold to change
// lane", and later, as each action button becomes usable, a pulse round it and its word
// ("Speed", "Fire"). On a keyboard or a pad the words name the keys and buttons instead. The
// lane lesson fades after the first lane change, a button's once it is used; the whole of it
// is gone for good once any level is finished. Drawing only: it reads the run and the input
// and never stops the clock, takes a touch or changes anything.
#include <cstdint>
#include <string>

#include "core/input.h"
#include "platform/draw_list.h"

namespace velkoran {

class World;
class Dep;

class Lesson {
  public:
    // At the start of a run: whether it teaches (level 1, and no level finished yet).
    void begin(World& w, int level);
    bool due() const { return due_; }
    // Every frame, from the director's drawing.
    void draw(World& w, DrawList& out);

  private:
    struct Hint {
        std::int64_t from = -1;  // the frame it came in
        std::int64_t done = -1;  // the frame it began to fade
    };
    bool due_ = false;
    Hint lanes_, speed_, fire_;
};

// What the lesson says for each way of playing, so the words name the controls in use.
struct LessonWords {
    std::string lanes, speed, fire;
};
LessonWords lesson_words(InputDevice device);

}  // namespace velkoran
