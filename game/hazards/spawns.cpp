/*
 * Carries out the spawn actions of the level schedule. Each random pattern reseeds w.random, then
 * draws its lanes or side and spawns there; the saboteur calls just pass their position on. The
 * timing and the latches against repeats stay with run_rules.
 */
#include "game/hazards/spawns.h"

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/hazards/efd.h"
#include "game/hazards/efi.h"
#include "game/hazards/fugaz_v2.h"
#include "game/hazards/meteorito.h"
#include "game/hazards/sabot_v2.h"
#include "game/hazards/saboteador.h"
#include "game/hazards/signo_advertencia.h"
#include "game/player/lanes.h"

namespace velkoran {

namespace {
constexpr double kWaveY = -32;
}  // namespace

void meteorito_random(World& w) {
    w.random.reseed();
    const auto lane = lane_positions();
    const int size = w.random.whole(1, 2);
    const int p = w.random.whole(1, 3);
    // The lane array is used from index 1, so the draw of 1 to 3 needs no shift.
    w.spawn<Meteorito>(lane[static_cast<std::size_t>(p)], kWaveY);
    if (size == 2) {
        // Starting q equal to p forces at least one draw; with p = 2 the loop ends on 1 or 3.
        int q = p;
        while (q == p) q = w.random.whole(1, 3);  // never two rocks in one lane
        w.spawn<Meteorito>(lane[static_cast<std::size_t>(q)], kWaveY);
    }
}

void fugaz_random(World& w) {
    w.random.reseed();
    // The sign goes up on the side the star comes from.
    if (w.random.whole(1, 2) == 1) {
        w.spawn<SignoAdvertencia>(430, 320);
        play_effect(w, "snd_adv");
        play_effect(w, "snd_ef");
        // Starts 32 px beyond the right edge, which is at x 480.
        w.spawn<Efd>(512, -32);
    } else {
        w.spawn<SignoAdvertencia>(50, 320);
        play_effect(w, "snd_adv");
        play_effect(w, "snd_ef");
        w.spawn<Efi>(-48, -48);
    }
}

void fugaz_random_v2(World& w) {
    w.random.reseed();
    // No sound here: the large star announces itself.
    if (w.random.whole(1, 2) == 1)
        w.spawn<FugazV2>(544, -128);
    else
        w.spawn<FugazV2>(-128, -128);
}

// run_rules has already checked that vivo is 1; nothing here does.
void spawn_saboteador(World& w, double x, double y) {
    w.spawn<Saboteador>(x, y);
}

void spawn_sabot_v2(World& w, double x, double y) {
    w.spawn<SabotV2>(x, y);
}

}  // namespace velkoran
