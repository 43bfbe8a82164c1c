// Band 4, third track: D minor at 154 BPM, a hard four-on-the-floor with sixteenth hats, a
// squelching acid bass that slides and a saw lead; the last eight bars strip back and rebuild.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

Song msc12() {
    Song s;
    s.name = "msc12";
    s.bpm = 154;
    // The bar numbers below are fixed to this length: the full beat fills 0 to 15, and the last
    // eight bars split into a thin half and a build, four bars each.
    s.bars = 24;
    s.master = 0.51f;
    s.delay_rows = 3, s.delay_feedback = 0.4f;
    Composer c(s);
    Instrument kick = kit::kick();
    kick.drive = 0.4f, kick.decay = 0.22f;
    Instrument lead = kit::saw_lead();
    lead.drive = 0.25f, lead.gain = 0.13f;
    Instrument clap = kit::snare();
    clap.tone = 0.25f, clap.noise_hp = 1500.0f;
    const int k = c.channel(kick, 33), sn = c.channel(clap, 60);
    const int h = c.channel(kit::hat()), oh = c.channel(kit::open_hat());
    const int p = c.channel(kit::pad()), b = c.channel(kit::acid()), ld = c.channel(lead);
    const char* chords = "Dm Bb Gm A";

    c.put(k, 0, 16, "x...x...x...x...");
    // Stops at bar 14 because the fill also hits rows 4 and 12, which would otherwise be struck
    // twice in bar 15.
    c.put(sn, 0, 15, "....x.......x...");
    c.put(sn, 15, 1, "....x...x.x.xxxx");
    // The o marks sit on rows 2, 6, 10 and 14, the same rows the open hat plays through bar 15.
    c.put(h, 0, 24, "xxoxxxoxxxoxxxox");
    c.put(oh, 0, 16, "..x...x...x...x.");
    c.pad(p, 0, 24, chords, 1, 53);
    c.bass(b, 0, 16, chords, 1, "r r 8 - r 5 r 8 r - 8 r 5 - 8 r", 26);
    // Kick, snare, open hat and lead are all silent for these four bars, so the bass notes on rows
    // 0, 4, 8 and 12 keep the beat.
    c.bass(b, 16, 4, chords, 1, "r . . . r . . . r . . . r . r .", 26);
    c.put(k, 20, 4, "x...x...x...x...");
    c.put(sn, 20, 2, "x.......x.......|x...x...x...x...");
    c.put(sn, 22, 2, "x.x.x.x.x.x.x.x.|xxxxxxxxxxxxxxxx", 1, 0, 0.7f);
    c.bass(b, 20, 4, chords, 1, "r r 8 r r r 8 r r r 8 r r 5 8 r", 26);
    // Adjacent literals join, so the lone dash on its own line is the eighth mark of bar 3, not a
    // bar of its own.
    c.put(ld, 0, 8,
          "A5 - - F5 D5 - F5 A5 | Bb5 - - - F5 - D5 - | G5 - Bb5 - D6 - C6 Bb5 | C#6 - - - E6 - A5 "
          "- |"
          "D6 - - C6 A5 - F5 - | F6 - - - D6 - Bb5 - | G6 - F6 - D6 - Bb5 - | A5 - - - C#6 - E6 -",
          2);
    c.put(ld, 8, 8,
          "F6 - - - E6 - D6 - | D6 - - - F6 - Bb6 - | G6 - - - D6 - Bb5 - | A5 - C#6 - E6 - G6 - |"
          "F6 - E6 - D6 - A5 - | Bb5 - D6 - F6 - - - | G6 - Bb6 - A6 - G6 - | E6 - - - C#6 - . .",
          2);
    // The last bar spells A major with A6, C#6 and E6, which leads back into the D minor of bar 0
    // when the loop comes round.
    c.put(ld, 20, 4,
          "D6 - - - - - - - | F6 - - - - - - - | G6 - - - Bb6 - - - | A6 - - - C#6 - E6 -", 2);
    return s;
}

}  // namespace velkoran::music::tracks
