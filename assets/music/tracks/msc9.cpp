// Band 3, third track: G harmonic minor at 134 BPM in half time, a wide supersaw singing long
// notes over a driving sixteenth arpeggio and a long-short bass.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Writes 24 bars in which the pad and arpeggio run unbroken while the drums, bass and lead change
// around them. The groove fills bars 0-15, the break 16-19 and the build 20-23. The lead stops
// after bar 15, so the last eight bars rest on the chords and rhythm alone. The arpeggio and bass
// start from kit instruments but are reshaped in local copies before their channels are made.
Song msc9() {
    Song s;
    s.name = "msc9";
    s.bpm = 134;
    s.bars = 24;
    s.master = 0.68f;
    s.delay_rows = 3, s.delay_feedback = 0.45f;
    s.reverb_gain = 0.6f;
    Composer c(s);
    Instrument arp = kit::pluck();
    arp.wave = Wave::Saw, arp.mix2 = 0.0f, arp.cutoff = 1200.0f, arp.env_oct = 2.2f;
    arp.gain = 0.12f, arp.pan = -0.3f;
    Instrument bass = kit::sub_bass();
    bass.wave = Wave::Saw, bass.cutoff = 500.0f, bass.gain = 0.36f, bass.decay = 0.3f;
    bass.sustain = 0.5f, bass.release = 0.08f;
    const int k = c.channel(kit::kick(), 32), sn = c.channel(kit::snare(), 53);
    const int h = c.channel(kit::hat()), p = c.channel(kit::pad());
    const int b = c.channel(bass), a = c.channel(arp), ld = c.channel(kit::supersaw());
    const char* chords = "Gm Eb F D";

    c.put(k, 0, 16, "x.........x..x..|x.........x.....");
    c.put(sn, 0, 15, "........x.......");
    c.put(sn, 15, 1, "........x...xoxx");
    c.put(h, 0, 16, "x.xxx.xox.xxx.xo");
    c.pad(p, 0, 24, chords, 1, 55);
    // The notes start on rows 0, 3, 6, 8, 10 and 13, lasting 3, 3, 2, 2, 3 and 2 rows, with the
    // final dot leaving a gap before the next bar.
    c.bass(b, 0, 16, chords, 1, "r - - r - - r - r - r - - r - .", 31);
    c.arp(a, 0, 24, chords, 1, "0 2 4 2 1 3 5 3 0 2 4 6 5 3 1 3", 62, 1, 0.85f);
    c.put(h, 16, 4, "x...x...x...x...");
    // One note and fifteen holds: the root lasts the whole bar, so each chord change is a single
    // bass move.
    c.bass(b, 16, 4, chords, 1, "r - - - - - - - - - - - - - - -", 31);
    c.put(k, 20, 4, "x...x...x...x...");
    c.put(sn, 20, 2, "x.......x.......|x...x...x...x...");
    c.put(sn, 22, 2, "x.x.x.x.x.x.x.x.|xxxxxxxxxxxxxxxx", 1, 0, 0.7f);
    // Sixteen one-row marks give eight short notes a bar, two for each kick of the build.
    c.bass(b, 20, 4, chords, 1, "r . r . r . r . r . r . r . r .", 31);
    c.put(ld, 0, 8,
          "D6 - - - - - Bb5 - | G5 - - - - - - - | A5 - - - C6 - F6 - | F#6 - - - - - . . |"
          "G6 - - - F6 - D6 - | Eb6 - - - - - Bb5 - | C6 - - - A5 - F5 - | F#5 - - - A5 - D6 -",
          2);
    c.put(ld, 8, 8,
          "Bb5 - D6 - G6 - - - | G6 - - - Eb6 - - - | F6 - - - A6 - - - | F#6 - - - - - D6 - |"
          "G6 - - - Bb6 - A6 G6 | Eb6 - - - - - G6 - | F6 - - - - - C6 - | D6 - - - - - . .",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
