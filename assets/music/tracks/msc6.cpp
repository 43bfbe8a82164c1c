// Band 2, third track: F minor at 125 BPM with a swung sixteenth shuffle, an octave-bouncing
// bass, a bell arpeggio running through the delay and a saw lead.
#include "assets/music/compose.h"
#include "assets/music/tracks/tracks.h"

namespace velkoran::music::tracks {

// Writes a 16-bar loop of four one-bar chords, with the bell figure running from start to end and
// the lead coming and going above it. The bell and pad are adjusted local copies of the kit
// instruments, so the changes stay in this track. The lead plays bars 0-7, leaves 8-11 to the
// other parts and returns for the last four.
Song msc6() {
    Song s;
    s.name = "msc6";
    s.bpm = 125;
    s.swing = 0.35;
    s.bars = 16;
    s.master = 0.54f;
    s.delay_rows = 3, s.delay_feedback = 0.4f;
    Composer c(s);
    Instrument bell = kit::bell();
    bell.gain = 0.13f, bell.decay = 0.25f;
    Instrument pad = kit::pad();
    pad.cutoff = 800.0f;
    const int k = c.channel(kit::kick(), 32), sn = c.channel(kit::snare(), 58);
    const int h = c.channel(kit::hat()), p = c.channel(pad);
    const int b = c.channel(kit::bass()), bl = c.channel(bell), ld = c.channel(kit::saw_lead());
    const char* chords = "Fm Db Ab Eb";

    c.put(k, 0, 16, "x...x...x...x...|x...x...x...x.x.");
    c.put(sn, 0, 7, "....x.......x...");
    c.put(sn, 7, 1, "....x.......x.oo");
    c.put(sn, 8, 7, "....x.......x...");
    c.put(sn, 15, 1, "....x...o.o.xxxx");
    c.put(h, 0, 16, "x.xox.xox.xox.xx");
    c.pad(p, 0, 16, chords, 1, 53);
    c.bass(b, 0, 16, chords, 1, "r.8.r.8.r.8.r.85", 29);
    c.arp(bl, 0, 16, chords, 1, "0 2 1 3 2 4 3 5", 65, 2, 0.9f);
    // Adjacent literals join into one string, even in mid-bar, so the space closing a broken line
    // is needed: without it "-" and "Eb5" would run into one mark.
    c.put(ld, 0, 8,
          "C6 - Ab5 - F5 - Ab5 C6 | Db6 - - - C6 - Ab5 - | Eb6 - C6 - Ab5 - C6 - | Bb5 - - - G5 - "
          "Eb5 - |"
          "F5 - Ab5 - C6 - F6 - | Eb6 - Db6 - C6 - Ab5 - | C6 - Eb6 - Ab6 - G6 - | G6 - F6 - Eb6 - "
          "- - ",
          2);
    // Bar 12 is a multiple of four, so this phrase starts on Fm, the first chord of the cycle.
    c.put(ld, 12, 4,
          "F6 - - - Eb6 - C6 - | Db6 - - - F6 - Ab6 - | G6 - - - Eb6 - C6 - | Bb5 - - - G5 - . .",
          2);
    return s;
}

}  // namespace velkoran::music::tracks
