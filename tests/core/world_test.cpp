// The frame: phase order, removal during a handler, creation mid-frame, screens, collisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/approx.h"
#include "core/world.h"

namespace velkoran {
namespace {

std::vector<std::string> g_log;

class Probe : public Entity {
  public:
    std::string_view kind() const override { return "probe"; }
    void create(World&) override {
        alarms[0] = 1;
        hitbox = Rect{-5, -5, 5, 5};
    }
    void alarm(World&, int) override {
        g_log.push_back("alarm");
        alarms[0] = 1;
    }
    void key_held(World&, Key k) override {
        if (k == Key::Up) g_log.push_back("key");
    }
    void step(World&) override { g_log.push_back("step x=" + std::to_string(static_cast<int>(x))); }
    void draw(World&, DrawList&) override { g_log.push_back("draw"); }
};

class Target : public Entity {
  public:
    std::string_view kind() const override { return "target"; }
    void create(World&) override { hitbox = Rect{-5, -5, 5, 5}; }
};
class DerivedTarget final : public Target {
  public:
    std::string_view kind() const override { return "derived_target"; }
};

// Removes itself in its step and carries on with the handler.
class SelfRemover final : public Entity {
  public:
    std::string_view kind() const override { return "self_remover"; }
    void step(World& w) override {
        w.remove(*this);
        finished_handler = true;
        w.state.puntos += 1;
    }
    bool finished_handler = false;
};

ScreenMap two_screens() {
    return ScreenMap{{ScreenDef{"a", {}, {}}, ScreenDef{"b", {}, {}}}};
}

TEST(WorldFrame, PhasesRunInOrderForEveryEntityBeforeTheNext) {
    g_log.clear();
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});  // enters the screen
    Probe& p = w.spawn<Probe>(10, 0);
    p.speed = 5;
    p.direction = 0;
    Probe& q = w.spawn<Probe>(20, 0);
    g_log.clear();
    InputEvent up{InputEvent::Type::KeyDown, Key::Up};
    w.run_frame({up});
    // Alarms of both, then keys of both, then steps (before motion), then drawing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"alarm", "alarm", "key", "key", "step x=10",
                                               "step x=20", "draw", "draw"}));
    EXPECT_DOUBLE_EQ(p.x, 15);  // motion after the step
    EXPECT_DOUBLE_EQ(q.x, 20);
}

TEST(WorldFrame, RemovalLetsTheHandlerFinishAndSkipsLaterPhases) {
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});
    auto& r = w.spawn<SelfRemover>(0, 0);
    r.speed = 3;
    const EntityId id = r.id;
    w.run_frame({});
    EXPECT_EQ(w.state.puntos, 1);  // the rest of the handler ran
    EXPECT_EQ(w.find(id), nullptr);
    EXPECT_EQ(w.count<SelfRemover>(), 0);
}

TEST(WorldFrame, CollisionsMatchDerivedKindsAndRunOnEveryFrameOfTheOverlap) {
    const ScreenMap map = two_screens();
    World w(map, 1);
    int hits = 0;
    std::vector<std::string> kinds;
    w.on_collision<Probe, Target>([&](World&, Probe&, Target& t) {
        ++hits;
        kinds.emplace_back(t.kind());
    });
    w.start("a");
    w.run_frame({});
    w.spawn<Probe>(100, 100);
    w.spawn<DerivedTarget>(104, 104);
    w.spawn<Target>(300, 300);  // far away
    w.run_frame({});
    w.run_frame({});
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(kinds, (std::vector<std::string>{"derived_target", "derived_target"}));
}

// Drawing goes by depth, larger first; equal depths in the order of creation, except that one
// marked last of its depth (a HUD) comes after all the others of it.
TEST(WorldFrame, DrawsByDepthAndTheLastOfADepthAfterItsEquals) {
    struct Named final : Entity {
        std::string name;
        std::string_view kind() const override { return "named"; }
        void draw(World&, DrawList&) override { g_log.push_back(name); }
    };
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});
    auto make = [&](const char* name, int depth, bool last) {
        auto& e = w.spawn<Named>(0, 0);
        e.name = name;
        e.depth = depth;
        e.last_of_depth = last;
    };
    make("hud", -1, true);
    make("beam", -1, false);
    make("front", -2, false);
    make("back", 3, false);
    make("sign", -1, false);
    g_log.clear();
    w.run_frame({});
    EXPECT_EQ(g_log, (std::vector<std::string>{"back", "beam", "sign", "hud", "front"}));
}

