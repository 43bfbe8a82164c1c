// --export-audio, file by file: every effect and every track is there as a 16-bit WAV, heard
// (not silent), never clipped, and every loop's end joins its start without a jump.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/export_audio.h"
#include "assets/music/song.h"
#include "assets/sound/sound.h"
#include "tests/support/sanitized.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

Wav read_wav(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    Wav w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
    auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    w.channels = u16(22);
    w.rate = u16(24) | (u16(26) << 16);
    w.bits = u16(34);
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<std::int16_t>(u16(i)));
    return w;
}

double db(double x) {
    return 20.0 * std::log10(std::max(x, 1e-9) / 32768.0);
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

void check_file(const fs::path& dir, const std::string& name) {
    SCOPED_TRACE(name);
    const Wav w = read_wav(dir / (name + ".wav"));
    const bool track = music::find_song(name) != nullptr;
    ASSERT_EQ(w.rate, kSampleRate);
    ASSERT_EQ(w.bits, 16);
    ASSERT_EQ(w.channels, track ? 2 : 1);
    const auto& s = w.samples;
    ASSERT_GT(s.size(), 1000u);
    const std::size_t ch = static_cast<std::size_t>(w.channels);

    int peak = 0, rails = 0;
    for (std::int16_t x : s) {
        peak = std::max(peak, std::abs(static_cast<int>(x)));
        rails += std::abs(static_cast<int>(x)) >= 32767;
    }
    EXPECT_EQ(rails, 0) << "clipped samples";
    EXPECT_GT(db(peak), -10.0);
    EXPECT_LT(db(peak), -0.9);

    const bool loops = track || name == "snd_laser";
    if (!loops) return;

    // Never silent for a quarter of a second.
    const std::size_t window = kSampleRate / 4 * ch;
    for (std::size_t at = 0; at + window <= s.size(); at += window / 2)
        ASSERT_GT(db(rms(s, at, at + window)), -50.0)
            << "quiet at " << at / ch / kSampleRate << " s";

    // The join from the end back to the start is no bigger than the music's own largest steps,
    // and the level carries over it.
    std::vector<int> steps;
    for (std::size_t i = ch; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - ch]));
    std::sort(steps.begin(), steps.end());
    const int p999 = steps[steps.size() * 999 / 1000];
    for (std::size_t c = 0; c < ch; ++c)
        EXPECT_LE(std::abs(s[c] - s[s.size() - ch + c]), p999) << "channel " << c;
    if (!track) {
        EXPECT_NEAR(db(rms(s, s.size() - window, s.size())), db(rms(s, 0, window)), 3.0);
        return;
    }

    // The level changes over the seam no more than over the loop's other bar lines: the end
    // leads into the start as one bar leads into the next.
    const music::Song& song = *music::find_song(name);
    const std::size_t loop = s.size() / 2;  // two passes in the file
    const std::size_t bar = loop / static_cast<std::size_t>(song.bars);
    auto change = [&](std::size_t at) {  // at: a bar line within the file
        return std::abs(db(rms(s, at, at + window)) - db(rms(s, at - window, at)));
    };
    double largest = 0;
    for (int b = 1; b < song.bars; ++b) largest = std::max(largest, change(b * bar));
    EXPECT_LE(change(loop), largest + 1.0);
    const double wrap = std::abs(db(rms(s, 0, window)) - db(rms(s, s.size() - window, s.size())));
    EXPECT_LE(wrap, largest + 1.0);

    // The second pass starts as the first did, window by window: the sequencer runs on over its
    // seam instead of starting cold. (Not sample by sample: a voice that is reused while still
    // ringing keeps its oscillators' phase, so detuned layers beat a little differently.)
    for (std::size_t at = 0; at + window <= 2 * kSampleRate * ch; at += window)
        EXPECT_NEAR(db(rms(s, at, at + window)), db(rms(s, loop + at, loop + at + window)), 2.0)
            << "at " << static_cast<double>(at) / ch / kSampleRate << " s";
}

// The whole table in one run of the program (the tracks take a few seconds to render). Under
// AddressSanitizer, where they take minutes, three of the tracks made in this process, beside
// every effect.
TEST(ExportAudio, EveryEffectAndTrackIsHeardNeverClippedAndEveryLoopJoinsItsStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("velkoran_export_" + std::to_string(::getpid()));
    std::vector<std::string_view> tracks = music::known_tracks();
    if (testing::kSanitized) {
        tracks = {"msc4", "msc6", "msc_nv3"};
        std::string err;
        ASSERT_TRUE(export_audio(dir.string(), &err, tracks)) << err;
    } else {
        std::string cmd = VELKORAN_BINARY;  // appended, not added: GCC 12 misreads the sum
        cmd += " --export-audio " + dir.string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.path().extension() == ".wav";
    EXPECT_EQ(files, known_sounds().size() + tracks.size());
    for (auto n : known_sounds()) check_file(dir, std::string(n));
    for (auto n : tracks) check_file(dir, std::string(n));
    fs::remove_all(dir);
}

TEST(ExportAudio, AFolderThatCannotBeMadeIsAnError) {
    std::string err;
    EXPECT_FALSE(export_audio("/proc/velkoran/nope", &err));
    EXPECT_NE(err.find("/proc/velkoran/nope"), std::string::npos);
}

}  // namespace
}  // namespace velkoran
