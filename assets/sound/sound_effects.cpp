// The game's sound effects, each a short recipe on the synth toolkit. Seeds are fixed so every
// run of the game hears the same noise.
#include <array>
#include <cmath>
#include <utility>

#include "assets/sound/sound.h"
#include "assets/sound/synth.h"

namespace velkoran {
namespace {

using namespace synth;

// The ship is hit: a falling sine thud, a grainy square under it and a closing noise burst,
// driven hard so it crunches.
SoundData impacto() {
    Osc body(Wave::Sine), grit(Wave::Square);
    OnePole grit_lp(900.0), burst_lp, crunch_lp(2200.0);
    Noise burst_src(0x1a2b3c4du), crunch_src(0x5eed1234u);
    Buffer b = render(0.45, [&](double t) {
        const double hz = glide(t, 0.32, 150.0, 42.0);
        const float thud = body.next(hz) * perc(t, 0.002, 0.12);
        const float g = grit_lp.lowpass(grit.next(hz * 1.5f)) * perc(t, 0.001, 0.06);
        burst_lp.set_cutoff(glide(t, 0.25, 5000.0, 250.0));
        const float burst = burst_lp.lowpass(burst_src.white()) * perc(t, 0.001, 0.045);
        const float crunch = crunch_lp.lowpass(crunch_src.stepped(glide(t, 0.3, 3000.0, 500.0))) *
                             perc(t, 0.0, 0.08);
        return thud + 0.45f * g + 0.7f * burst + 0.4f * crunch;
    });
    return master(std::move(b), {.drive = 2.2, .fade_out = 0.08});
}

// The last life: a C minor arpeggio falling to a held low G that sags, over a low rumble.
SoundData game_over() {
    Buffer b(static_cast<std::size_t>(samples_for(1.6)), 0.0f);
    const Tone chip{.wave = Wave::Square,
                    .duty = 0.3,
                    .layer = Wave::Triangle,
                    .layer_gain = 0.8f,
                    .layer_ratio = 0.5,
                    .cutoff = 2200.0,
                    .cutoff_follow = 0.5};
    const Adsr short_env{.attack = 0.006, .decay = 0.06, .sustain = 0.6, .release = 0.06};
    const double notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) mix_into(b, note(notes[i], 0.15, short_env, chip), 0.8f, 0.2 * i);
    Tone last = chip;
    last.vibrato = 0.25;
    last.vibrato_hz = 5.0;
    last.bend = -0.6;
    mix_into(b,
             note(55, 0.6, {.attack = 0.01, .decay = 0.2, .sustain = 0.7, .release = 0.35}, last),
             0.9f, 0.6);