// The draw order is kept from frame to frame; whatever changes between frames (depths, the
// last of a depth, hiding, showing, coming and going), each frame draws exactly the order of
// a stable sort of the creation order by depth.
TEST(WorldFrame, TheDrawOrderIsAStableSortOfTheCreationOrderEveryFrame) {
    struct Named final : Entity {
        int name = 0;
        std::string_view kind() const override { return "named"; }
        void draw(World&, DrawList&) override { g_log.push_back(std::to_string(name)); }
    };
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});
    std::vector<Named*> made;  // creation order, the removed ones included
    std::uint32_t seed = 12345;
    auto roll = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int next_name = 0;
    for (int frame = 0; frame < 200; ++frame) {
        for (std::uint32_t i = roll(4); i > 0; --i) {
            auto& e = w.spawn<Named>(0, 0);
            e.name = next_name++;
            e.depth = static_cast<int>(roll(5)) - 2;
            made.push_back(&e);
        }
        for (Named* e : made) {
            if (e->dead()) continue;
            switch (roll(12)) {
                case 0:
                    e->depth = static_cast<int>(roll(5)) - 2;
                    break;
                case 1:
                    e->last_of_depth = !e->last_of_depth;
                    break;
                case 2:
                    e->visible = !e->visible;
                    break;
                case 3:
                    w.remove(*e);
                    break;
                default:
                    break;
            }
        }
        std::vector<Named*> want;
        for (Named* e : made)
            if (!e->dead() && e->visible) want.push_back(e);
        std::stable_sort(want.begin(), want.end(), [](const Named* a, const Named* b) {
            if (a->depth != b->depth) return a->depth > b->depth;
            return !a->last_of_depth && b->last_of_depth;
        });
        std::vector<std::string> names;
        for (const Named* e : want) names.push_back(std::to_string(e->name));
        std::erase_if(made, [](const Named* e) { return e->dead(); });  // swept with the frame
        g_log.clear();
        w.run_frame({});
        ASSERT_EQ(g_log, names) << "frame " << frame;
    }
}

// A kind with handlers of its own, a kind that inherits them all, and one that adds a draw.
class Walker : public Entity {
  public:
    std::string_view kind() const override { return "walker"; }
    void create(World&) override { hitbox = Rect{-5, -5, 5, 5}; }
    void key_pressed(World&, Key) override { g_log.push_back(tag + " key"); }
    void step(World&) override { g_log.push_back(tag + " step"); }
    void leave_screen(World&) override { g_log.push_back(tag + " left"); }
    std::string tag;
};
class Follower final : public Walker {};
class Painter final : public Walker {
  public:
    void draw(World&, DrawList&) override { g_log.push_back(tag + " draw"); }
};
static_assert(kHasStep<Follower> && kHasLeaveScreen<Follower> && kHasInput<Follower>);
static_assert(!kHasStep<Target> && !kHasLeaveScreen<Target> && !kHasInput<Target>);
static_assert(kHasInput<Probe> && !kHasLeaveScreen<Probe>);

