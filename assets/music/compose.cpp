/*
 * Turns short texts of notes, drum hits and chords into timed notes, appended to the Song the
 * Composer holds by reference. channel() comes first: the index it returns picks both the song's
 * channel and its drum pitch in later calls. put() reads note names and drum hits, while pad(),
 * bass() and arp() take pitches from a chord list cycled over the bars. Calls only append, so
 * several on one channel layer their notes. The kit functions return fresh Instruments that a
 * track can alter before handing them to channel().
 */
#include "assets/music/compose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velkoran::music {
namespace {

int pitch_class(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// The lowest pitch at or above `low` with this pitch class.
float at_or_above(int pc, float low) {
    // For pc 2 and low 40 this starts at 36 + 2 = 38, and one octave up gives 50.
    float m = std::floor(low / 12.0f) * 12.0f + static_cast<float>(pc);
    while (m < low) m += 12.0f;
    return m;
}

}  // namespace

float note_number(std::string_view name) {
    // Also turns away the one-character tokens "-" and ".", which put() then passes over as it
    // does rests.
    if (name.size() < 2) return -1.0f;
    int pc = pitch_class(name[0]);
    if (pc < 0) return -1.0f;
    std::size_t i = 1;
    if (name[i] == '#')
        pc += 1, ++i;
    else if (name[i] == 'b')
        pc -= 1, ++i;
    if (i >= name.size()) return -1.0f;
    int octave = 0;
    bool neg = false;
    if (name[i] == '-') neg = true, ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1.0f;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1.0f;
        octave = octave * 10 + (name[i] - '0');
    }
    if (neg) octave = -octave;
    // Octaves start at C: "F#3" gives (3 + 1) * 12 + 6 = 54. A flat C is not wrapped, so "Cb4" is
    // 59, just below C4 at 60.
    return static_cast<float>((octave + 1) * 12 + pc);
}

std::vector<std::string_view> Composer::tokens(std::string_view p) {
    std::vector<std::string_view> out;
    // One space anywhere switches to whole words. A lone "C4" is therefore read as the steps "C"
    // and "4", neither of them a note, while "C4 " is one.
    if (p.find(' ') == std::string_view::npos) {
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i] != '|') out.push_back(p.substr(i, 1));
        return out;
    }
    // Bar lines separate steps as spaces do, so "E5 - |D5" reads as three steps.
    auto gap = [](char c) { return c == ' ' || c == '|'; };
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && gap(p[i])) ++i;
        std::size_t j = i;
        while (j < p.size() && !gap(p[j])) ++j;
        if (j > i) out.push_back(p.substr(i, j - i));
        i = j;
    }
    return out;
}

std::vector<Composer::Chord> Composer::chords_of(std::string_view text) {
    std::vector<Chord> out;
    // Chord symbols are always separated by spaces, even a single one.
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j == i) break;
        std::string_view sym = text.substr(i, j - i);
        i = j;
        Chord c;
        c.root = pitch_class(sym[0]);
        std::size_t k = 1;
        if (k < sym.size() && sym[k] == '#')
            c.root += 1, ++k;
        else if (k < sym.size() && sym[k] == 'b')
            c.root += 11, ++k;
        // A flat adds 11 rather than taking 1 away, so the remainder cannot turn negative: "Bb" is
        // 11 + 11 = 22, then 10.
        c.root %= 12;
        const std::string_view q = sym.substr(k);
        // The order of the intervals matters, as bass() picks its third and seventh by position. A
        // quality not listed here plays as a major triad.
        if (q == "m")
            c.intervals = {0, 3, 7};
        else if (q == "7")
            c.intervals = {0, 4, 7, 10};
        else if (q == "maj7")
            c.intervals = {0, 4, 7, 11};
        else if (q == "m7")
            c.intervals = {0, 3, 7, 10};
        else if (q == "sus2")
            c.intervals = {0, 2, 7};
        else if (q == "sus4")
            c.intervals = {0, 5, 7};
        else if (q == "dim")
            c.intervals = {0, 3, 6};
        else if (q == "add9")
            c.intervals = {0, 4, 7, 14};
        else if (q == "m9")
            c.intervals = {0, 3, 7, 10, 14};
        else if (q == "5")
            c.intervals = {0, 7, 12};
        else
            c.intervals = {0, 4, 7};
        out.push_back(c);
    }
    return out;
}