    Osc sub(Wave::Sine);
    OnePole rumble_lp[3] = {OnePole(110.0), OnePole(110.0), OnePole(110.0)};
    Noise rumble_src(0x0dd5eedu);
    const Adsr rumble_env{.attack = 0.25, .decay = 0.2, .sustain = 0.7, .release = 0.45};
    Buffer rumble = render(1.6, [&](double t) {
        const float e = adsr(t - 0.55, rumble_env, 0.6);
        const float low = sub.next(glide(t - 0.55, 1.0, 52.0, 38.0));
        float rumble = rumble_src.white();
        for (OnePole& lp : rumble_lp) rumble = lp.lowpass(rumble);
        return (0.6f * low + 6.0f * rumble) * e;
    });
    mix_into(b, rumble, 0.75f);
    b.resize(static_cast<std::size_t>(samples_for(1.6)));
    return master(std::move(b), {.drive = 1.2, .fade_out = 0.1});
}

// An enemy UFO fires: a darker pulse "pew" falling fast, with a sine under it for body.
SoundData disparo_enemigo() {
    Osc zap(Wave::Square, 0.25), body(Wave::Sine);
    OnePole lp;
    Buffer b = render(0.25, [&](double t) {
        const double hz = glide(t, 0.18, 1500.0, 220.0);
        lp.set_cutoff(glide(t, 0.2, 5000.0, 1200.0));
        const float v = 0.6f * lp.lowpass(zap.next(hz)) + 0.5f * body.next(hz);
        return v * perc(t, 0.002, 0.07);
    });
    return master(std::move(b), {.drive = 1.3, .fade_out = 0.03});
}

// Shooting star warning: two klaxon beeps, each a pulse and its fifth that scoop up in pitch.
SoundData adv() {
    auto beep = [] {
        Osc a(Wave::Square, 0.4), b(Wave::Square);
        OnePole lp1(2600.0), lp2(2600.0);
        const Adsr env{.attack = 0.004, .decay = 0.03, .sustain = 0.8, .release = 0.025};
        return render(0.2, [&](double t) {
            const double hz = 784.0 * glide(t, 0.035, 0.9, 1.0);
            const float v = 0.6f * a.next(hz) + 0.3f * b.next(hz * 1.5);
            return lp2.lowpass(lp1.lowpass(v)) * adsr(t, env, 0.17);
        });
    };
    Buffer b(static_cast<std::size_t>(samples_for(0.5)), 0.0f);
    mix_into(b, beep(), 1.0f, 0.0);
    mix_into(b, beep(), 1.0f, 0.26);
    b.resize(static_cast<std::size_t>(samples_for(0.5)));
    return master(std::move(b), {.drive = 1.0, .fade_out = 0.02});
}

// A shooting star passes: noise whose filter opens and closes as it swells and fades, with a
// beating high pair that falls a little, as a passing sound does.
SoundData ef() {
    Noise src(0x57a25u);
    OnePole lp1, lp2, hp(350.0);
    Osc s1(Wave::Sine), s2(Wave::Sine), trem(Wave::Sine);
    Buffer b = render(0.8, [&](double t) {
        const double cut =
            t < 0.3 ? glide(t, 0.3, 400.0, 7000.0) : glide(t - 0.3, 0.5, 7000.0, 500.0);
        lp1.set_cutoff(cut);
        lp2.set_cutoff(cut);
        const float whoosh =
            hp.highpass(lp2.lowpass(lp1.lowpass(src.white()))) * perc(t, 0.3, 0.17);
        const double hz = glide(t, 0.8, 2400.0, 1900.0);
        const float shimmer = (0.6f * s1.next(hz) + 0.4f * s2.next(hz * 1.5 + 7.0)) *
                              (0.65f + 0.35f * trem.next(22.0)) * perc(t, 0.15, 0.25);
        return 1.2f * whoosh + 0.22f * shimmer;
    });
    return master(std::move(b), {.drive = 1.8, .fade_in = 0.01, .fade_out = 0.08});
}

// The player's charged shot: a bright saw rising fast, an octave square for sparkle, a sine an
// octave down for weight and a tick of noise at the start.
SoundData disparo_nave() {
    Osc saw(Wave::Saw), oct(Wave::Square), sub(Wave::Sine), wob(Wave::Sine);
    OnePole lp(5000.0), tick_hp(3000.0);
    Noise tick(0xbeefu);
    Buffer b = render(0.3, [&](double t) {
        const double hz = glide(t, 0.2, 320.0, 1900.0) * (1.0 + 0.01 * wob.next(35.0));
        const float tone = lp.lowpass(0.55f * saw.next(hz) + 0.2f * oct.next(hz * 2.0));
        const float v = tone + 0.45f * sub.next(hz * 0.5);
        const float click = tick_hp.highpass(tick.white()) * perc(t, 0.0005, 0.012);
        return v * perc(t, 0.004, 0.1) + 0.3f * click;
    });
    return master(std::move(b), {.drive = 1.4, .fade_out = 0.03});
}

// An obstacle shatters: a crisp high noise crack on a short thump, then glassy pings on a
// pentatonic scale that thin out.
SoundData ie() {
    const double len = 0.4;
    Noise crack_src(0xc4ac4u);
    OnePole crack_hp(1800.0);
    Osc thump(Wave::Sine);
    Buffer b = render(len, [&](double t) {
        const float crack = crack_hp.highpass(crack_src.white()) * perc(t, 0.0005, 0.012);
        const float body = thump.next(glide(t, 0.06, 240.0, 90.0)) * perc(t, 0.001, 0.035);
        return 0.9f * crack + 0.6f * body;
    });

    static constexpr std::array<double, 10> kScale = {86, 88, 91, 93, 96, 98, 100, 103, 105, 98};
    Noise pick(0x71c4u);
    for (int k = 0; k < 8; ++k) {
        const double at = 0.025 + 0.028 * k + pick.uniform(0.0f, 0.012f);
        const double hz = note_hz(kScale[static_cast<std::size_t>(k * 7 % 10)]);
        const float gain = 0.32f * (1.0f - k / 11.0f);
        Osc p1(Wave::Sine), p2(Wave::Sine);
        mix_into(b,
                 render(0.14,
                        [&](double t) {
                            return (p1.next(hz) + 0.3f * p2.next(hz * 2.76)) *
                                   perc(t, 0.001, 0.022);
                        }),
                 gain, at);
    }
    b.resize(static_cast<std::size_t>(samples_for(len)));
    return master(std::move(b), {.drive = 1.8, .fade_in = 0.001, .fade_out = 0.05});
}

// Finish line: C E G rising quickly into a held C major chord, brassy, with vibrato on top.
SoundData win() {
    Buffer b(static_cast<std::size_t>(samples_for(1.5)), 0.0f);
    const Tone brass{.wave = Wave::Saw,
                     .layer = Wave::Square,
                     .layer_gain = 0.35f,
                     .layer_ratio = 1.0,
                     .cutoff = 3200.0,
                     .cutoff_follow = 0.6};
    const Adsr quick{.attack = 0.008, .decay = 0.04, .sustain = 0.75, .release = 0.04};
    const double run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) mix_into(b, note(run[i], 0.08, quick, brass), 0.7f, 0.11 * i);