// The world calls only the handlers a kind has; whether a kind has one of its own or from a
// base kind, and whether it was spawned, placed on a screen or made by hand, it is called.
TEST(WorldFrame, EveryHandlerAKindHasRunsHoweverTheEntityWasMade) {
    const ScreenMap map{{ScreenDef{"a", {place<Follower>(200, 100)}, {}}}};
    World w(map, 1);
    w.start("a");
    w.run_frame({});
    auto& placed = static_cast<Follower&>(*w.first<Follower>());
    placed.tag = "placed";
    w.spawn<Target>(0, 0);
    auto& spawned = w.spawn<Follower>(200, 200);
    spawned.tag = "spawned";
    w.spawn<Target>(0, 0);
    auto& by_hand = static_cast<Follower&>(w.adopt(std::make_unique<Follower>(), 200, 300));
    by_hand.tag = "by_hand";
    auto& painter = w.spawn<Painter>(200, 400);
    painter.tag = "painter";
    for (Walker* e : w.all<Walker>()) {
        e->speed = 100;  // out of the field on the third frame
        e->direction = 0;
        e->sprite.art = Art::Star;  // drawn as any entity draws, but for the painter
    }
    g_log.clear();
    w.run_frame({InputEvent{InputEvent::Type::KeyDown, Key::Up}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"placed key", "spawned key", "by_hand key",
                                               "painter key", "placed step", "spawned step",
                                               "by_hand step", "painter step", "painter draw"}));
    std::vector<float> drawn_at;
    for (const DrawCmd& c : w.draw_list().cmds)
        if (const auto* sprite = std::get_if<SpriteCmd>(&c)) drawn_at.push_back(sprite->y);
    EXPECT_EQ(drawn_at, (std::vector<float>{100, 200, 300}));
    g_log.clear();
    w.run_frame({});
    w.run_frame({});
    w.run_frame({});
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "placed left"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "spawned left"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "by_hand left"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "painter left"), 1);
}

// A row of entities of one kind is stepped one by one: one made by a step waits for the next
// frame (while the slots it joins may move), and one removed before its turn is passed over.
TEST(WorldFrame, ARowOfOneKindStepsInCreationOrderWhileItsStepsSpawnAndRemove) {
    struct Row final : Entity {
        int name = 0;
        bool spawns = false;
        Entity* removes = nullptr;
        std::string_view kind() const override { return "row"; }
        void step(World& w) override {
            g_log.push_back(std::to_string(name));
            if (removes) w.remove(*removes);
            removes = nullptr;
            for (int i = 0; spawns && i < 64; ++i) w.spawn<Row>(0, 0).name = 100 + i;
            spawns = false;
        }
    };
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});
    std::vector<Row*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(&w.spawn<Row>(0, 0));
        rows.back()->name = i;
    }
    rows[1]->spawns = true;
    rows[2]->removes = rows[3];
    g_log.clear();
    w.run_frame({});
    EXPECT_EQ(g_log, (std::vector<std::string>{"0", "1", "2", "4"}));
    g_log.clear();
    w.run_frame({});
    ASSERT_EQ(g_log.size(), 4u + 64u);
    EXPECT_EQ(g_log[3], "4");
    EXPECT_EQ(g_log[4], "100");
    EXPECT_EQ(g_log.back(), "163");
}

// Timers count down whoever sets them and whenever: in the creation handler, from outside, or
// long after the entity's timers all ran out, and a timer that reaches 0 fires once.
TEST(WorldFrame, ATimerSetAfterEveryTimerRanOutStillFires) {
    struct Timed final : Entity {
        std::vector<std::int64_t> fired;
        std::string_view kind() const override { return "timed"; }
        void create(World&) override { alarms[2] = 2; }
        void alarm(World& w, int index) override { fired.push_back(w.frame() * 10 + index); }
    };
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});  // frame 1
    auto& t = w.spawn<Timed>(0, 0);
    for (int f = 2; f <= 6; ++f) w.run_frame({});
    t.alarms[0] = 3;  // every timer has stood still for frames
    t.alarms[3] = 0;  // never fires
    for (int f = 7; f <= 12; ++f) w.run_frame({});
    EXPECT_EQ(t.fired, (std::vector<std::int64_t>{32, 90}));
    EXPECT_EQ(t.alarms[0], -1);
}

