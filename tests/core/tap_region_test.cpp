// A touch that lands on a tappable entity (a button) is that entity's tap alone: it never also
// acts as a touch region's key, however long the finger stays and wherever it slides.
#include <gtest/gtest.h>

#include "core/world.h"

namespace velkoran {
namespace {

class Button : public Entity {
  public:
    std::string_view kind() const override { return "button"; }
    void create(World&) override { hitbox = Rect{-30, -30, 30, 30}; }
    void tap(World&) override { ++taps; }
    int taps = 0;
};

// Its tap handler is its base kind's.
class WideButton final : public Button {
  public:
    std::string_view kind() const override { return "wide_button"; }
};

// Holds the Left key's state of every frame.
class LeftWatcher final : public Entity {
  public:
    std::string_view kind() const override { return "watcher"; }
    void step(World& w) override { held.push_back(w.input.held(Key::Left)); }
    std::vector<bool> held;
};

struct Case {
    const char* what;
    bool tappable;
    double x, y;  // where the finger goes down; the button is at (100, 400)
    bool slide;   // the finger then slides to (50, 300), inside the region but off the button
    std::vector<bool> held;  // Left on frames: down, held, up
};

TEST(TapRegions, ATouchOnAButtonNeverCountsForTheRegionUnderIt) {
    const Case cases[] = {
        {"on the button", true, 100, 400, false, {false, false, false}},
        {"on the button, sliding off it", true, 100, 400, true, {false, false, false}},
        {"beside the button", true, 180, 400, false, {true, true, false}},
        {"on an entity that takes no taps", false, 100, 400, false, {true, true, false}},
    };
    static const ScreenMap screens{{ScreenDef{"s", {}, {}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w(screens, 1);
        w.start("s");
        w.run_frame({});
        w.input.add_region(Rect{0, 200, 240, 800}, Key::Left);
        Button& b = w.spawn<Button>(100, 400);
        b.tappable = c.tappable;
        auto& watch = w.spawn<LeftWatcher>(0, 0);
        using T = InputEvent::Type;
        w.run_frame({{T::TouchDown, Key::Left, 7, c.x, c.y}});
        if (c.slide)
            w.run_frame({{T::TouchMove, Key::Left, 7, 50, 300}});
        else
            w.run_frame({});
        w.run_frame({{T::TouchUp, Key::Left, 7, 50, 300}});
        EXPECT_EQ(watch.held, c.held);
        EXPECT_EQ(b.taps, c.x == 100 ? 1 : 0) << "the button still gets its tap";
    }
}

TEST(TapRegions, AQuickTapOnAButtonInsideOneFrameIsNotAKeyEither) {
    static const ScreenMap screens{{ScreenDef{"s", {}, {}}}};
    World w(screens, 1);
    w.start("s");
    w.run_frame({});
    w.input.add_region(Rect{0, 200, 240, 800}, Key::Left);
    Button& b = w.spawn<Button>(100, 400);
    b.tappable = true;
    using T = InputEvent::Type;
    w.run_frame({{T::TouchDown, Key::Left, 3, 100, 400}, {T::TouchUp, Key::Left, 3, 100, 400}});
    EXPECT_FALSE(w.input.held(Key::Left));
    EXPECT_EQ(b.taps, 1);
    // The same finger next lands beside the button: an ordinary region touch again.
    w.run_frame({{T::TouchDown, Key::Left, 3, 200, 400}});
    EXPECT_TRUE(w.input.held(Key::Left));
}

TEST(TapRegions, AKindWithATapHandlerIsAButtonFromItsCreation) {
    static const ScreenMap screens{{ScreenDef{"s", {}, {}}}};
    World w(screens, 1);
    w.start("s");
    w.run_frame({});
    EXPECT_TRUE(w.spawn<Button>(0, 0).tappable);
    EXPECT_TRUE(w.spawn<WideButton>(0, 0).tappable) << "a base kind's tap handler counts";
    EXPECT_FALSE(w.spawn<LeftWatcher>(0, 0).tappable);
    // Known only as an Entity, it is a button when its own creation handler says so.
    EXPECT_FALSE(w.adopt(std::make_unique<Button>(), 0, 0).tappable);
}

}  // namespace
}  // namespace velkoran