    const Adsr held{.attack = 0.02, .decay = 0.15, .sustain = 0.8, .release = 0.34};
    Tone top = brass;
    top.vibrato = 0.18;
    top.vibrato_hz = 6.0;
    mix_into(b, note(84, 0.8, held, top), 0.7f, 0.33);
    const double chord[] = {72, 76, 79};
    for (double m : chord) mix_into(b, note(m, 0.8, held, brass), 0.32f, 0.33);
    b.resize(static_cast<std::size_t>(samples_for(1.5)));
    return master(std::move(b), {.drive = 1.3, .fade_out = 0.08});
}

// Boost: two detuned saws and a sub rising like an engine spooling up, a filter opening with
// them, rushing air on top, and a throb that speeds up.
SoundData boost() {
    Osc s1(Wave::Saw), s2(Wave::Saw), sub(Wave::Square), throb(Wave::Sine);
    OnePole lp1, lp2, air_lp1, air_lp2, air_hp(200.0);
    Noise air(0xb0057u);
    const Adsr env{.attack = 0.12, .decay = 0.1, .sustain = 0.9, .release = 0.35};
    Buffer b = render(1.2, [&](double t) {
        const double hz = glide(t, 1.0, 65.0, 210.0);
        const double cut = glide(t, 1.0, 350.0, 3200.0);
        lp1.set_cutoff(cut);
        lp2.set_cutoff(cut);
        const float engine = lp2.lowpass(lp1.lowpass(
            0.5f * s1.next(hz) + 0.5f * s2.next(hz * 1.007) + 0.35f * sub.next(hz * 0.5)));
        const double air_cut = glide(t, 1.0, 600.0, 5000.0);
        air_lp1.set_cutoff(air_cut);
        air_lp2.set_cutoff(air_cut);
        const float rush = air_hp.highpass(air_lp2.lowpass(air_lp1.lowpass(air.white()))) *
                           static_cast<float>(ramp(t, 0.0, 1.0, 0.25, 0.6));
        const float pulse = 0.8f + 0.2f * throb.next(glide(t, 1.0, 18.0, 45.0));
        return (engine * pulse + rush) * adsr(t, env, 0.85);
    });
    return master(std::move(b), {.drive = 1.6, .fade_in = 0.01, .fade_out = 0.08});
}

