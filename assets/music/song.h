#pragma once
// A piece of music as data: instruments, one per channel, and the notes each channel plays over
// one loop. The sequencer (sequencer.h) plays it; the track files under tracks/ write it with
// the helpers of compose.h. Time is counted in rows, four to a beat and sixteen to a bar.
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkoran::music {

inline constexpr int kRowsPerBeat = 4;
inline constexpr int kRowsPerBar = 16;

enum class Wave : std::uint8_t { Sine, Triangle, Saw, Square };
enum class Filter : std::uint8_t { Low, Band, High };

struct Instrument {
    // Two oscillators; the second one detuned (cents) and shifted (semitones), mixed in.
    Wave wave = Wave::Saw;
    Wave wave2 = Wave::Saw;
    float mix2 = 0.0f;
    float detune = 0.0f;  // cents of the second oscillator
    int semi2 = 0;
    float duty = 0.5f;   // the squares' high fraction
    float tone = 1.0f;   // the oscillators' level (0 for pure noise drums)
    float sub = 0.0f;    // a sine an octave down
    float noise = 0.0f;  // white noise through its own high-pass, with its own decay
    float noise_hp = 2000.0f;
    float noise_decay = 0.1f;  // seconds to fall by e
    // Amplitude envelope, seconds.
    float attack = 0.005f, decay = 0.2f, sustain = 0.6f, release = 0.1f;
    // State-variable filter on the oscillators; the envelope opens it by env_oct octaves at
    // the note's start, closing with filter_decay seconds.
    Filter filter = Filter::Low;
    float cutoff = 4000.0f;
    float resonance = 0.2f;  // 0 to 0.9
    float env_oct = 0.0f;
    float filter_decay = 0.2f;
    float key_track = 0.0f;  // 1: the cutoff follows the note's pitch
    // Pitch: a drop from +pitch_drop semitones falling over pitch_time (kicks, toms), vibrato
    // fading in after vibrato_delay, a glide between overlapping notes of a mono channel.
    float pitch_drop = 0.0f, pitch_time = 0.04f;
    float vibrato = 0.0f, vibrato_hz = 5.5f, vibrato_delay = 0.2f;
    float glide = 0.0f;  // seconds
    float drive = 0.0f;  // soft saturation before the filter, 0 clean
    // Mix.
    float gain = 0.5f;
    float pan = 0.0f;     // -1 left .. 1 right
    float spread = 0.0f;  // pan of successive voices alternates by this much either side
    float delay_send = 0.0f, reverb_send = 0.0f;
    float duck = 0.0f;  // how far the kick pushes this channel down (0 to 1)
    bool kick = false;  // this channel drives the ducking
    int voices = 1;     // 1: mono, a new note cuts the old one
};

struct Note {
    int row = 0;          // from the start of the loop
    float midi = 60.0f;   // 69 = A4
    float length = 1.0f;  // rows the key is held
    float velocity = 1.0f;
};

struct Channel {
    Instrument inst;
    std::vector<Note> notes;  // sorted by row
};

struct Song {
    std::string_view name;
    double bpm = 120.0;
    double swing = 0.0;  // 0 straight; 0.2 pushes every second row a fifth of a row late
    int bars = 16;
    std::vector<Channel> channels;
    // Buses: a stereo delay (rows, feedback) and a small room.
    float delay_rows = 3.0f, delay_feedback = 0.35f, delay_gain = 0.5f;
    float reverb_size = 0.8f, reverb_gain = 0.5f;
    float master = 1.0f;

    int loop_rows() const { return bars * kRowsPerBar; }
    double samples_per_row(int rate) const { return rate * 60.0 / bpm / kRowsPerBeat; }
    // The loop's length in samples, rounded once for the whole loop so nothing drifts.
    std::int64_t loop_samples(int rate) const;
};

// Every track the game knows, and each by name (nullptr for an unknown name). Built on first
// use and kept for the program's run.
const std::vector<std::string_view>& known_tracks();
const Song* find_song(std::string_view name);

}  // namespace velkoran::music
