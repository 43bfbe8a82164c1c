// Band 1, first track: G major at 100 BPM, I-V-vi-IV, a half-time groove under a singing
// pulse lead; the second half climbs an octave and the arpeggio doubles.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Stacks drums, chord parts and a written lead over four passes of a four-bar chord cycle. The
// song splits at bar 8, where the arpeggio and lead each switch to new material while the drums,
// pad and bass carry on unchanged.
Song msc_nv1() {
    Song s;
    s.name = "msc_nv1";
    s.bpm = 100;
    s.bars = 16;
    s.master = 0.57f;
    s.delay_rows = 3;
    Composer c(s);
    const int k = c.channel(kit::kick(), 33), sn = c.channel(kit::snare(), 55);
    const int h = c.channel(kit::hat()), p = c.channel(kit::pad());
    const int b = c.channel(kit::bass()), a = c.channel(kit::pluck());
    const int ld = c.channel(kit::pulse_lead());
    const char* chords = "G D Em C";

    // The bar sign makes this a two-bar pattern, played eight times; the second bar adds a kick on
    // row 14.
    c.put(k, 0, 16, "x.........x.....|x.........x...x.");
    c.put(sn, 0, 15, "........x.......");
    c.put(sn, 15, 1, "........x...o.oo");
    c.put(h, 0, 16, "x.o.x.o.x.o.x.oo");
    c.pad(p, 0, 16, chords, 1, 52);
    c.bass(b, 0, 16, chords, 1, "r - . r 5 - r . r - . r 8 - 5 .", 31);
    c.arp(a, 0, 8, chords, 1, "0 . 2 . 1 . 3 .", 67, 2, 0.8f);
    // Filling the rests of the earlier figure takes it from four notes a bar to eight at the same
    // two-row step.
    c.arp(a, 8, 8, chords, 1, "0 1 2 3 4 3 2 1", 67, 2, 0.9f);
    c.put(ld, 0, 8,
          "D5 - G5 - B5 - A5 G5 | F#5 - - - A5 - D5 - | E5 - G5 - B5 - C6 B5 | A5 - - - G5 - E5 - |"
          "D5 - G5 - B5 - D6 - | A5 - F#5 - A5 - D6 C6 | B5 - - - G5 - E5 G5 | A5 - - - - - . .",
          2);
    // There are no closing dots here, unlike the first phrase, so the lead plays right up to the
    // end of bar 15.
    c.put(ld, 8, 8,
          "G5 - B5 - D6 - - B5 | A5 - - - F#5 - A5 - | G5 - E5 - B5 - - A5 | G5 - - - E5 - C5 - |"
          "D5 - G5 A5 B5 - D6 - | F#6 - E6 - D6 - A5 - | G5 - - - B5 - E6 - | D6 - C6 - B5 - A5 -",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
