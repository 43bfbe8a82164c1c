#pragma once
// Scripted input for replays and tests, one event a line: `<frame> <verb> [args]`.
//   press KEY / release KEY   a key held from its press frame through the frame before release
//   tap X Y                   a touch on frame F at logical coordinates, released on F+1
//   touch-down X Y / touch-up X Y
//   touch-down X Y FINGER / touch-move X Y FINGER / touch-up X Y FINGER   (as recordings write)
//   pad-press BUTTON / pad-release BUTTON / pad-axis AXIS VALUE (-1 to 1)
//   pad-unplug                the pad was unplugged
//   focus-lost                the window lost focus (a run under way pauses)
//   ad-event JSON             an ad service event, one JSON object of numbers and texts, e.g.
//                             {"type":"rewardedvideo_watched","amount":1}
// A tap's release comes first among the next frame's events.
// Lines starting with # (and blank lines) are ignored; a UTF-8 byte-order mark at the start is
// skipped.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ad_service.h"
#include "platform/keys.h"

namespace velkoran {

class InputScript {
  public:
    // Beyond any run's length (about 528 years at 60 frames a second); keeps f + 1 in range.
    static constexpr std::int64_t kMaxFrame = 1'000'000'000'000;
    // The largest script read: far more than any replay, far less than memory.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
    // The most lines one frame may hold (events and ad events each): far more than every key,
    // button and finger at once, and what keeps a frame's work and memory small.
    static constexpr std::size_t kMaxPerFrame = 4096;

    // Parses the whole text; on the first bad line (or a text over kMaxBytes) returns nothing
    // and sets *error to a one-line message naming the line.
    static std::optional<InputScript> parse(std::string_view text, std::string* error);

    // The events of frame f (frame 1 is the first): the releases of the taps of frame f - 1
    // first, then frame f's own, in the order of their lines.
    std::vector<InputEvent> events(std::int64_t f) const;
    // The ad events of frame f, in the order of their lines.
    std::vector<AdEvent> ad_events(std::int64_t f) const;

  private:
    // One line's event in 24 bytes: a script costs a few times its size, whatever it holds.
    struct Packed {
        double x = 0, y = 0;  // a touch's position; x is a pad axis's value
        // finger << 16 | kind << 8 | key, button or axis; the finger needs 41 bits at most
        std::int64_t word = 0;
    };
    // The kinds of Packed: InputEvent's types, and the tap, which is let go a frame later.
    static constexpr int kTap = 255;
    static Packed pack(const InputEvent& e, int kind);
    static InputEvent unpack(const Packed& p, InputEvent::Type type);
    static int kind_of(const Packed& p) { return static_cast<int>((p.word >> 8) & 0xff); }

    // Reserves exactly what the text's lines will take.
    void reserve_for(std::string_view text);
    // By frame, each frame's events in the order of their lines, without a second copy.
    void sort_by_frame();
    // A frame that holds more than kMaxPerFrame lines, if any.
    std::optional<std::int64_t> crowded_frame() const;

    // Flat and sorted by frame.
    std::vector<std::int64_t> frames_;
    std::vector<Packed> events_;
    // Ad events as the JSON text of their lines (checked when read), read again on their
    // frame: the text is all they cost.
    std::vector<std::int64_t> ad_frames_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ad_spans_;  // offset, size in ad_text_
    std::string ad_text_;
};

}  // namespace velkoran