// drum_note_ grows in step with song_.channels so that one index serves both; this needs a Song
// with no channels when the Composer starts.
int Composer::channel(const Instrument& inst, float drum_note) {
    song_.channels.push_back(Channel{inst, {}});
    drum_note_.push_back(drum_note);
    return static_cast<int>(song_.channels.size()) - 1;
}

// row counts from the start of the song. Notes may arrive in any order, since the Sequencer sorts
// its events by time.
void Composer::add(int ch, int row, float midi, float rows, float velocity) {
    song_.channels[static_cast<std::size_t>(ch)].notes.push_back(Note{row, midi, rows, velocity});
}

void Composer::put(int ch, int bar, int bars, std::string_view pattern, int step, int semis,
                   float velocity) {
    const auto steps = tokens(pattern);
    // Without steps, row would not advance and the loop below would not end; step must be above 0
    // for the same reason.
    if (steps.empty()) return;
    const int start = bar * kRowsPerBar, end = (bar + bars) * kRowsPerBar;
    int row = start;
    while (row < end) {
        for (std::size_t s = 0; s < steps.size() && row < end; ++s, row += step) {
            const std::string_view t = steps[s];
            float midi = -1.0f, vel = velocity;
            if (t == "x")
                midi = drum_note_[static_cast<std::size_t>(ch)];
            else if (t == "o")
                midi = drum_note_[static_cast<std::size_t>(ch)], vel *= 0.45f;
            else
                midi = note_number(t);
            // Rests, holds and unknown tokens take up their step but add no note. The test comes
            // before semis is added, so transposing cannot turn a rest into a note.
            if (midi < 0) continue;
            // Counts the note and the "-" steps behind it: "C4 - - ." at step 2 lasts 3 * 2 = 6
            // rows. A hold does not carry into the next repeat.
            int held = 1;
            while (s + held < steps.size() && steps[s + held] == "-") ++held;
            add(ch, row, midi + static_cast<float>(semis), static_cast<float>(held * step), vel);
        }
    }
}

void Composer::pad(int ch, int bar, int bars, std::string_view chords, int per, float low,
                   float velocity) {
    const auto cs = chords_of(chords);
    if (cs.empty()) return;
    for (int b = 0, n = 0; b < bars; b += per, ++n) {
        const Chord& c = cs[static_cast<std::size_t>(n) % cs.size()];
        // Only the root is placed from low; the other tones stack above it. "C" with low 50 gives
        // 60, 64 and 67.
        const float root = at_or_above(c.root, low);
        // The last chord is cut to the bars left: 7 bars at per 2 end with a chord of one bar.
        const float rows = static_cast<float>(std::min(per, bars - b) * kRowsPerBar);
        // Ending half a row early releases the chord before the next one starts.
        for (int iv : c.intervals)
            add(ch, (bar + b) * kRowsPerBar, root + static_cast<float>(iv), rows - 0.5f, velocity);
    }
}

