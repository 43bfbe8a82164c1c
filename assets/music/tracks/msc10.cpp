// Band 4, first track: E Phrygian at 160 BPM, a two-step drum and bass beat, a reese bass that
// slides between roots and a pulse lead on the dark flat second; a breakdown, then the drop.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

Song msc10() {
    Song s;
    s.name = "msc10";
    s.bpm = 160;
    s.bars = 32;
    s.master = 0.58f;
    s.delay_rows = 3, s.delay_feedback = 0.35f;
    Composer c(s);
    Instrument lead = kit::pulse_lead();
    lead.duty = 0.3f, lead.drive = 0.2f, lead.gain = 0.15f;
    Instrument ride = kit::open_hat();
    ride.noise_hp = 5500.0f, ride.decay = 0.3f, ride.gain = 0.06f;
    const int k = c.channel(kit::kick(), 33), sn = c.channel(kit::snare(), 56);
    const int h = c.channel(kit::hat()), rd = c.channel(ride);
    const int p = c.channel(kit::pad()), b = c.channel(kit::reese());
    const int a = c.channel(kit::pluck()), ld = c.channel(lead);
    const char* chords = "Em F G F";

    for (int bar : {0, 24}) {
        c.put(k, bar, 8, "x.........x.....|x.........x..x..");
        c.put(sn, bar, 7, "....x.......x...|....x..o....x..o");
        c.put(sn, bar + 7, 1, "....x.......xoxx");
        c.put(h, bar, 8, "x.xox.xox.xox.xx");
        c.put(rd, bar, 8, "x...x...x...x...");
        c.bass(b, bar, 8, chords, 1, "r - - - - - r - . . 8 - r - - -", 28);
    }
    c.put(k, 8, 8, "x.........x.....|x.........x..x..");
    c.put(sn, 8, 7, "....x.......x...|....x..o....x..o");
    c.put(sn, 15, 1, "....x...x.x.xxxx");
    c.put(h, 8, 8, "xoxoxoxoxoxoxoxo");
    c.bass(b, 8, 8, chords, 1, "r - - r - - r - r - - 8 - - 5 -", 28);
    // The breakdown: pad, arpeggio and a ride; the build brings the snare back.
    c.put(rd, 16, 8, "x.x.x.x.x.x.x.x.");
    c.bass(b, 16, 6, chords, 1, "r - - - - - - - - - - - - - - -", 28);
    c.put(sn, 22, 2, "x...x...x...x...|x.x.x.x.xxxxxxxx", 1, 0, 0.7f);
    c.pad(p, 0, 32, chords, 1, 52);
    c.arp(a, 8, 16, chords, 1, "0 1 2 1 3 2 4 3", 64, 2, 0.8f);
    const char* a_part =
        "B5 - - - C6 - B5 - | A5 - - - - - F5 - | G5 - B5 - D6 - C6 - | A5 - - - F5 - E5 - |"
        "E6 - - - F6 - E6 - | D6 - - - C6 - A5 - | B5 - D6 - G6 - F6 - | E6 - - - - - . .";
    c.put(ld, 0, 8, a_part, 2);
    c.put(ld, 8, 8,
          "G6 - F6 - E6 - B5 - | C6 - - - A5 - F5 - | D6 - - - B5 - G5 - | A5 - C6 - F6 - E6 - |"
          "E6 - - - B5 - E6 - | F6 - - - E6 - C6 - | D6 - - - G6 - F6 - | E6 - - - - - . .",
          2);
    c.put(ld, 24, 8, a_part, 2, 12, 0.8f);
    return s;
}

}  // namespace velkoran::music::tracks