// Timers run in creation order within the phase, however few are running: one that an earlier
// entity's alarm sets on a later one counts down in that same phase, and entities swept away
// between frames leave the others' timers as they were.
TEST(WorldFrame, ATimerSetByAnEarlierEntitysAlarmCountsDownInThatPhase) {
    struct Later final : Entity {
        std::vector<std::int64_t> fired;
        std::string_view kind() const override { return "later"; }
        void alarm(World& w, int) override { fired.push_back(w.frame()); }
    };
    struct Clock final : Entity {
        Later* later = nullptr;
        std::string_view kind() const override { return "clock"; }
        void create(World&) override { alarms[1] = 4; }
        void alarm(World&, int) override {
            alarms[1] = 4;
            if (later) later->alarms[0] = 2;
        }
    };
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});  // frame 1
    auto& doomed = w.spawn<Target>(0, 0);
    auto& clock = w.spawn<Clock>(0, 0);  // fires on frames 5, 9, 13, ...
    auto& later = w.spawn<Later>(0, 0);
    clock.later = &later;
    for (int f = 2; f <= 7; ++f) w.run_frame({});
    w.remove(doomed);  // the clock and the later one move down a slot
    for (int f = 8; f <= 14; ++f) w.run_frame({});
    EXPECT_EQ(later.fired, (std::vector<std::int64_t>{6, 10, 14}));
}

TEST(WorldScreens, ChangesTakeEffectAtTheEndOfTheFrameAndKeepPersistentEntities) {
    const ScreenMap map = two_screens();
    World w(map, 1);
    w.start("a");
    w.run_frame({});
    auto& stays = w.spawn<Target>(0, 0);
    stays.persistent = true;
    const EntityId kept = stays.id;
    const EntityId gone = w.spawn<Target>(0, 0).id;
    w.next_screen();
    EXPECT_EQ(w.screen(), "a");  // not yet
    w.run_frame({});
    EXPECT_EQ(w.screen(), "b");
    EXPECT_NE(w.find(kept), nullptr);
    EXPECT_EQ(w.find(gone), nullptr);
    w.previous_screen();
    w.run_frame({});
    EXPECT_EQ(w.screen(), "a");
    w.next_screen();
    w.run_frame({});
    w.restart_game();  // the first screen again; what lives for the whole program stays
    w.run_frame({});
    EXPECT_EQ(w.screen(), "a");
    EXPECT_NE(w.find(kept), nullptr);
}

TEST(WorldScreens, EndGameEndsTheProgramUnlessThePlatformSaysOtherwise) {
    const ScreenMap map = two_screens();
    World desktop(map, 1);
    desktop.start("b");
    desktop.run_frame({});
    desktop.end_game();
    EXPECT_TRUE(desktop.ended());

    World page(map, 1);  // a web page cannot close: its EXIT goes to a screen instead
    page.set_end_game([](World& w) { w.goto_screen("a"); });
    page.start("b");
    page.run_frame({});
    page.end_game();
    page.run_frame({});
    EXPECT_FALSE(page.ended());
    EXPECT_EQ(page.screen(), "a");
}

TEST(WorldTrace, ScreenCreateAndRemoveEventsCarryTheFrame) {
    const ScreenMap map = two_screens();
    World w(map, 1);
    Trace trace;
    trace.keep_in_memory();
    w.set_trace(&trace);
    w.start("a");
    w.run_frame({});
    auto& t = w.spawn<Target>(12.5, 0);
    w.run_frame({});
    w.remove(t);
    ASSERT_EQ(trace.lines().size(), 3u);
    EXPECT_EQ(trace.lines()[0], R"({"f":1,"ev":"screen","name":"a"})");
    EXPECT_EQ(trace.lines()[1], R"({"f":1,"ev":"create","kind":"target","id":1,"x":12.5,"y":0})");
    EXPECT_EQ(trace.lines()[2], R"({"f":2,"ev":"remove","kind":"target","id":1,"x":12.5,"y":0})");
}

TEST(Tolerance, ASecondsCounterEqualsFiveOnFrame300Only) {
    double c = 0;
    for (int frame = 1; frame <= 302; ++frame) {
        c += kFrameSeconds;
        EXPECT_EQ(eq(c, 5), frame == 300) << frame;
        EXPECT_EQ(lt(c, 5), frame < 300) << frame;
        EXPECT_EQ(gt(c, 5), frame > 300) << frame;
    }
}

}  // namespace
}  // namespace velkoran
