// The mixer and the sequencer at work: a level track and eight effects at once, the load of a
// busy moment of flight. Budget: 10 ms of audio in under 200 us (2 % of real time).
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "assets/music/sequencer.h"
#include "assets/music/song.h"
#include "assets/sound/mixer.h"

namespace velkoran {
namespace {

constexpr std::string_view kTracks[] = {"msc_nv1", "msc5", "msc8", "msc10", "msc_menu"};
constexpr std::string_view kEffects[] = {
    "snd_laser", "snd_boost", "snd_escudo",  "snd_game_over",
    "snd_win",   "snd_ef",    "snd_impacto", "snd_disparo_enemigo"};

// One game frame (16.7 ms) of the whole mixer per iteration; the counter turns it into the
// time 10 ms of audio takes.
void BM_MixerTrackAndEightEffects(benchmark::State& state) {
    Audio audio;
    audio.play(kTracks[state.range(0)], 1, true);
    for (std::string_view e : kEffects) audio.play(e, 2, true);  // looped, so all eight stay on
    for (int i = 0; i < 120; ++i) audio.advance_frame();  // every effect made, the music going
    for (auto _ : state) {
        audio.advance_frame();
        benchmark::DoNotOptimize(audio.frame_samples().data());
    }
    state.SetLabel(std::string(kTracks[state.range(0)]));
    const double audio_seconds =
        static_cast<double>(state.iterations()) * kSamplesPerFrame / kSampleRate;
    state.counters["audio_s_per_s"] =
        benchmark::Counter(audio_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixerTrackAndEightEffects)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The sequencer alone, 10 ms (480 stereo samples) per iteration.
void BM_SequencerTenMilliseconds(benchmark::State& state) {
    const music::Song& song = *music::find_song(music::known_tracks()[state.range(0)]);
    music::Sequencer seq(song, kSampleRate);
    std::vector<float> l(480), r(480);
    for (int i = 0; i < 400; ++i) seq.render(l.data(), r.data(), 480);
    for (auto _ : state) {
        seq.render(l.data(), r.data(), 480);
        benchmark::DoNotOptimize(l.data());
    }
    state.SetLabel(std::string(song.name));
}
BENCHMARK(BM_SequencerTenMilliseconds)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkoran
