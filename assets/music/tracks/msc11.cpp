// Band 4, second track: A harmonic minor at 170 BPM, drum and bass with a rolling sixteenth
// bass, a driven supersaw lead and stabbing chords on i-VI-iv-V.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

Song msc11() {
    Song s;
    s.name = "msc11";
    s.bpm = 170;
    // The sections below use absolute bar numbers: groove in 0 to 15, breakdown in 16 to 19, build
    // in 20 to 23. None follows from this value, so a change here means moving them too. 24 bars
    // are 96 beats, about 33.9 seconds at 170 BPM.
    s.bars = 24;
    s.master = 0.56f;
    s.delay_rows = 3, s.delay_feedback = 0.3f;
    Composer c(s);
    Instrument bass = kit::bass();
    bass.drive = 0.4f, bass.decay = 0.12f, bass.sustain = 0.4f, bass.cutoff = 450.0f;
    Instrument lead = kit::supersaw();
    lead.drive = 0.3f, lead.cutoff = 4500.0f;
    Instrument stab = kit::pad();
    // With no sustain level the chord dies away by its decay even while the note is still held.
    stab.attack = 0.004f, stab.decay = 0.18f, stab.sustain = 0.0f, stab.release = 0.1f;
    stab.cutoff = 2200.0f, stab.gain = 0.09f, stab.delay_send = 0.3f;
    const int k = c.channel(kit::kick(), 34), sn = c.channel(kit::snare(), 57);
    const int h = c.channel(kit::hat()), oh = c.channel(kit::open_hat());
    const int st = c.channel(stab), b = c.channel(bass), ld = c.channel(lead);
    const int p = c.channel(kit::pad());
    // The lead is written against these chords: its G#6, E6 and B5 in bar 3 spell E major, so a
    // change here needs the melody checked.
    const char* chords = "Am F Dm E";

    c.put(k, 0, 16, "x.........x.....|x.........x.x...");
    // Fifteen bars cut the two-bar pattern off halfway through its last turn, leaving bar 15 free
    // for the fill.
    c.put(sn, 0, 15, "....x.......x...|....x..o....x.o.");
    c.put(sn, 15, 1, "....x...x.xxxxxx");
    c.put(h, 0, 16, "xoxoxoxoxoxoxoxx");
    c.put(oh, 8, 8, "..x...x...x...x.");
    // Each pass puts one index on the same rows, 0, 3, 6, 10 and 13, so the three stack into a
    // chord. The channel must have at least three voices, as a mono one would cut all but one
    // note.
    for (int tone = 0; tone < 3; ++tone) {
        const char* shape[3] = {"0 . . 0 . . 0 . . . 0 . . 0 . .",
                                "1 . . 1 . . 1 . . . 1 . . 1 . .",
                                "2 . . 2 . . 2 . . . 2 . . 2 . ."};
        c.arp(st, 0, 16, chords, 1, shape[tone], 57);
    }
    c.bass(b, 0, 16, chords, 1, "rr8r5r8rrr8r5r87", 33);
    c.pad(p, 16, 8, chords, 1, 57);
    c.put(h, 16, 4, "x...x...x...x...");
    c.bass(b, 16, 4, chords, 1, "r - - - - - - - - - - - - - - -", 33);
    c.put(k, 20, 4, "x...x...x...x...");
    // The hits double bar by bar from 20 to 23: 2, 4, 8, then 16.
    c.put(sn, 20, 2, "x.......x.......|x...x...x...x...");
    c.put(sn, 22, 2, "x.x.x.x.x.x.x.x.|xxxxxxxxxxxxxxxx", 1, 0, 0.7f);
    c.bass(b, 20, 4, chords, 1, "r.r.r.r.r.r.r.r.", 33);
    // Eight marks a bar at a step of 2 fill the sixteen rows, so the D6 ending bar 0 falls on row
    // 14.
    c.put(ld, 0, 8,
          "A5 - C6 - E6 - - D6 | C6 - - - A5 - F5 - | D6 - F6 - A6 - G6 F6 | G#6 - - - E6 - B5 - |"
          "C6 - B5 - A5 - E5 - | F5 - A5 - C6 - - - | D6 - C6 - B5 - A5 - | G#5 - B5 - E6 - D6 - ",
          2);
    c.put(ld, 8, 8,
          "E6 - - - A6 - - - | F6 - - - C6 - - - | D6 - F6 - A6 - - - | B6 - - - G#6 - E6 - |"
          "A6 - G#6 - E6 - C6 - | F6 - E6 - C6 - A5 - | D6 - - - F6 - A6 - | G#6 - - - - - . .",
          2);
    c.put(ld, 20, 4,
          "E6 - - - - - - - | F6 - - - - - - - | A6 - - - F6 - D6 - | E6 - B5 - G#6 - E6 -", 2);
    return s;
}

}  // namespace velkoran::music::tracks
