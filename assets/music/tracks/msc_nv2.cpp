// Band 1, second track: D Dorian at 96 BPM with a lazy shuffle, a funky sixteenth bass and a
// bell melody over warm seventh chords.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Sets up a 16-bar song whose eight chords, a bar each, pass twice, once under each half of the
// bell melody. The pad and bass are built from the chord string, and the melody is written out to
// fit it, so a changed chord needs the matching melody bar checked. Both adjusted instruments are
// finished before being handed to their channels.
Song msc_nv2() {
    Song s;
    s.name = "msc_nv2";
    s.bpm = 96;
    s.swing = 0.3;
    s.bars = 16;
    s.master = 0.56f;
    s.delay_rows = 4, s.delay_feedback = 0.3f;
    Composer c(s);
    Instrument pad = kit::pad();
    pad.wave = Wave::Triangle, pad.wave2 = Wave::Square, pad.duty = 0.4f, pad.cutoff = 1600.0f;
    pad.gain = 0.11f, pad.attack = 0.08f;
    Instrument bass = kit::bass();
    bass.wave2 = Wave::Triangle, bass.cutoff = 420.0f, bass.env_oct = 2.0f;
    const int k = c.channel(kit::kick(), 33), sn = c.channel(kit::snare(), 56);
    const int h = c.channel(kit::hat()), p = c.channel(pad);
    const int b = c.channel(bass), ld = c.channel(kit::bell());
    const char* chords = "Dm7 G Dm7 G Bbmaj7 C Dm7 Am7";

    c.put(k, 0, 16, "x.....x...x.....|x.....x...x...x.");
    // The fills sit in bars 7 and 15, the last bar of each chord pass, so they lead into the
    // return of Dm7 or the end.
    c.put(sn, 0, 7, "....x..o....x..o");
    c.put(sn, 7, 1, "....x..o....x.oo");
    c.put(sn, 8, 7, "....x..o....x..o");
    c.put(sn, 15, 1, "....x..o..o.xooo");
    c.put(h, 0, 16, "x.x.x.x.x.x.x.xo");
    c.pad(p, 0, 16, chords, 1, 53);
    // Without spaces each character is still one row: notes on 0, 3, 6, 8, 10, 12 and 14.
    c.bass(b, 0, 16, chords, 1, "r..r..5.r.7.8.5.", 26);
    c.put(ld, 0, 8,
          "A5 - F5 - D5 - F5 G5 | A5 - - - B5 - G5 - | C6 - A5 - F5 - A5 - | B5 - G5 - D5 - - - |"
          "D6 - C6 - A5 - F5 - | E5 - G5 - C6 - - - | A5 - G5 - F5 - E5 - | E5 - - - C5 - . .",
          2);
    // Long-short pairs of six and two rows open this half, and the last bar ends on C5 with no
    // rest.
    c.put(ld, 8, 8,
          "D6 - - C6 A5 - - G5 | B5 - - - G5 - D6 - | F6 - - E6 D6 - - C6 | B5 - - - - - D6 - |"
          "D6 - C6 - A5 - C6 - | G5 - - - E5 - G5 - | F5 - E5 - D5 - C5 - | E5 - - - A4 - C5 -",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
