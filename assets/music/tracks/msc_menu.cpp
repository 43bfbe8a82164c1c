// The menu: calm and wide, D Lydian at 80 BPM. Soft pads, a plucked arpeggio through the
// delay, a bell melody that answers itself, a sub bass in whole notes and a brushed pulse.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

Song msc_menu() {
    Song s;
    s.name = "msc_menu";
    s.bpm = 80;
    s.bars = 16;
    s.master = 0.54f;
    s.delay_rows = 3, s.delay_feedback = 0.45f, s.delay_gain = 0.45f;
    s.reverb_size = 0.9f, s.reverb_gain = 0.7f;
    Composer c(s);

    Instrument kick = kit::kick();
    kick.gain = 0.35f, kick.noise = 0.0f, kick.decay = 0.4f;
    Instrument shaker = kit::shaker();
    Instrument pad = kit::pad();
    pad.cutoff = 900.0f, pad.attack = 1.2f, pad.release = 1.6f, pad.gain = 0.1f;
    Instrument arp = kit::pluck();
    arp.wave = Wave::Triangle, arp.mix2 = 0.0f, arp.cutoff = 1800.0f, arp.gain = 0.14f;
    arp.decay = 0.3f;
    Instrument bell = kit::bell();
    bell.gain = 0.16f;
    Instrument sub = kit::sub_bass();
    sub.gain = 0.3f, sub.attack = 0.3f, sub.release = 0.6f;

    const int k = c.channel(kick, 31), sh = c.channel(shaker), p = c.channel(pad);
    const int a = c.channel(arp), b = c.channel(bell), bs = c.channel(sub);
    const char* chords = "Dmaj7 E Bm7 A";

    c.put(k, 0, 16, "x...............|........x.......", 1, 0, 0.8f);
    c.put(sh, 2, 14, "..x...x...x...x.|..x...x...x.o.x.");
    c.pad(p, 0, 16, chords, 2, 50);
    c.arp(a, 0, 16, chords, 2, "0 1 2 3 4 3 2 1", 62, 2, 0.9f);
    c.bass(bs, 0, 16, chords, 2, "r - - - - - - - 5 - - - r - - -", 38);

    // The melody, an eighth a step: a question over bars 1-8, its answer over 9-16.
    c.put(b, 0, 8,
          "F#5 - A5 - C#6 - - - | B5 - A5 - F#5 - - - | G#5 - - - B5 - E6 - | D6 - - - B5 - - - |"
          "D6 - C#6 - B5 - F#5 - | A5 - - - - - . . | E5 - F#5 - A5 - B5 - | C#6 - - - - - . .",
          2);
    c.put(b, 8, 8,
          "A5 - - - F#5 - A5 - | D6 - - - C#6 - A5 - | B5 - G#5 - E5 - B5 - | G#5 - - - - - . . |"
          "F#5 - D6 - - - B5 - | C#6 - D6 - F#6 - - - | E6 - - - C#6 - A5 - | E5 - - - - - . .",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
