// Every way from one menu-type screen to another: the buttons, the page arrows and F1.
#include <gtest/gtest.h>

#include "game/menus/flecha_der.h"
#include "game/menus/flecha_izq.h"
#include "menu_fixture.h"

namespace velkoran::menu_test {
namespace {

enum class Via { Button, RightArrow, LeftArrow, F1 };

struct Flow {
    const char* from;
    Via via;
    const char* button;  // the text of the button tapped, for Via::Button
    int nivel_before;    // nivel as the run left it before the trigger
    const char* to;      // "" : the game has ended
    int nivel_after;
};

const Flow kFlows[] = {
    {"menu", Via::Button, "FLIGHT", 0, "niveles", 0},
    {"menu", Via::Button, "INVENTORY", 0, "inventario1", 0},
    {"menu", Via::Button, "SHOP", 0, "tienda", 0},
    {"menu", Via::Button, "Options", 0, "opciones", 0},
    {"menu", Via::Button, "EXIT", 0, "", 0},
    {"niveles", Via::Button, "Level 1", 0, "n1", 1},
    {"niveles", Via::Button, "Level 5", 9, "n1", 5},
    {"niveles2", Via::Button, "Level 6", 0, "n1", 6},
    {"niveles3", Via::Button, "Level 13", 0, "n1", 13},
    {"niveles4", Via::Button, "Level 20", 0, "n1", 20},
    {"niveles", Via::Button, "Back", 0, "menu", 0},
    {"niveles3", Via::Button, "Back", 0, "menu", 0},
    {"inventario1", Via::Button, "Back", 0, "menu", 0},
    {"tienda", Via::Button, "Back", 0, "menu", 0},
    {"opciones", Via::Button, "Back", 0, "menu", 0},
    // The right arrow leads to the next five levels, the left one back.
    {"niveles", Via::RightArrow, nullptr, 0, "niveles2", 0},
    {"niveles2", Via::RightArrow, nullptr, 0, "niveles3", 0},
    {"niveles3", Via::RightArrow, nullptr, 0, "niveles4", 0},
    {"niveles4", Via::LeftArrow, nullptr, 0, "niveles3", 0},
    {"niveles3", Via::LeftArrow, nullptr, 0, "niveles2", 0},
    {"niveles2", Via::LeftArrow, nullptr, 0, "niveles", 0},
    // Buttons that act on their own screen, or not at all.
    {"opciones", Via::Button, "Borrar", 0, "opciones", 0},
    {"niveles", Via::Button, "SECTOR I", 0, "niveles", 0},
    {"niveles4", Via::Button, "SECTOR IV", 0, "niveles4", 0},
    // F1 on any screen with the backdrop flies the current level, none chosen yet included.
    {"menu", Via::F1, nullptr, 0, "n1", 0},
    {"niveles2", Via::F1, nullptr, 7, "n1", 7},
    {"opciones", Via::F1, nullptr, 12, "n1", 12},
    {"tienda", Via::F1, nullptr, 3, "n1", 3},
};

TEST(ScreenFlow, EveryWayBetweenScreens) {
    for (const Flow& f : kFlows) {
        SCOPED_TRACE(std::string(f.from) + " -> " + (f.to[0] ? f.to : "end") +
                     (f.button ? std::string(" by \"") + f.button + "\"" : ""));
        Menus m(f.from);
        m.w().state.nivel = f.nivel_before;
        switch (f.via) {
            case Via::Button:
                m.tap_button(f.button);
                break;
            case Via::RightArrow:
                m.tap_first<FlechaDer>();
                break;
            case Via::LeftArrow:
                m.tap_first<FlechaIzq>();
                break;
            case Via::F1:
                m.press(Key::F1);
                break;
        }
        if (f.to[0] == '\0') {
            EXPECT_TRUE(m.w().ended());
        } else {
            EXPECT_FALSE(m.w().ended());
            EXPECT_EQ(m.w().screen(), f.to);
        }
        EXPECT_EQ(m.w().state.nivel, f.nivel_after);
        // Every button and arrow tap sounds, before its action; F1 is silent.
        EXPECT_EQ(m.count({sound("play", "snd_tap")}), f.via == Via::F1 ? 0 : 1);
    }
}

TEST(ScreenFlow, TheGameStartsOnTheMainMenuAndALevelGoesStraightToItsFlight) {
    Menus first;
    EXPECT_EQ(first.w().screen(), "menu");
    for (const char* t : {"FLIGHT", "INVENTORY", "SHOP", "Options", "EXIT"})
        EXPECT_NE(first.button(t), nullptr) << t;
    Session flight({.screen = "", .level = 4});
    flight.step();
    EXPECT_EQ(flight.world().screen(), "n1");
    EXPECT_EQ(flight.world().state.nivel, 4);
}

TEST(ScreenFlow, NoArrowLeadsOffTheLevelPages) {
    // In the screen order the left arrow of the first page would open the options and the
    // right arrow of the last the shop: those two arrows are not there.
    Menus first("niveles");
    EXPECT_EQ(first.w().count<FlechaIzq>(), 0);
    EXPECT_EQ(first.w().count<FlechaDer>(), 1);
    Menus last("niveles4");
    EXPECT_EQ(last.w().count<FlechaDer>(), 0);
    EXPECT_EQ(last.w().count<FlechaIzq>(), 1);
}

TEST(ScreenFlow, ButtonTextsCompareWhole) {
    const std::pair<const char*, int> cases[] = {
        {"Level 1", 1},  {"Level 10", 10}, {"Level 19", 19}, {"Level 20", 20},
        {"Level 21", 0}, {"Level 0", 0},   {"Level 01", 0},  {"level 1", 0},
        {"Level 1 ", 0}, {" Level 1", 0},  {"Level", 0},     {"Level 1x", 0},
    };
    for (const auto& [text, level] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(level_of_button(text).value_or(0), level);
        // As a tap: a level opens the flight, anything else stays where it is.
        Menus m("niveles");
        m.w().state.nivel = 0;
        m.button("Level 1")->texto = text;
        m.tap_button(text);
        EXPECT_EQ(m.w().screen(), level ? "n1" : "niveles");
        EXPECT_EQ(m.w().state.nivel, level);
    }
}

}  // namespace
}  // namespace velkoran::menu_test
