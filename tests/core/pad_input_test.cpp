// The pad and the new keys as the game reads them, and recordings that read back as the very
// events they were made from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input.h"
#include "core/input_recorder.h"
#include "core/input_script.h"

namespace velkoran {
namespace {

// Builds a button event; the fields that a button does not use keep their defaults.
InputEvent pad(PadButton b, bool down = true) {
    InputEvent e;
    e.type = down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
    e.button = b;
    return e;
}
// The tilt travels in x, the field that holds the horizontal position in touch events.
InputEvent axis(PadAxis a, double v) {
    InputEvent e;
    e.type = InputEvent::Type::PadMotion;
    e.axis = a;
    e.x = v;
    return e;
}

// Runs one input frame in the order Input needs: begin, apply each event, then end. An empty list
// is a frame in which nothing new arrives, which shows what stays held.
void frame(Input& in, const std::vector<InputEvent>& events) {
    in.begin_frame();
    for (const auto& e : events) in.apply(e);
    in.end_events();
}

// Each of the pad's controls reaches the key of its action, and nothing else.
TEST(PadInput, ButtonsAndAxesReachTheirActionsKeys) {
    struct Case {
        const char* what;
        InputEvent event;
        // The keys that must be held after the event; an empty list means that no key may be.
        std::vector<Key> held;
    };
    const Case cases[] = {
        {"d-pad left", pad(PadButton::DpadLeft), {Key::Left}},
        {"d-pad right", pad(PadButton::DpadRight), {Key::Right}},
        {"stick left", axis(PadAxis::LeftX, -1), {Key::Left}},
        {"stick right", axis(PadAxis::LeftX, 0.8), {Key::Right}},
        {"stick barely tilted", axis(PadAxis::LeftX, 0.3), {}},
        {"A fires", pad(PadButton::A), {Key::Space}},
        {"B accelerates", pad(PadButton::B), {Key::Up}},
        {"right trigger accelerates", axis(PadAxis::TriggerRight, 1), {Key::Up}},
        {"left trigger", axis(PadAxis::TriggerLeft, 1), {}},
        {"Start pauses", pad(PadButton::Start), {Key::Pause}},
        {"Back goes back", pad(PadButton::Back), {Key::Back}},
        {"Y", pad(PadButton::Y), {}},
    };
    for (const auto& c : cases) {
        // A new Input for each case, so that a key held by one control cannot carry over into the
        // next.
        Input in;
        frame(in, {c.event});
        // Goes through every key, not just the expected ones, so a control that also reaches a
        // second key fails.
        for (int k = 0; k < kKeyCount; ++k) {
            const Key key = static_cast<Key>(k);
            const bool want = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
            EXPECT_EQ(in.held(key), want) << c.what << ": " << key_name(key);
            EXPECT_EQ(in.pressed(key), want) << c.what << ": " << key_name(key);
            // The same key may be pressed through the pad, yet the keyboard query must still say
            // no.
            EXPECT_FALSE(in.key_pressed_on_keyboard(key)) << c.what;
        }
    }
}

TEST(PadInput, HeldUntilReleasedAndAnUnpluggedPadLetsGo) {
    Input in;
    frame(in, {pad(PadButton::DpadLeft), axis(PadAxis::TriggerRight, 1)});
    frame(in, {});
    EXPECT_TRUE(in.held(Key::Left));
    EXPECT_FALSE(in.pressed(Key::Left));  // pressed on its first frame only
    EXPECT_TRUE(in.held(Key::Up));
    // Only the button is released; the trigger sent no new event, so Up has to stay held.
    frame(in, {pad(PadButton::DpadLeft, false)});
    EXPECT_FALSE(in.held(Key::Left));
    EXPECT_TRUE(in.held(Key::Up));
    // No release or axis event comes with the removal, so the removal itself has to let go of Up
    // and bring the trigger back to 0.
    InputEvent gone;
    gone.type = InputEvent::Type::PadRemoved;
    frame(in, {gone});
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_EQ(in.pad_axis(PadAxis::TriggerRight), 0);
    // A press and release inside one frame still counts, as for the keyboard.
    frame(in, {pad(PadButton::A), pad(PadButton::A, false)});
    EXPECT_TRUE(in.pressed(Key::Space));
    EXPECT_TRUE(in.pad_pressed(PadButton::A));
}

TEST(InputScriptPad, NewVerbsAndTheirErrors) {
    std::string err;
    auto s = InputScript::parse(
        "1 press escape\n1 press tab\n2 pad-press a\n2 pad-axis leftx -1\n3 pad-release a\n"
        "4 pad-unplug\n5 focus-lost\n6 touch-down 10 20 3\n7 touch-move 11.5 21 3\n"
        "8 touch-up 11.5 21 3\n",
        &err);
    // Stops the test here on a failed parse, since the lines below dereference the script.
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->events(1)[0].key, Key::Escape);
    EXPECT_EQ(s->events(1)[1].key, Key::Tab);
    EXPECT_EQ(s->events(2)[0].type, InputEvent::Type::PadDown);
    EXPECT_EQ(s->events(2)[1].axis, PadAxis::LeftX);
    EXPECT_EQ(s->events(2)[1].x, -1);
    EXPECT_EQ(s->events(4)[0].type, InputEvent::Type::PadRemoved);
    EXPECT_EQ(s->events(5)[0].type, InputEvent::Type::FocusLost);
    EXPECT_EQ(s->events(7)[0].type, InputEvent::Type::TouchMove);
    // Compares the two events with each other and not with the 3 in the text, so the script may
    // number its fingers as it likes.
    EXPECT_EQ(s->events(7)[0].finger, s->events(6)[0].finger);  // the named finger moves
    // Among these are an unknown button, axis and key, an axis value of 2, a missing value and an
    // extra word.
    for (const char* bad :
         {"1 pad-press z", "1 pad-axis leftx 2", "1 pad-axis wheel 0", "1 pad-axis leftx",
          "1 pad-unplug now", "1 touch-move 1 2", "1 touch-move 1 2 -4", "1 press home"}) {
        // Cleared so that the message of the previous case cannot pass for this one's.
        err.clear();
        EXPECT_FALSE(InputScript::parse(bad, &err)) << bad;
        // rfind from position 0 can match only at the start, so this checks the prefix of the
        // message.
        EXPECT_EQ(err.rfind("input line 1: ", 0), 0u) << bad << ": " << err;
    }
}

// What a recorder writes parses back to the same events, frame by frame: every verb, fingers
// that move and lift in any order, and numbers that are not round.
TEST(InputRecorder, ARecordingReadsBackAsTheSameEvents) {
    using T = InputEvent::Type;
    // Entry f is frame f + 1. The empty third entry checks that a frame without events does not
    // shift the later ones. Finger -1 lifts in frame 4 and comes down again in frame 6, so one
    // recorded finger has two touches. Touches fill in Key::Left only to reach the fields after
    // it.
    const std::vector<std::vector<InputEvent>> frames = {
        {{T::KeyDown, Key::Escape}, {T::TouchDown, Key::Left, -1, 120.25, 700.1}},
        {{T::TouchDown, Key::Left, 987654321, 0.1, 1e-7}, {T::TouchMove, Key::Left, -1, 121, 690}},
        {},
        {{T::TouchUp, Key::Left, -1, 121, 690}, pad(PadButton::Start), axis(PadAxis::LeftY, -0.3)},
        {{T::KeyUp, Key::Escape}, {T::PadRemoved}, {T::FocusLost}},
        {{T::TouchUp, Key::Left, 987654321, 3, 4}, {T::TouchDown, Key::Left, -1, 5, 6}},
    };
    // The header holds a line break; each of its lines must get its own # or the parser would take
    // the second for an event.
    InputRecorder rec("velkoran test\nrecorded: --seed 9");
    for (std::size_t f = 0; f < frames.size(); ++f)
        rec.frame(static_cast<std::int64_t>(f + 1), frames[f]);
    EXPECT_EQ(rec.text().rfind("# velkoran test\n# recorded: --seed 9\n", 0), 0u);
    std::string err;
    auto s = InputScript::parse(rec.text(), &err);
    ASSERT_TRUE(s) << err << "\n" << rec.text();
    // Fingers come back renamed but one-to-one.
    std::map<std::int64_t, std::int64_t> finger_of;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const auto got = s->events(static_cast<std::int64_t>(f + 1));
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(got.size(), frames[f].size()) << "frame " << f + 1;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const InputEvent &a = frames[f][i], &b = got[i];
            EXPECT_EQ(a.type, b.type);
            // Exact equality on purpose: values such as 0.1 and 1e-7 must come back as the same
            // double, not a near one.
            EXPECT_EQ(a.x, b.x);
            if (a.type == T::TouchDown || a.type == T::TouchMove || a.type == T::TouchUp) {
                EXPECT_EQ(a.y, b.y);
                // Set anew at every touch down, because a finger's later touch may come back under
                // another name. Moves and lifts are then held to the name of the latest touch.
                if (a.type == T::TouchDown) finger_of[a.finger] = b.finger;
                EXPECT_EQ(finger_of[a.finger], b.finger) << "frame " << f + 1;
            } else if (a.type == T::KeyDown || a.type == T::KeyUp) {
                EXPECT_EQ(a.key, b.key);
            } else if (a.type == T::PadDown || a.type == T::PadUp) {
                EXPECT_EQ(a.button, b.button);
            } else if (a.type == T::PadMotion) {
                EXPECT_EQ(a.axis, b.axis);
            }
        }
    }
    // The two fingers down at once had different names; the mouse's second touch a new one.
    EXPECT_NE(finger_of[-1], finger_of[987654321]);
}

