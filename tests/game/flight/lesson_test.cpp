// The first flight's lesson: when it is due, what it says for each way of playing, when each
// hint comes and goes, and that it is drawing only.
#include "game/flight/lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/world.h"
#include "game/flight/dep.h"

namespace velkoran {
namespace {

struct FirstFlight {
    Session s;
    explicit FirstFlight(int level) : s({.screen = "n1", .level = level, .invincible = true}) {}
    World& w() { return s.world(); }
    void step(int n = 1, const std::vector<InputEvent>& first = {}) {
        for (int i = 0; i < n; ++i) s.step(i == 0 ? first : std::vector<InputEvent>{});
    }
    bool drew(const std::string& text) {
        for (const auto& c : w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c);
                t && t->text == text && t->style.alpha > 0)
                return true;
        return false;
    }
};

const LessonWords kTouch = lesson_words(InputDevice::Touch);
const LessonWords kKeys = lesson_words(InputDevice::Keyboard);

TEST(Lesson, OnlyLevelOneTeachesAndOnlyUntilALevelIsFinished) {
    struct Case {
        const char* what;
        int level;
        bool best_time, diamonds, due;
    };
    const Case cases[] = {
        {"a fresh save", 1, false, false, true},
        {"another level", 2, false, false, false},
        {"a level finished", 1, true, false, false},
        {"a save from before the records", 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirstFlight r(c.level);
        if (c.best_time) r.w().records.record_finish(9, 50);
        if (c.diamonds) r.w().save.open().set_num("Diamantes", "D14", 1);
        r.step(30);
        EXPECT_EQ(r.w().first<Dep>()->lesson.due(), c.due);
        EXPECT_EQ(r.drew(kKeys.lanes), c.due);
    }
}

TEST(Lesson, TheWordsNameTheControlsInUse) {
    const struct {
        InputEvent event;
        LessonWords words;
    } cases[] = {
        {{InputEvent::Type::TouchDown, Key::Left, 3, 100, 40}, kTouch},
        {{InputEvent::Type::KeyDown, Key::Q}, kKeys},
        {{InputEvent::Type::PadDown, Key::Left, 0, 0, 0, PadButton::X},
         lesson_words(InputDevice::Pad)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.lanes);
        FirstFlight r(1);
        r.step(20, {c.event});
        EXPECT_TRUE(r.drew(c.words.lanes));
    }
    EXPECT_NE(kTouch.lanes, kKeys.lanes);
    EXPECT_EQ(kTouch.speed, "Speed");
    EXPECT_EQ(kTouch.fire, "Fire");
}

TEST(Lesson, EachHintComesWhenItsControlIsUsableAndGoesOnceUsed) {
    FirstFlight r(1);
    r.step(60);
    EXPECT_TRUE(r.drew(kKeys.lanes));
    EXPECT_FALSE(r.drew(kKeys.speed)) << "the accelerate button is not usable yet";
    // The first lane change: the lane lesson fades and is gone.
    r.step(1, {{InputEvent::Type::KeyDown, Key::Right}});
    r.step(1, {{InputEvent::Type::KeyUp, Key::Right}});
    r.step(25);
    EXPECT_FALSE(r.drew(kKeys.lanes));
    // The accelerate button is usable from the 301st frame.
    while (r.w().frame() < 330) r.step();
    EXPECT_TRUE(r.drew(kKeys.speed));
    // Paused, the pause menu has the screen.
    r.w().state.pausa = 1;
    r.step();
    EXPECT_FALSE(r.drew(kKeys.speed));
    r.w().state.pausa = 0;
    r.step(1, {{InputEvent::Type::KeyDown, Key::Up}});
    r.step(1, {{InputEvent::Type::KeyUp, Key::Up}});
    EXPECT_EQ(r.w().state.vely, 10);
    r.step(25);
    EXPECT_FALSE(r.drew(kKeys.speed));
    // The fire button is full on the 600th frame.
    while (r.w().frame() < 620) r.step();
    EXPECT_TRUE(r.drew(kKeys.fire));
    r.step(1, {{InputEvent::Type::KeyDown, Key::Space}});
    r.step(1, {{InputEvent::Type::KeyUp, Key::Space}});
    r.step(25);
    EXPECT_FALSE(r.drew(kKeys.fire));
}

// The same run with the lesson and without it (a level finished) plays the same, frame for frame.
TEST(Lesson, ItIsDrawingOnly) {
    std::vector<std::string> traces[2], dumps[2];
    for (int taught = 0; taught < 2; ++taught) {
        FirstFlight r(1);
        if (!taught) r.w().records.record_finish(1, 40);
        r.s.record_trace();
        for (int f = 1; f <= 900; ++f) {
            std::vector<InputEvent> ev;
            if (f % 97 == 0) ev.push_back({InputEvent::Type::TouchDown, Key::Left, 1, 60, 500});
            if (f % 97 == 9) ev.push_back({InputEvent::Type::TouchUp, Key::Left, 1, 60, 500});
            if (f == 400 || f == 700) ev.push_back({InputEvent::Type::KeyDown, Key::Up});
            if (f == 650) ev.push_back({InputEvent::Type::KeyDown, Key::Space});
            r.s.step(ev);
            if (f % 150 == 0) dumps[taught].push_back(r.w().dump_json());
        }
        EXPECT_EQ(r.w().first<Dep>()->lesson.due(), taught == 1);
        traces[taught] = r.s.trace().lines();
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace velkoran
