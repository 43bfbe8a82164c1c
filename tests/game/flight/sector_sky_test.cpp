// The four sectors' skies: each level paints its sector's sky first, beneath the stars (which
// take the sector's tint), sector IV's finish line is the station's gate, and the menus keep
// their own plain sky.
#include <gtest/gtest.h>

#include <variant>

#include "assets/art/sky_look.h"
#include "game/flight/star.h"
#include "tests/game/flight/flight_fixture.h"

namespace velkoran {
namespace {

constexpr Art kFarBody[] = {Art::SkyPlanet, Art::SkyGiant, Art::SkySun, Art::SkyStation};

bool drew_backdrop(const DrawList& list) {
    for (const DrawCmd& c : list.cmds)
        if (const auto* s = std::get_if<SpriteCmd>(&c))
            if (s->art == Art::SkyNebula || s->art == Art::SkyStation) return true;
    return false;
}

TEST(SectorSky, EachSectorPaintsItsOwnSkyBeneathTheTintedStars) {
    for (const int level : {1, 5, 6, 11, 15, 16, 20}) {
        SCOPED_TRACE(level);
        const int sector = sector_of_level(level);
        Flight f(level);
        f.session.run_until(120);
        const DrawList& list = f.w().draw_list();
        ASSERT_GT(list.field_from, 0u);
        EXPECT_EQ(list.clear_color, sector_look(sector).clear);
        const auto* nebula = std::get_if<SpriteCmd>(&list.cmds[0]);
        ASSERT_NE(nebula, nullptr);
        EXPECT_EQ(nebula->art, Art::SkyNebula);
        EXPECT_EQ(nebula->frame, sector - 1);
        // The nebula and the far body first, then the stars, all of it the sky.
        int stars = 0;
        std::size_t last_backdrop = 0;
        for (std::size_t i = 0; i < list.cmds.size(); ++i) {
            const auto* s = std::get_if<SpriteCmd>(&list.cmds[i]);
            if (!s) continue;
            if (s->art == Art::SkyNebula || s->art == kFarBody[sector - 1]) last_backdrop = i;
            if (s->art != Art::Star) continue;
            ++stars;
            EXPECT_GT(i, last_backdrop) << "a star beneath the sky";
            EXPECT_LT(i, list.field_from) << "a star outside the sky";
            EXPECT_EQ(s->color, sector_look(sector).star);
        }
        EXPECT_GT(stars, 0);
    }
}

TEST(SectorSky, SectorFourFinishesAtTheStationsGate) {
    for (const auto& [level, art] : {std::pair{15, Art::Meta}, std::pair{16, Art::MetaArrival}}) {
        Flight f(level);
        f.session.step();
        f.w().spawn<Meta>(240, 300);
        f.session.step();
        bool drawn = false;
        for (const DrawCmd& c : f.w().draw_list().cmds)
            if (const auto* s = std::get_if<SpriteCmd>(&c); s && s->y == 300 + f.w().state.vely)
                drawn = drawn || s->art == art;
        EXPECT_TRUE(drawn) << level;
    }
}

TEST(SectorSky, TheMenusKeepTheirOwnSky) {
    for (const char* screen : {"menu", "niveles4", "tienda", "inventario1"}) {
        Session s({.screen = screen});
        for (int i = 0; i < 30; ++i) s.step();
        EXPECT_FALSE(drew_backdrop(s.world().draw_list())) << screen;
        EXPECT_EQ(s.world().draw_list().clear_color, DrawList{}.clear_color) << screen;
    }
}

// The opening has no backdrop entity (so F1 cannot leave it), yet stands on the menus' sky.
TEST(SectorSky, TheBoxOpeningStandsOverTheMenusStarsDrawnWithoutEntities) {
    Session s({.screen = "openlootbox"});
    for (int i = 0; i < 30; ++i) s.step();
    const DrawList& list = s.world().draw_list();
    ASSERT_GT(list.field_from, 0u);
    for (std::size_t i = 0; i < list.field_from; ++i) {
        const auto* star = std::get_if<SpriteCmd>(&list.cmds[i]);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->art, Art::Star);
    }
    EXPECT_EQ(s.world().count<Star>(), 0) << "the stars are drawing, not entities";
    s.step({{InputEvent::Type::KeyDown, Key::F1}});
    s.step();
    EXPECT_EQ(s.world().screen(), "openlootbox") << "F1 still cannot leave mid-opening";
}

}  // namespace
}  // namespace velkoran