// A recording's header names its start and reads back as that start; a header line that names
// anything else (a file, a bad number) is no start at all.
TEST(RecordingHeader, WritesAndReadsTheStart) {
    RecordingStart start;
    start.seed = 18446744073709551615ull;
    start.level = 20;
    start.screen = "n1";
    start.invincible = true;
    start.no_ads = true;
    const std::string header = recording_header("velkoran 9.9", start);
    EXPECT_EQ(header,
              "velkoran 9.9 input recording; replay with --input\n"
              "recorded: --seed 18446744073709551615 --level 20 --screen n1 --invincible --no-ads");
    InputRecorder rec(header);
    // A byte-order mark and CRLF line ends, as an editor may leave them.
    std::string text = "\xEF\xBB\xBF" + rec.text();
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 2))
        text.insert(i, "\r");
    const auto back = read_recording_start(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->seed, start.seed);
    EXPECT_EQ(back->level, start.level);
    EXPECT_EQ(back->screen, "n1");
    EXPECT_TRUE(back->invincible);
    EXPECT_TRUE(back->no_ads);

    for (const char* bad : {"# recorded: --seed 7 --dump /tmp/x\n", "# recorded: --level 21\n",
                            "# recorded: --seed -1\n", "# recorded: --seed\n",
                            "1 press left\n# recorded: --seed 7\n", "# a comment only\n"})
        EXPECT_FALSE(read_recording_start(bad)) << bad;
    const auto bare = read_recording_start("# x\n# recorded:\n");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->seed);
    EXPECT_FALSE(bare->level);
}

}  // namespace
}  // namespace velkoran
