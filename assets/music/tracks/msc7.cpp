// Band 3, first track: C minor at 140 BPM on a breakbeat, i-VII-VI-VII, a syncopated
// sixteenth bass and a saw lead; a four-bar break on pads and arpeggio, then a snare build.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

Song msc7() {
    Song s;
    s.name = "msc7";
    s.bpm = 140;
    s.bars = 24;
    s.master = 0.56f;
    s.delay_rows = 3, s.delay_feedback = 0.35f;
    Composer c(s);
    Instrument bass = kit::bass();
    bass.drive = 0.3f, bass.cutoff = 380.0f;
    const int k = c.channel(kit::kick(), 33), sn = c.channel(kit::snare(), 55);
    const int h = c.channel(kit::hat()), oh = c.channel(kit::open_hat());
    const int p = c.channel(kit::pad()), b = c.channel(bass), a = c.channel(kit::pluck());
    const int ld = c.channel(kit::saw_lead());
    const char* chords = "Cm Bb Ab Bb";

    c.put(k, 0, 16, "x.....x...x..x..|x.....x...x.....");
    c.put(sn, 0, 16, "....x.......x..o|....x..o....x.o.");
    c.put(h, 0, 16, "x.xox.xox.xox.xx");
    c.put(oh, 8, 8, "......x.......x.");
    c.pad(p, 0, 24, chords, 1, 55);
    c.bass(b, 0, 16, chords, 1, "r.r..r.r8..r.5.r", 36);
    c.arp(a, 8, 16, chords, 1, "0 2 4 2 3 1 4 2 0 2 4 5 3 1 4 2", 67, 1, 0.8f);
    // The break: hats and the room, the bass in whole notes.
    c.put(h, 16, 4, "x...x...x...x.x.");
    c.bass(b, 16, 4, chords, 1, "r - - - - - - - - - - - - - - -", 36);
    // The build: kick on the beat, snare from eighths to sixteenths.
    c.put(k, 20, 4, "x...x...x...x...");
    c.put(sn, 20, 2, "x.......x.......|x...x...x...x...");
    c.put(sn, 22, 2, "x.x.x.x.x.x.x.x.|xxxxxxxxxxxxxxxx", 1, 0, 0.7f);
    c.bass(b, 20, 4, chords, 1, "r.r.r.r.r.r.r.r.", 36);
    c.put(ld, 0, 8,
          "G5 - Eb5 - C5 - Eb5 G5 | F5 - - - D5 - Bb4 - | C5 - Eb5 - Ab5 - G5 F5 | G5 - - - F5 - "
          "D5 - |"
          "C6 - Bb5 - G5 - Eb5 - | D5 - F5 - Bb5 - - - | Ab5 - G5 - F5 - Eb5 - | D5 - - - - - . .",
          2);
    c.put(ld, 8, 8,
          "Eb6 - - D6 C6 - G5 - | F6 - - Eb6 D6 - Bb5 - | C6 - - Bb5 Ab5 - Eb5 - | D6 - - - F6 - - "
          "- |"
          "G6 - - F6 Eb6 - C6 - | D6 - F6 - Bb6 - - - | Ab6 - G6 - F6 - Eb6 - | D6 - - - - - . .",
          2);
    c.put(ld, 20, 4,
          "G5 - - - - - - - | F5 - - - - - - - | Ab5 - - - C6 - Eb6 - | D6 - - - F6 - G6 -", 2);
    return s;
}

}  // namespace velkoran::music::tracks