void Composer::bass(int ch, int bar, int bars, std::string_view chords, int per,
                    std::string_view rhythm, float low, int step) {
    const auto cs = chords_of(chords);
    const auto steps = tokens(rhythm);
    if (cs.empty() || steps.empty()) return;
    for (int b = 0; b < bars; ++b) {
        const Chord& c = cs[static_cast<std::size_t>(b / per) % cs.size()];
        const float root = at_or_above(c.root, low);
        const int third = c.intervals.size() > 1 ? c.intervals[1] : 4;
        // A triad has no fourth interval, so its "7" falls back to a minor seventh, 10 semitones
        // up.
        const int seventh = c.intervals.size() > 3 ? c.intervals[3] : 10;
        const int bar_rows = kRowsPerBar;
        // Carries the place in the rhythm across bars. With 16 rows to a bar and step 2, a 12-step
        // rhythm begins the second bar at step 8 and the third at 16 % 12 = 4.
        const int first = (b * bar_rows / step) % static_cast<int>(steps.size());
        for (int r = 0, s = first; r < bar_rows; r += step, ++s) {
            const std::string_view t = steps[static_cast<std::size_t>(s) % steps.size()];
            float m = -1;
            if (t == "r")
                m = root;
            else if (t == "3")
                m = root + static_cast<float>(third);
            else if (t == "5")
                m = root + 7;
            else if (t == "7")
                m = root + static_cast<float>(seventh);
            else if (t == "8")
                m = root + 12;
            if (m < 0) continue;
            int held = 1;
            // Unlike in put(), a hold wraps round to the rhythm's start, but it stops at the bar
            // line, where the chord may change. A "-" that opens a bar is therefore silent.
            while (steps[static_cast<std::size_t>(s + held) % steps.size()] == "-" &&
                   r + held * step < bar_rows)
                ++held;
            add(ch, (bar + b) * kRowsPerBar + r, m, static_cast<float>(held * step), 1.0f);
        }
    }
}

void Composer::arp(int ch, int bar, int bars, std::string_view chords, int per,
                   std::string_view shape, float low, int step, float velocity) {
    const auto cs = chords_of(chords);
    const auto steps = tokens(shape);
    if (cs.empty() || steps.empty()) return;
    for (int b = 0; b < bars; ++b) {
        const Chord& c = cs[static_cast<std::size_t>(b / per) % cs.size()];
        std::vector<float> tones;
        for (int iv : c.intervals) tones.push_back(static_cast<float>((c.root + iv) % 12));
        // The digits index this ladder, the chord's pitch classes over four octaves in rising
        // order. For "Am" and low 57 it begins 57, 60, 64, 69, so "3" is the root an octave up.
        std::vector<float> ladder;
        for (int o = 0; o < 4; ++o)
            for (float pc : tones)
                ladder.push_back(at_or_above(static_cast<int>(pc), low) + 12.0f * o);
        std::sort(ladder.begin(), ladder.end());
        // A "5" chord holds its root twice (0 and 12), so without this two digits would play one
        // pitch. Exact comparison works because these are whole numbers.
        ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
        const int first = (b * kRowsPerBar / step) % static_cast<int>(steps.size());
        for (int r = 0, s = first; r < kRowsPerBar; r += step, ++s) {
            const std::string_view t = steps[static_cast<std::size_t>(s) % steps.size()];
            if (t.size() != 1 || !std::isdigit(static_cast<unsigned char>(t[0]))) continue;
            const std::size_t idx = static_cast<std::size_t>(t[0] - '0');
            if (idx >= ladder.size()) continue;
            int held = 1;
            while (steps[static_cast<std::size_t>(s + held) % steps.size()] == "-" &&
                   r + held * step < kRowsPerBar)
                ++held;
            add(ch, (bar + b) * kRowsPerBar + r, ladder[idx], static_cast<float>(held * step),
                velocity);
        }
    }
}

