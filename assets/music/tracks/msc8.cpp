// Band 3, second track: F# harmonic minor at 144 BPM, four-on-the-floor with sixteenth hats,
// a rolling eighth bass, a pulse lead that leans on the raised seventh; break and build at the end.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Lays out 24 bars in three stretches: the full groove in bars 0-15, a break in 16-19 and a build
// in 20-23. The pad runs through all of them, and the other channels are written section by
// section, so a part is silent wherever no call covers its bars. Four chords at a bar each pass
// six times, and every section starts at a multiple of four, on F#m.
Song msc8() {
    Song s;
    s.name = "msc8";
    s.bpm = 144;
    s.bars = 24;
    s.master = 0.54f;
    s.delay_rows = 2, s.delay_feedback = 0.3f;
    Composer c(s);
    Instrument lead = kit::pulse_lead();
    lead.duty = 0.5f, lead.cutoff = 3400.0f, lead.gain = 0.15f;
    Instrument clap = kit::snare();
    clap.tone = 0.2f, clap.noise_hp = 1400.0f;
    Instrument pad = kit::pad();
    pad.cutoff = 1400.0f, pad.gain = 0.07f;
    const int k = c.channel(kit::kick(), 34), sn = c.channel(clap, 60);
    const int h = c.channel(kit::hat()), oh = c.channel(kit::open_hat());
    const int p = c.channel(pad), b = c.channel(kit::bass()), ld = c.channel(lead);
    const int a = c.channel(kit::pluck());
    const char* chords = "F#m D E C#";

    c.put(k, 0, 16, "x...x...x...x...");
    c.put(sn, 0, 15, "....x.......x...");
    c.put(sn, 15, 1, "....x.......xxxx");
    c.put(h, 0, 16, "xoxoxoxoxoxoxoxx");
    c.put(oh, 0, 16, "..x...x...x...x.");
    c.pad(p, 0, 24, chords, 1, 54);
    c.bass(b, 0, 16, chords, 1, "r r 8 r r r 8 r", 30, 2);
    c.arp(a, 8, 8, chords, 1, "0 1 2 3 4 5 4 3", 66, 2, 0.8f);
    // In the break the kick, snare, bass and lead have no calls, which leaves the pad, these
    // eighth-note hats and a thinner arpeggio.
    c.put(h, 16, 4, "x.x.x.x.x.x.x.x.");
    c.arp(a, 16, 4, chords, 1, "0 . 2 . 4 . 2 . 3 . 5 . 4 . 2 .", 66, 1, 0.7f);
    c.put(k, 20, 4, "x...x...x...x...");
    // The roll doubles with each bar: 2, 4, 8, then 16 hits over bars 20-23.
    c.put(sn, 20, 2, "x.......x.......|x...x...x...x...");
    // Arguments go by position, so the 1 and 0 have to be written out to reach the 0.7f.
    c.put(sn, 22, 2, "x.x.x.x.x.x.x.x.|xxxxxxxxxxxxxxxx", 1, 0, 0.7f);
    c.bass(b, 20, 4, chords, 1, "r . r . r . r .", 30, 2);
    // The F naturals are E sharp under another name, the third of the C# chord that closes each
    // group of four bars.
    const char* a_part =
        "C#6 - A5 - F#5 - A5 C#6 | D6 - - - C#6 - A5 - | B5 - G#5 - E5 - G#5 B5 | G#5 - F5 - C#5 - "
        "- - |"
        "F#5 - A5 - C#6 - F#6 - | E6 - D6 - A5 - F#5 - | G#5 - B5 - E6 - D6 - | C#6 - - - F5 - G#5 "
        "-";
    c.put(ld, 0, 8, a_part, 2);
    c.put(ld, 8, 8,
          "A5 - - - - - C#6 - | F#6 - - - D6 - A5 - | G#5 - - - - - B5 - | F5 - - - G#5 - C#6 - |"
          "F#6 - - - E6 - C#6 - | D6 - - - A5 - F#5 - | E5 - G#5 - B5 - E6 - | F6 - - - - - . .",
          2);
    c.put(ld, 20, 4,
          "F#5 - - - - - - - | A5 - - - - - - - | B5 - - - G#5 - E5 - | F5 - G#5 - C#6 - F6 -", 2);
    return s;
}

}  // namespace velkoran::music::tracks