// The laser beam's hum, played in a loop. Every frequency is a whole number of hertz and the
// buffer exactly one second long, so each part ends on the phase it started on; the noise is
// filtered as a loop too. Phases come from the sample index so no rounding piles up.
SoundData laser() {
    const int n = kSampleRate;
    Buffer fizz(static_cast<std::size_t>(n));
    Noise src(0x1a5e2u);
    for (float& x : fizz) x = src.white();
    lowpass_loop(fizz, 1800.0);
    lowpass_loop(fizz, 1800.0);

    Buffer b(static_cast<std::size_t>(n));
    auto phase = [](double hz, double t) { return hz * t - std::floor(hz * t); };
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const float hum =
            wave_at(Wave::Sine, phase(110, t), 0) +
            0.3f * wave_at(Wave::Saw, phase(110, t), 110.0 / n) +
            0.35f * wave_at(Wave::Sine, phase(220, t), 0) +
            0.2f * (wave_at(Wave::Sine, phase(440, t), 0) + wave_at(Wave::Sine, phase(442, t), 0));
        // The whine wavers 15 Hz either side of 1320 at 6 Hz (phase of the integral).
        const double whine_phase =
            1320.0 * t + 15.0 / (2.0 * kPi * 6.0) * std::sin(2.0 * kPi * 6 * t);
        const float whine = wave_at(Wave::Sine, whine_phase - std::floor(whine_phase), 0);
        const float pulse = 0.85f + 0.15f * wave_at(Wave::Sine, phase(10, t), 0);
        b[static_cast<std::size_t>(i)] =
            pulse * (hum + 0.12f * whine) + 0.3f * fizz[static_cast<std::size_t>(i)];
    }
    // A held hum sits under the music and the other effects, not on top of them.
    return master(std::move(b), {.peak_dbfs = -8.0, .drive = 1.2, .loop = true});
}

// A health pack: C E G chimes in quick succession, bell-like partials, the last one ringing.
SoundData hp() {
    Buffer b(static_cast<std::size_t>(samples_for(0.5)), 0.0f);
    const double notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) {
        const double hz = note_hz(notes[i]);
        const double tau = i == 2 ? 0.13 : 0.06;
        Osc f1(Wave::Sine), f2(Wave::Sine), f3(Wave::Sine), chip(Wave::Square, 0.25);
        OnePole lp(3000.0);
        mix_into(b,
                 render(0.5 - 0.06 * i,
                        [&](double t) {
                            const float bell = f1.next(hz) + 0.25f * f2.next(hz * 2.0) +
                                               0.08f * f3.next(hz * 3.0) +
                                               0.15f * lp.lowpass(chip.next(hz));
                            return bell * perc(t, 0.002, tau);
                        }),
                 0.6f, 0.06 * i);
    }
    b.resize(static_cast<std::size_t>(samples_for(0.5)));
    return master(std::move(b), {.drive = 1.0, .fade_out = 0.06});
}

// The pause button, pausing or resuming: two soft rounded notes a fifth apart, like a
// held breath.
SoundData pausa() {
    Buffer b(static_cast<std::size_t>(samples_for(0.35)), 0.0f);
    const Tone soft_tone{.wave = Wave::Triangle,
                         .layer = Wave::Sine,
                         .layer_gain = 0.6f,
                         .layer_ratio = 2.0,
                         .cutoff = 2500.0,
                         .cutoff_follow = 0.4};
    const Adsr env{.attack = 0.004, .decay = 0.05, .sustain = 0.5, .release = 0.09};
    mix_into(b, note(76, 0.07, env, soft_tone), 0.8f, 0.0);
    mix_into(b, note(83, 0.1, env, soft_tone), 0.8f, 0.1);
    b.resize(static_cast<std::size_t>(samples_for(0.35)));
    return master(std::move(b), {.drive = 1.0, .fade_out = 0.04});
}

