// The composer's shorthand and the sequencer: what a pattern means, and a track that plays the
// same every time, with its loop length fixed by the tempo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/music/compose.h"
#include "assets/music/sequencer.h"

namespace velkoran::music {
namespace {

struct Played {
    int row;
    float midi, length, velocity;
    bool operator==(const Played&) const = default;
};

std::vector<Played> notes_of(const Song& s, int ch) {
    std::vector<Played> v;
    for (const Note& n : s.channels[static_cast<std::size_t>(ch)].notes)
        v.push_back({n.row, n.midi, n.length, n.velocity});
    return v;
}

TEST(Composer, PatternsReadNotesHoldsRestsHitsAndBarLines) {
    Song s;
    Composer c(s);
    const int lead = c.channel(Instrument{});
    const int drum = c.channel(Instrument{}, 36);
    // Eighths: a bar line glued to a note still splits the steps.
    c.put(lead, 0, 1, "E5 - |D5 . F#4 - - Bb3", 2, 12);
    c.put(drum, 1, 1, "x..o|............");
    EXPECT_EQ(notes_of(s, lead),
              (std::vector<Played>{{0, 88, 4, 1}, {4, 86, 2, 1}, {8, 78, 6, 1}, {14, 70, 2, 1}}));
    EXPECT_EQ(notes_of(s, drum), (std::vector<Played>{{16, 36, 1, 1}, {19, 36, 1, 0.45f}}));
    EXPECT_EQ(note_number("A4"), 69);
    EXPECT_EQ(note_number("C-1"), 0);
    EXPECT_EQ(note_number("H4"), -1);
    EXPECT_EQ(note_number("C"), -1);
}

TEST(Composer, ChordsDriveThePadTheBassAndTheArpeggio) {
    Song s;
    Composer c(s);
    const int pad = c.channel(Instrument{}), bass = c.channel(Instrument{});
    const int arp = c.channel(Instrument{});
    c.pad(pad, 0, 2, "Am7 F", 1, 57);
    c.bass(bass, 0, 2, "Am7 F", 1, "r - 5 . 7 . 8 .", 33, 2);
    c.arp(arp, 0, 1, "C", 1, "0 1 2 3", 60, 4);
    const auto p = notes_of(s, pad);
    ASSERT_EQ(p.size(), 7u);  // four notes of Am7, three of F
    EXPECT_EQ(p[0].midi, 57);
    EXPECT_EQ(p[3].midi, 67);
    EXPECT_EQ(p[4].row, 16);
    EXPECT_EQ(p[4].midi, 65);
    const auto b = notes_of(s, bass);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ((std::vector<float>{b[0].midi, b[1].midi, b[2].midi, b[3].midi}),
              (std::vector<float>{33, 40, 43, 45}));
    EXPECT_EQ(b[0].length, 4);
    EXPECT_EQ(b[4].midi, 41);  // F in the same octave from 33
    const auto a = notes_of(s, arp);
    EXPECT_EQ((std::vector<float>{a[0].midi, a[1].midi, a[2].midi, a[3].midi}),
              (std::vector<float>{60, 64, 67, 72}));
}

TEST(Sequencer, ATrackPlaysTheSameEveryTimeAndItsLoopIsSetByTheTempo) {
    for (std::string_view name : known_tracks()) {
        const Song& song = *find_song(name);
        EXPECT_GE(song.loop_samples(48000), 30 * 48000) << name;  // every loop at least 30 s
        EXPECT_EQ(song.loop_samples(48000),
                  std::llround(song.bars * 16 * 48000 * 60.0 / song.bpm / 4))
            << name;
    }
    const Song& song = *find_song("msc8");
    Sequencer a(song), b(song);
    std::vector<float> la(4800), ra(4800), lb(4800), rb(4800);
    // Block sizes do not change what is heard.
    a.render(la.data(), ra.data(), 4800);
    for (int at = 0, block = 7; at < 4800; at += block, block = block * 3 % 500 + 1)
        b.render(lb.data() + at, rb.data() + at, std::min(block, 4800 - at));
    EXPECT_EQ(la, lb);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(find_song("msc_nope"), nullptr);
}

}  // namespace
}  // namespace velkoran::music
