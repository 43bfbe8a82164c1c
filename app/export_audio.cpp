#include "app/export_audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "assets/music/sequencer.h"
#include "assets/music/song.h"
#include "assets/sound/sound.h"

namespace velkoran {
namespace {

// WAV wants the low byte first, so 0x1234 goes out as 34 12 on a machine of either byte order.
void put16(std::ofstream& f, std::uint32_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, v & 0xffff);
    put16(f, v >> 16);
}

bool write_wav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
               int channels) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the samples.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, static_cast<std::uint32_t>(channels));
    put32(f, kSampleRate);
    // Bytes per second, then bytes per sample frame: 192000 and 4 for stereo at 48 kHz.
    put32(f, static_cast<std::uint32_t>(kSampleRate * channels * 2));
    put16(f, static_cast<std::uint32_t>(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
    return static_cast<bool>(f);
}

// Two passes as the game hears them once the track has gone round: one pass is played first,
// unheard, so the file starts with the tails of its own end and loops without a seam.
std::vector<std::int16_t> two_loops(const music::Song& song) {
    music::Sequencer seq(song, kSampleRate);
    const std::int64_t n = seq.loop_samples() * 2;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n) * 2);
    std::vector<float> l(4096), r(4096);
    // The last block is cut to the loop's end, so the kept part begins exactly on the loop point:
    // a loop of 10000 samples renders as 4096, 4096 and 1808.
    for (std::int64_t at = 0; at < seq.loop_samples(); at += 4096)
        seq.render(l.data(), r.data(),
                   static_cast<int>(std::min<std::int64_t>(4096, seq.loop_samples() - at)));
    for (std::int64_t at = 0; at < n; at += 4096) {
        const int block = static_cast<int>(std::min<std::int64_t>(4096, n - at));
        seq.render(l.data(), r.data(), block);
        for (int i = 0; i < block; ++i) {
            const auto o = static_cast<std::size_t>(at + i) * 2;
            // Clamping comes first because a peak above full scale would not fit 16 bits: 1.5
            // becomes 32767 and -1.5 becomes -32767.
            out[o] = static_cast<std::int16_t>(std::lround(std::clamp(l[i], -1.0f, 1.0f) * 32767));
            out[o + 1] =
                static_cast<std::int16_t>(std::lround(std::clamp(r[i], -1.0f, 1.0f) * 32767));
        }
    }
    return out;
}

}  // namespace

bool export_audio(const std::string& dir, std::string* error) {
    return export_audio(dir, error, music::known_tracks());
}

bool export_audio(const std::string& dir, std::string* error,
                  std::span<const std::string_view> tracks) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        if (error) *error = "cannot make folder " + dir;
        return false;
    }
    auto fail = [&](const fs::path& p) {
        if (error) *error = "cannot write " + p.string();
        return false;
    };
    for (std::string_view name : known_sounds()) {
        const fs::path p = fs::path(dir) / (std::string(name) + ".wav");
        if (!write_wav(p, synthesize_sound(name).samples, 1)) return fail(p);
    }
    // The tracks take a while each: a few workers share them.
    std::atomic<std::size_t> next{0};
    std::vector<char> ok(tracks.size(), 0);
    auto work = [&] {
        for (std::size_t i; (i = next++) < tracks.size();) {
            const fs::path p = fs::path(dir) / (std::string(tracks[i]) + ".wav");
            const music::Song* song = music::find_song(tracks[i]);
            ok[i] = song && write_wav(p, two_loops(*song), 2);
        }
    };
    std::vector<std::thread> workers;
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    try {
        for (unsigned i = 1; i < n; ++i) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer workers, or only this thread.
    }
    work();
    for (auto& t : workers) t.join();
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (!ok[i]) return fail(fs::path(dir) / (std::string(tracks[i]) + ".wav"));
    return true;
}

}  // namespace velkoran
