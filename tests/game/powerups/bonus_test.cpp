// The bonus roll, the pickups, the health pack and the bonus sign.
#include <gtest/gtest.h>

#include <cmath>

#include "core/approx.h"
#include "game/powerups/boost.h"
#include "game/powerups/boost_sim.h"
#include "game/powerups/boton_bonus.h"
#include "game/powerups/chance_de_bonus.h"
#include "game/powerups/escudo.h"
#include "game/powerups/escudo_sim.h"
#include "game/powerups/hp.h"
#include "game/powerups/laser.h"
#include "game/powerups/laser_sim.h"
#include "game/powerups/signo_bonus.h"
#include "tests/game/player/fight_fixture.h"

namespace velkoran {
namespace {

using namespace fight_test;

// Drives the bonus code through a Fight: the tests set fields of the shared state (vidas, pausa,
// vely and the escudo, boost and laser flags), roll or spawn, step some frames, then read
// positions, entity counts and logged events. The three flags tie the parts together. A roll that
// drops a pickup sets one, a set flag blocks further rolls and decides the icon of the sign and
// the button, and it is freed when the pickup is lost but kept when the ship takes it. Drops adds
// up what roll() saw.
struct Drops {
    int escudo = 0, boost = 0, laser = 0;
};

// n rolls at `vidas` lives, the field cleared and the flags freed after each one.
Drops roll(int vidas, int n, std::uint64_t seed) {
    Fight f;
    // Seeded once, before the loop: seeding again for each roll would repeat the same draw n
    // times.
    f.w().random.seed_with(seed);
    Drops d;
    for (int i = 0; i < n; ++i) {
        auto& s = f.w().state;
        s.vidas = vidas;
        chance_de_bonus(f.w(), 240, 300);
        d.escudo += f.w().count<EscudoSim>();
        d.boost += f.w().count<BoostSim>();
        d.laser += f.w().count<LaserSim>();
        // Flag and field must agree after each roll: 1 for the kind that dropped, 0 for the
        // others.
        EXPECT_EQ(s.escudo, f.w().count<EscudoSim>());
        EXPECT_EQ(s.boost, f.w().count<BoostSim>());
        EXPECT_EQ(s.laser, f.w().count<LaserSim>());
        f.w().remove_all<Pickup>();
        // A flag left at 1 would make the next rolls drop nothing, and the totals would end far
        // below their share.
        s.escudo = s.boost = s.laser = 0;
    }
    return d;
}

TEST(BonusRoll, ChancesByLives) {
    constexpr int kRolls = 9000;
    struct Case {
        int vidas;
        double escudo, boost, laser;
    };
    // The chances at 1 life add up to 1, so each roll drops something; at 2 lives they add up to
    // 31/90, about one roll in three.
    for (const Case c : {Case{3, 0, 0, 0}, Case{0, 0, 0, 0}, Case{2, 1.0 / 6, 1.0 / 15, 1.0 / 9},
                         Case{1, 1.0 / 3, 1.0 / 3, 1.0 / 3}}) {
        const Drops d = roll(c.vidas, kRolls, 77);
        // Four standard deviations of a binomial count: a fault shows, chance does not.
        auto near = [&](int got, double p) {
            // For p 1/3 the mean is 3000 and sd about 44.7, so a count may be off by about 179.
            // For p 0 the sd is 0 and the 0.5 alone remains, which no count but 0 can meet.
            const double sd = std::sqrt(kRolls * p * (1 - p));
            EXPECT_NEAR(got, kRolls * p, 4 * sd + 0.5) << c.vidas << " lives, p " << p;
        };
        near(d.escudo, c.escudo);
        near(d.boost, c.boost);
        near(d.laser, c.laser);
    }
}

TEST(BonusRoll, OnePowerUpAtATimeUntilThePickupIsLost) {
    Fight f;
    auto& s = f.w().state;
    // With 1 life a roll on a free field is certain to drop, so the test does not depend on a
    // seed.
    s.vidas = 1;
    chance_de_bonus(f.w(), 240, 850);
    ASSERT_EQ(f.w().count<Pickup>(), 1);
    for (int i = 0; i < 50; ++i) chance_de_bonus(f.w(), 240, 300);
    EXPECT_EQ(f.w().count<Pickup>(), 1);
    EXPECT_EQ(s.escudo + s.boost + s.laser, 1);
    // It falls 9 px a frame at speed 5: off the bottom edge after 3 frames, freeing its flag.
    f.step(2);
    EXPECT_EQ(f.w().count<Pickup>(), 1);
    f.step();
    EXPECT_EQ(f.w().count<Pickup>(), 0);
    EXPECT_EQ(s.escudo + s.boost + s.laser, 0);
    chance_de_bonus(f.w(), 240, 300);
    EXPECT_EQ(f.w().count<Pickup>(), 1);
}

TEST(Pickup, FallsWithTheFieldEvenPausedAndIsTakenByTheShip) {
    struct Case {
        int which;  // 1 shield, 2 boost, 3 laser
        double power_y;
    };
    for (const Case c : {Case{1, 700}, Case{2, 684}, Case{3, 692}}) {
        Fight f;
        auto& s = f.w().state;
        // The casts give the branches a common type, as the sibling classes do not convert to one
        // another.
        Pickup& p = c.which == 1   ? static_cast<Pickup&>(f.w().spawn<EscudoSim>(240, 560))
                    : c.which == 2 ? static_cast<Pickup&>(f.w().spawn<BoostSim>(240, 560))
                                   : f.w().spawn<LaserSim>(240, 560);
        (c.which == 1 ? s.escudo : c.which == 2 ? s.boost : s.laser) = 1;
        // A pickup falls 4 px a frame plus vely: 560 + 4 + 5 = 569 here, then 569 + 4 = 573 in the
        // pause with vely at 0.
        f.step();
        EXPECT_EQ(p.y, 569);
        s.pausa = 1;
        s.vely = 0;
        f.step();
        EXPECT_EQ(p.y, 573);
        EXPECT_EQ(p.sprite.alpha, 1);
        f.step(30);  // reaches the ship
        // The pickup is gone by now, so p must not be read from here on.
        EXPECT_EQ(f.w().count<Pickup>(), 0) << c.which;
        // The sum stays 1 because the flag now belongs to the running power-up.
        EXPECT_EQ(s.escudo + s.boost + s.laser, 1) << c.which;
        ASSERT_EQ(f.count({created("signo_bonus"), R"("x":240,"y":848)"}), 1) << c.which;
        const char* kinds[] = {"", "escudo", "boost", "laser"};
        EXPECT_EQ(f.count({created(kinds[c.which]),
                           R"("x":240,"y":)" + std::to_string(static_cast<int>(c.power_y))}),
                  1)
            << c.which;
        // Taken during the pause, the boost still sets 15 at once.
        if (c.which == 2) {
            EXPECT_EQ(s.vely, 15);
        }
    }
}

TEST(BonusSign, ShowsThreeSecondsBlinksTwiceAndGoesOnThe300thFramePausedOrNot) {
    Fight f;
    f.w().state.laser = 1;
    f.w().state.pausa = 1;  // it counts on through a pause
    SignoBonus& sign = f.w().spawn<SignoBonus>(240, 848);
    // Copied while the sign exists, since the reference is no use once the last frame has removed
    // it.
    const EntityId id = sign.id;
    EXPECT_EQ(sign.icon, Art::IconoLaser);
    // Both sides of each change are checked, the phases after frame 180 lasting 30 frames each.
    // contbonus counts in seconds, and the 1e-9 keeps rounding in its sum from costing an extra
    // step.
    for (const auto& [frame, alpha] : {std::pair{179, 1.0},
                                       {180, 0.0},
                                       {209, 0.0},
                                       {210, 1.0},
                                       {239, 1.0},
                                       {240, 0.0},
                                       {269, 0.0},
                                       {270, 1.0},
                                       {299, 1.0}}) {
        while (sign.contbonus < frame * kFrameSeconds - 1e-9) f.step();
        EXPECT_EQ(sign.sprite.alpha, alpha) << frame;
    }
    EXPECT_TRUE(f.alive(id));
    f.step();
    EXPECT_FALSE(f.alive(id));
}

TEST(BonusIcon, TheSignAndTheIndicatorTakeTheFlagThatIsSet) {
    struct Case {
        int escudo, boost, laser;
        Art icon;
    };
    for (const Case c : {Case{1, 0, 0, Art::IconoEscudo}, Case{0, 1, 0, Art::IconoBoost},
                         Case{0, 0, 1, Art::IconoLaser}, Case{0, 0, 0, Art::None}}) {
        Fight f;
        auto& s = f.w().state;
        s.escudo = c.escudo;
        s.boost = c.boost;
        s.laser = c.laser;
        EXPECT_EQ(f.w().spawn<SignoBonus>(240, 848).icon, c.icon);
        // With no flag set the sign's icon is None, while the button falls back on its own art.
        const Art own = c.icon == Art::None ? Art::SignoBonus : c.icon;
        EXPECT_EQ(f.w().spawn<BotonBonus>(240, 400).sprite.art, own);
    }
}

TEST(HealthPack, FallsEvenPausedAndGivesBackALifeWithItsSound) {
    for (const int muted : {0, 1}) {
        Fight f;
        auto& s = f.w().state;
        s.vidas = 1;
        HP& pack = f.w().spawn<HP>(240, 560);
        s.silencio2 = muted;
        // The pack falls 5 px a frame plus vely: 560 + 5 + 5 = 570, then 575 once vely is 0.
        f.step();
        EXPECT_EQ(pack.y, 570);
        s.pausa = 1;
        s.vely = 0;
        f.step();
        EXPECT_EQ(pack.y, 575);
        f.step(30);
        EXPECT_EQ(f.w().count<HP>(), 0);
        EXPECT_EQ(s.vidas, 2);
        EXPECT_EQ(f.count({sound_played("snd_HP")}), muted ? 0 : 1);
    }
}

}  // namespace
}  // namespace velkoran
