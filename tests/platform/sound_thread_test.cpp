#include "platform/sdl/sound_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "tests/support/sound_script.h"

namespace velkoran {
namespace {

// The window's sound: the game keeps the books and its calls are mixed on the sound thread,
// which must make the very samples the game's own mixer would have made in place.
TEST(SoundThread, MixesWhatTheGamesOwnMixerWouldHave) {
    std::mutex m;
    std::vector<std::int16_t> heard;
    SoundThread sound;
    sound.set_sink([&](const std::vector<std::int16_t>& s) {
        std::lock_guard<std::mutex> lock(m);
        heard.insert(heard.end(), s.begin(), s.end());
    });
    Audio books, here;
    books.set_mixing(false);
    books.set_tap(sound.tap());
    std::vector<std::int16_t> expected;
    for (int f = 0; f < 360; ++f) {
        testing::sound_script_frame(books, f);
        testing::sound_script_frame(here, f);
        expected.insert(expected.end(), here.frame_samples().begin(), here.frame_samples().end());
    }
    // The thread catches up on its own; the wait only guards against a hang.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m);
            if (heard.size() >= expected.size()) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the sound thread fell silent";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sound.set_sink({});
    EXPECT_EQ(heard, expected);
    EXPECT_GT(*std::max_element(expected.begin(), expected.end()), 1000);  // something to hear
}

}  // namespace
}  // namespace velkoran