namespace kit {

// The kick flag restarts the ducking that dips channels with duck set. The pitch starts 30
// semitones high and falls back, and zero sustain lets the voice end by itself.
Instrument kick() {
    Instrument k;
    k.wave = Wave::Sine;
    k.attack = 0.001f, k.decay = 0.28f, k.sustain = 0.0f, k.release = 0.05f;
    k.cutoff = 20000.0f;
    k.pitch_drop = 30.0f, k.pitch_time = 0.03f;
    k.noise = 0.25f, k.noise_hp = 3000.0f, k.noise_decay = 0.004f;
    k.gain = 0.85f;
    k.kick = true;
    return k;
}

Instrument snare() {
    Instrument s;
    s.wave = Wave::Triangle, s.wave2 = Wave::Triangle, s.mix2 = 0.6f, s.semi2 = 10;
    s.tone = 0.8f;
    s.attack = 0.001f, s.decay = 0.14f, s.sustain = 0.0f, s.release = 0.05f;
    s.cutoff = 20000.0f;
    s.pitch_drop = 4.0f, s.pitch_time = 0.03f;
    s.noise = 1.0f, s.noise_hp = 1800.0f, s.noise_decay = 0.25f;
    s.gain = 0.4f;
    s.reverb_send = 0.3f;
    s.voices = 2;
    return s;
}

// tone at 0 mutes the first oscillator. noise_decay is far longer than decay, so the amplitude
// envelope sets the length. open_hat() and shaker() start from this, so changes here reach them
// too.
Instrument hat() {
    Instrument h;
    h.tone = 0.0f;
    h.attack = 0.0008f, h.decay = 0.035f, h.sustain = 0.0f, h.release = 0.02f;
    h.noise = 1.0f, h.noise_hp = 7500.0f, h.noise_decay = 1.0f;
    h.gain = 0.16f;
    h.pan = 0.25f;
    return h;
}

Instrument open_hat() {
    Instrument h = hat();
    h.decay = 0.22f;
    h.gain = 0.1f;
    h.pan = -0.2f;
    return h;
}

Instrument shaker() {
    Instrument h = hat();
    h.attack = 0.006f, h.decay = 0.05f;
    h.noise_hp = 5000.0f;
    h.gain = 0.07f;
    h.reverb_send = 0.2f;
    return h;
}

// Key tracking aside, the filter opens at 320 * 2^2.6, about 1940 Hz, and closes towards 320. With
// duck 0.5, a kick pulls the level down to 1 - 0.5 * 0.5, three quarters.
Instrument bass() {
    Instrument b;
    b.wave = Wave::Saw, b.wave2 = Wave::Square, b.mix2 = 0.5f, b.semi2 = -12;
    b.attack = 0.003f, b.decay = 0.25f, b.sustain = 0.55f, b.release = 0.05f;
    b.cutoff = 320.0f, b.env_oct = 2.6f, b.filter_decay = 0.12f, b.resonance = 0.25f;
    b.gain = 0.4f;
    b.duck = 0.5f;
    return b;
}

Instrument sub_bass() {
    Instrument b;
    b.wave = Wave::Sine, b.wave2 = Wave::Triangle, b.mix2 = 0.25f, b.semi2 = 12;
    b.attack = 0.01f, b.decay = 0.6f, b.sustain = 0.7f, b.release = 0.25f;
    b.cutoff = 900.0f;
    b.gain = 0.45f;
    b.duck = 0.3f;
    return b;
}

// Two equally loud saws 28 cents apart beat against each other over a sine an octave lower. Glide
// acts only between overlapping notes on a channel with one voice.
Instrument reese() {
    Instrument b;
    b.wave = Wave::Saw, b.wave2 = Wave::Saw, b.mix2 = 1.0f, b.detune = 28.0f;
    b.sub = 0.6f;
    b.attack = 0.004f, b.decay = 0.4f, b.sustain = 0.75f, b.release = 0.06f;
    b.cutoff = 420.0f, b.env_oct = 1.4f, b.filter_decay = 0.25f, b.resonance = 0.3f;
    b.drive = 0.35f;
    b.glide = 0.05f;
    b.gain = 0.32f;
    b.duck = 0.5f;
    return b;
}

Instrument acid() {
    Instrument b;
    b.wave = Wave::Saw;
    b.sub = 0.4f;
    b.attack = 0.002f, b.decay = 0.18f, b.sustain = 0.3f, b.release = 0.04f;
    b.cutoff = 260.0f, b.env_oct = 3.4f, b.filter_decay = 0.09f, b.resonance = 0.72f;
    b.drive = 0.3f;
    b.glide = 0.03f;
    b.gain = 0.36f;
    b.duck = 0.4f;
    return b;
}

// Eight voices leave room for a five-note chord while tones of the one before still fade;
// successive notes alternate between left and right.
Instrument pad() {
    Instrument p;
    p.wave = Wave::Saw, p.wave2 = Wave::Saw, p.mix2 = 0.8f, p.detune = 11.0f;
    p.attack = 0.45f, p.decay = 1.2f, p.sustain = 0.75f, p.release = 0.9f;
    p.cutoff = 1100.0f, p.resonance = 0.1f;
    p.gain = 0.085f;
    p.spread = 0.5f;
    p.reverb_send = 0.5f;
    p.duck = 0.35f;
    p.voices = 8;
    return p;
}

Instrument pluck() {
    Instrument p;
    p.wave = Wave::Square, p.duty = 0.3f, p.wave2 = Wave::Triangle, p.mix2 = 0.6f;
    p.attack = 0.002f, p.decay = 0.16f, p.sustain = 0.0f, p.release = 0.08f;
    p.cutoff = 1400.0f, p.env_oct = 1.8f, p.filter_decay = 0.1f;
    p.gain = 0.16f;
    p.pan = 0.3f;
    p.delay_send = 0.45f, p.reverb_send = 0.2f;
    p.voices = 3;
    return p;
}

// Vibrato waits 0.25 s, then grows over 0.3 s to 0.18 semitones, so short notes stay straight.
// saw_lead() inherits this, the envelope and the glide.
Instrument pulse_lead() {
    Instrument l;
    l.wave = Wave::Square, l.duty = 0.35f, l.wave2 = Wave::Saw, l.mix2 = 0.3f, l.detune = 7.0f;
    l.attack = 0.008f, l.decay = 0.3f, l.sustain = 0.7f, l.release = 0.12f;
    l.cutoff = 2600.0f, l.env_oct = 1.0f, l.filter_decay = 0.25f, l.resonance = 0.15f;
    l.vibrato = 0.18f, l.vibrato_hz = 5.5f, l.vibrato_delay = 0.25f;
    l.glide = 0.025f;
    l.gain = 0.17f;
    l.pan = -0.1f;
    l.delay_send = 0.25f, l.reverb_send = 0.25f;
    return l;
}

Instrument saw_lead() {
    Instrument l = pulse_lead();
    l.wave = Wave::Saw, l.wave2 = Wave::Saw, l.mix2 = 0.7f, l.detune = 9.0f;
    l.cutoff = 3200.0f;
    l.gain = 0.14f;
    return l;
}

// The second sine lies 17.58 semitones up, about 2.76 times the frequency. That is no whole
// multiple, which gives the metallic ring.
Instrument bell() {
    Instrument b;
    b.wave = Wave::Sine, b.wave2 = Wave::Sine, b.mix2 = 0.35f, b.semi2 = 17, b.detune = 58.0f;
    b.attack = 0.002f, b.decay = 0.5f, b.sustain = 0.0f, b.release = 0.4f;
    b.cutoff = 8000.0f;
    b.gain = 0.22f;
    b.pan = 0.15f;
    b.delay_send = 0.35f, b.reverb_send = 0.35f;
    b.voices = 3;
    return b;
}

// The three voices let notes overlap, but they also rule out glide, which needs a channel with one
// voice.
Instrument supersaw() {
    Instrument s;
    s.wave = Wave::Saw, s.wave2 = Wave::Saw, s.mix2 = 0.9f, s.detune = 17.0f;
    s.sub = 0.2f;
    s.attack = 0.01f, s.decay = 0.35f, s.sustain = 0.65f, s.release = 0.15f;
    s.cutoff = 3800.0f, s.env_oct = 0.6f, s.filter_decay = 0.2f;
    s.drive = 0.15f;
    s.gain = 0.12f;
    s.delay_send = 0.2f, s.reverb_send = 0.3f;
    s.voices = 3;
    s.spread = 0.25f;
    return s;
}

}  // namespace kit
}  // namespace velkoran::music
