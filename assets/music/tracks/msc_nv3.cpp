// Band 1, third track: A Mixolydian at 108 BPM, a light four-on-the-floor with open hats, a
// bright saw lead and a bouncing bass on A-G-D.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

Song msc_nv3() {
    Song s;
    s.name = "msc_nv3";
    s.bpm = 108;
    s.bars = 16;
    s.master = 0.65f;
    s.delay_rows = 2, s.delay_feedback = 0.3f;
    Composer c(s);
    Instrument kick = kit::kick();
    kick.gain = 0.7f;
    Instrument pad = kit::pad();
    pad.cutoff = 1500.0f, pad.attack = 0.05f, pad.decay = 0.4f, pad.sustain = 0.5f;
    const int k = c.channel(kick, 33), sn = c.channel(kit::snare(), 57);
    const int h = c.channel(kit::hat()), oh = c.channel(kit::open_hat());
    const int p = c.channel(pad), b = c.channel(kit::bass()), ld = c.channel(kit::saw_lead());
    const char* chords = "A G D A A G D G";

    c.put(k, 0, 16, "x...x...x...x...");
    c.put(sn, 0, 15, "....x.......x...");
    c.put(sn, 15, 1, "....x.......xoxx");
    c.put(h, 0, 8, "..x...x...x...x.");
    c.put(h, 8, 8, "x.x.x.x.x.x.x.x.");
    c.put(oh, 8, 8, "..x...x...x...x.");
    // Stabs on the off-beats in the first half, held chords in the second.
    c.arp(p, 0, 8, chords, 1, ". . 0 . . 0 . 0", 57, 2);
    c.arp(p, 0, 8, chords, 1, ". . 1 . . 1 . 1", 57, 2);
    c.arp(p, 0, 8, chords, 1, ". . 2 . . 2 . 2", 57, 2);
    c.pad(p, 8, 8, chords, 1, 55);
    c.bass(b, 0, 16, chords, 1, "r.r.5.r.r.r.8.5.", 33);
    c.put(
        ld, 0, 8,
        "E5 - A5 - C#6 - B5 A5 | B5 - - - G5 - D5 - | F#5 - A5 - D6 - C#6 B5 | A5 - - - - - E5 - |"
        "E5 - A5 - C#6 - E6 - | D6 - B5 - G5 - B5 - | A5 - F#5 - D5 - F#5 - | E5 - - - - - . .",
        2);
    c.put(ld, 8, 8,
          "C#6 - - - B5 - A5 - | G5 - - - B5 - D6 - | F#6 - - - E6 - D6 - | D6 - B5 - G5 - - - |"
          "E6 - C#6 - A5 - C#6 - | D6 - - - B5 - G5 - | A5 - D6 - F#6 - E6 D6 | B5 - - - G5 - . .",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
