// Band 2, first track: A Aeolian at 120 BPM, four-on-the-floor with off-beat bass and open
// hats, a supersaw lead; the second half brings a sixteenth arpeggio.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Fills a Song's settings, wraps it in a Composer and returns it once the parts are written. Each
// channel call yields an index, which the later put, pad, bass and arp calls use to pick their
// instrument. Parts are placed by first bar, counted from 0, and number of bars. The four chords
// take a bar each, so they pass four times in 16 bars.
Song msc4() {
    Song s;
    s.name = "msc4";
    s.bpm = 120;
    s.bars = 16;
    s.master = 0.56f;
    s.delay_rows = 3;
    Composer c(s);
    Instrument clap = kit::snare();
    clap.tone = 0.3f, clap.noise_hp = 1200.0f, clap.gain = 0.42f;
    const int k = c.channel(kit::kick(), 33), sn = c.channel(clap, 60);
    const int h = c.channel(kit::hat()), oh = c.channel(kit::open_hat());
    const int p = c.channel(kit::pad()), b = c.channel(kit::bass());
    const int a = c.channel(kit::pluck()), ld = c.channel(kit::supersaw());
    const char* chords = "Am F C G";

    c.put(k, 0, 16, "x...x...x...x...");
    // Seven plain bars and a one-bar fill, twice: bars 0-6, 7, 8-14 and 15 meet without
    // overlapping, so changing one length means moving its neighbour.
    c.put(sn, 0, 7, "....x.......x...");
    c.put(sn, 7, 1, "....x.......x.xx");
    c.put(sn, 8, 7, "....x.......x...");
    c.put(sn, 15, 1, "....x...x.x.xxxx");
    c.put(h, 0, 16, "x.oxx.oxx.oxx.oo");
    c.put(oh, 0, 16, "..x...x...x...x.");
    c.pad(p, 0, 16, chords, 1, 57);
    // Eight marks at two rows each fill a 16-row bar; the notes land on rows 2, 6, 10 and 14,
    // between the kicks on 0, 4, 8 and 12.
    c.bass(b, 0, 16, chords, 1, ". r . r . r . 8", 33, 2);
    c.arp(a, 8, 8, chords, 1, "0 1 2 4 2 1 3 5 0 2 4 2 1 3 5 3", 69, 1, 0.8f);
    c.put(ld, 0, 8,
          "A5 - C6 - E6 - D6 C6 | C6 - - - A5 - F5 - | G5 - C6 - E6 - G6 - | F6 - E6 - D6 - B5 - |"
          "C6 - - - E6 - A6 - | G6 - F6 - E6 - C6 - | E6 - D6 - C6 - G5 - | B5 - - - D6 - . .",
          2);
    c.put(ld, 8, 8,
          "E6 - - - - - - - | F6 - - - E6 - C6 - | G6 - - - - - E6 - | D6 - - - - - B5 - |"
          "C6 - E6 - A6 - G6 - | F6 - - - C6 - A5 - | G5 - C6 - E6 - D6 - | B5 - G5 - D6 - B5 -",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
