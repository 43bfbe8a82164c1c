// Band 2, second track: E Dorian at 116 BPM on a broken beat, a syncopated bass, a pulse lead
// with vibrato and a bell counter-line in the second half.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Builds a 16-bar song in layers that share one set of bar positions: drums first, then
// chord-driven parts, then the written lead. The pad, bass and bell all read the same chord
// string, so editing a chord moves the three together, while the lead is spelled note by note and
// has to be changed by hand. Eight chords at a bar each make two passes, one under each eight-bar
// lead phrase.
Song msc5() {
    Song s;
    s.name = "msc5";
    s.bpm = 116;
    s.bars = 16;
    s.master = 0.57f;
    s.delay_rows = 3, s.delay_feedback = 0.4f;
    Composer c(s);
    Instrument lead = kit::pulse_lead();
    lead.duty = 0.25f, lead.vibrato = 0.25f;
    Instrument bell = kit::bell();
    bell.gain = 0.12f;
    const int k = c.channel(kit::kick(), 33), sn = c.channel(kit::snare(), 54);
    const int h = c.channel(kit::hat()), p = c.channel(kit::pad());
    const int b = c.channel(kit::bass()), ld = c.channel(lead), bl = c.channel(bell);
    const char* chords = "Em7 A Em7 A Cmaj7 D Bm7 Em7";

    c.put(k, 0, 16, "x.....x...x.....|x.....x...x..x..");
    c.put(sn, 0, 7, "....x.......x.x.");
    c.put(sn, 7, 1, "....x..o....xoxx");
    c.put(sn, 8, 7, "....x.......x.x.");
    c.put(sn, 15, 1, "....x.o.x.oox.xx");
    c.put(h, 0, 16, "x.o.x.o.x.o.x.ox");
    c.pad(p, 0, 16, chords, 1, 52);
    c.bass(b, 0, 16, chords, 1, "r..r..r.5..r.7..", 28);
    // The bell waits for bar 8. Its notes fall on rows 0, 3, 6, 8, 11 and 13, gaps of 3, 3, 2, 3,
    // 2 and 3 that add up to the 16-row bar.
    c.arp(bl, 8, 8, chords, 1, "4 . . 3 . . 2 . 4 . . 3 . 2 . .", 64);
    c.put(
        ld, 0, 8,
        "B4 - E5 - G5 - F#5 E5 | F#5 - - - E5 - C#5 - | B4 - E5 - G5 - B5 - | A5 - - - F#5 - - - |"
        "G5 - E5 - G5 - B5 - | A5 - F#5 - D5 - F#5 - | D5 - F#5 - A5 - B5 - | G5 - - - E5 - . .",
        2);
    // At two rows a mark, "E6 - - D6" holds E6 for six rows and gives D6 two.
    c.put(ld, 8, 8,
          "E6 - - D6 B5 - - A5 | C#6 - - - A5 - E5 - | G5 - - F#5 E5 - - D5 | E5 - - - C#5 - E5 - |"
          "B5 - - - G5 - E5 - | F#5 - A5 - D6 - - - | D6 - B5 - F#5 - A5 - | B5 - - - - - . .",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
