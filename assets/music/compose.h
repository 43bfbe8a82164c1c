#pragma once
// The composer's shorthand for writing a Song in a track file.
//
// Row patterns are text. With spaces, each token is one step: a note name ("C4", "F#3", "Bb2")
// starts a note, "-" holds the note before it, "." rests, "x" hits the channel's drum note and
// "o" is a ghost hit at a little under half velocity. Without spaces, each character is a step
// ("x...x...o.x."). "|" marks a bar line for the reader and is skipped. A step lasts `step` rows (1
// = a sixteenth, 2 = an eighth, 4 = a beat).
//
// Chord lists are chord symbols separated by spaces: a root ("A", "F#", "Bb") and a quality
// ("" major, "m", "7", "maj7", "m7", "sus2", "sus4", "dim", "add9", "m9", "5"), each lasting
// `per` bars and cycled over the bars asked for.
#include <string_view>
#include <vector>

#include "assets/music/song.h"

namespace velkoran::music {

float note_number(std::string_view name);  // "A4" = 69; -1 when it is not a note

class Composer {
  public:
    explicit Composer(Song& song) : song_(song) {}

    // Adds a channel; `drum_note` is the pitch its "x" and "o" steps play.
    int channel(const Instrument& inst, float drum_note = 60.0f);

    // The pattern from `bar`, repeated over `bars` bars, transposed by `semis`.
    void put(int ch, int bar, int bars, std::string_view pattern, int step = 1, int semis = 0,
             float velocity = 1.0f);
    // Held chords voiced upward from near `low`.
    void pad(int ch, int bar, int bars, std::string_view chords, int per, float low,
             float velocity = 1.0f);
    // A bass line on the chords' roots: "r" root, "3" third, "5" fifth, "7" seventh, "8" the
    // octave, "-" hold, "." rest; pitched in the octave from `low`.
    void bass(int ch, int bar, int bars, std::string_view chords, int per, std::string_view rhythm,
              float low, int step = 1);
    // An arpeggio: digits pick the chord's tones counted upward from `low` (0 the lowest),
    // "-" holds, "." rests.
    void arp(int ch, int bar, int bars, std::string_view chords, int per, std::string_view shape,
             float low, int step = 1, float velocity = 1.0f);

  private:
    struct Chord {
        int root = 0;  // pitch class
        std::vector<int> intervals;
    };
    static std::vector<Chord> chords_of(std::string_view text);
    static std::vector<std::string_view> tokens(std::string_view pattern);
    void add(int ch, int row, float midi, float rows, float velocity);

    Song& song_;
    std::vector<float> drum_note_;
};

// Instruments the tracks start from and adjust.
namespace kit {
Instrument kick();
Instrument snare();
Instrument hat();
Instrument open_hat();
Instrument shaker();
Instrument bass();
Instrument sub_bass();
Instrument reese();
Instrument acid();
Instrument pad();
Instrument pluck();
Instrument pulse_lead();
Instrument saw_lead();
Instrument bell();
Instrument supersaw();
}  // namespace kit

}  // namespace velkoran::music