// The shield comes up: a bright chord whose filter sweeps open, a shimmer of fast tremolo
// over it and a rising sine that settles, like a bubble closing around the ship.
SoundData escudo() {
    Osc s1(Wave::Saw), s2(Wave::Saw), s3(Wave::Saw), rise(Wave::Sine), trem(Wave::Sine);
    OnePole lp1, lp2, air_hp(3000.0);
    Noise air(0xe5c0du);
    const Adsr env{.attack = 0.06, .decay = 0.25, .sustain = 0.6, .release = 0.4};
    Buffer b = render(0.9, [&](double t) {
        const double cut = glide(t, 0.35, 300.0, 4200.0);
        lp1.set_cutoff(cut);
        lp2.set_cutoff(cut);
        const float chord = lp2.lowpass(lp1.lowpass(0.4f * s1.next(note_hz(67)) +
                                                    0.35f * s2.next(note_hz(71) * 1.003) +
                                                    0.3f * s3.next(note_hz(74) * 0.998)));
        const float shimmer = 0.75f + 0.25f * trem.next(glide(t, 0.5, 8.0, 16.0));
        const float sweep = rise.next(glide(t, 0.3, 400.0, 1180.0)) * perc(t, 0.02, 0.25);
        const float hiss = air_hp.highpass(air.white()) * perc(t, 0.05, 0.12);
        return (chord * shimmer + 0.35f * sweep + 0.15f * hiss) * adsr(t, env, 0.45);
    });
    return master(std::move(b), {.drive = 1.3, .fade_in = 0.005, .fade_out = 0.1});
}

// A tap on a button: a tiny falling sine blip with a tick of high noise.
SoundData tap() {
    Osc blip(Wave::Sine);
    OnePole hp(4000.0);
    Noise tick(0xc11cu);
    Buffer b = render(0.06, [&](double t) {
        return blip.next(glide(t, 0.02, 2000.0, 1100.0)) * perc(t, 0.0005, 0.01) +
               0.25f * hp.highpass(tick.white()) * perc(t, 0.0, 0.002);
    });
    return master(std::move(b), {.drive = 1.0, .fade_in = 0.0008, .fade_out = 0.01});
}

struct Recipe {
    std::string_view name;
    double seconds;  // each recipe renders exactly this long, so its length is known unmade
    SoundData (*make)();
};

constexpr Recipe kRecipes[] = {
    {"snd_adv", 0.5, adv},
    {"snd_ef", 0.8, ef},
    {"snd_win", 1.5, win},
    {"snd_impacto", 0.45, impacto},
    {"snd_game_over", 1.6, game_over},
    {"snd_pausa", 0.35, pausa},
    {"snd_tap", 0.06, tap},
    {"snd_ie", 0.4, ie},
    {"snd_boost", 1.2, boost},
    {"snd_escudo", 0.9, escudo},
    {"snd_laser", 1.0, laser},
    {"snd_HP", 0.5, hp},
    {"snd_disparo_nave", 0.3, disparo_nave},
    {"snd_disparo_enemigo", 0.25, disparo_enemigo},
};

}  // namespace

SoundData synthesize_sound(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return r.make();
    }
    return {};
}

std::size_t sound_length(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return static_cast<std::size_t>(samples_for(r.seconds));
    }
    return 0;
}

const std::vector<std::string_view>& known_sounds() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : kRecipes) v.push_back(r.name);
        return v;
    }();
    return names;
}

}  // namespace velkoran
