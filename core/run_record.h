#pragma once
// One flight as a text that replays it exactly: where it started (the level, the random
// source's state as the flight screen was entered, the few stored values the flight reads),
// its result, and every input event from its first frame. The kept best runs are these texts,
// and a shared link is one deflated and base64url-packed. A text may come from anyone (a link
// is outside input): it is read with the input script's limits and tighter ones of its own.
//
//   # velkoran run of level 7; watch with velkoran --watch FILE
//   # run: play 1 level 7 random 0123abcd:...:...:... diamonds 2 skins 1003 2001 3001 4001
//   # result: finish 5931 time 98.85
//   +20 press right          the frame as the gap from the previous event line's (from 0)
//   +3 release right
//   # end 6004
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/play_version.h"
#include "core/random.h"

namespace velkoran {

struct RunRecord {
    int play = kPlayVersion;
    int level = 1;
    Random::State random{};
    bool invincible = false;
    int diamonds = 0;               // the level's stored count as the flight began
    std::array<int, 4> skins{};     // ship, shot, accelerate and fire buttons equipped
    std::int64_t finish_frame = 0;  // the flight's frame of the first touch of the finish line
    double time = 0;                // the run clock then, seconds
    std::int64_t last_frame = 0;    // the last frame recorded
    // The input, as an input script (absolute frames from 1, the flight's first frame).
    std::string script;

    bool finished() const { return finish_frame > 0; }
};

// The largest run text read: a few times the longest flight's, and far below memory or what
// a page keeps.
inline constexpr std::size_t kMaxRunBytes = std::size_t{512} << 10;
// The most event lines a run may hold (a finger dragged for eight minutes on end), and its
// frames: an hour of flight at most.
inline constexpr std::size_t kMaxRunLines = 30'000;
inline constexpr std::int64_t kMaxRunFrames = 60 * 60 * 60;
// The largest packed link read (its base64url text).
inline constexpr std::size_t kMaxLinkChars = 256u << 10;

// The text of a run (as kept beside the records, and as packed into a link).
std::string run_text(const RunRecord& run);
// Reads a run text; on the first fault, nothing, and *error says what is wrong in a sentence a
// player can read. Refuses a run of another play version, naming both.
std::optional<RunRecord> read_run_text(std::string_view text, std::string* error);

// base64url without padding, as a link's query carries it.
std::string base64url_encode(std::string_view bytes);
// Nothing when the text holds anything but the 64 letters of base64url (padding '=' is
// accepted at the end), or is longer than kMaxLinkChars.
std::optional<std::string> base64url_decode(std::string_view text);

// The packed run in a link or in text that holds one: the value of its "watch=" query (up to
// '&' or '#'), or the whole text when it holds no "watch=". Blanks around it go.
std::string_view link_payload(std::string_view link);

}  // namespace velkoran
