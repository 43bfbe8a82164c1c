// The options screen: "Borrar", the two sound toggles, the credits and guide panels and their
// paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flight/boton_p.h"
#include "game/menus/boton_musica.h"
#include "game/menus/boton_sonido.h"
#include "game/menus/boton_x.h"
#include "game/menus/car1.h"
#include "game/menus/car21.h"
#include "game/menus/focus.h"
#include "game/menus/htp.h"
#include "game/menus/info.h"
#include "game/menus/undo_card.h"
#include "menu_fixture.h"

namespace velkoran::menu_test {
namespace {

// The "save" trace lines since the last clear_trace(), as "section/key=value".
std::vector<std::string> saves(Menus& m) {
    std::vector<std::string> out;
    const auto& lines = m.s.trace().lines();
    for (std::size_t i = m.from_; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.find(R"("ev":"save")") == std::string::npos) continue;
        auto field = [&](const std::string& name) {
            const auto at = l.find("\"" + name + "\":") + name.size() + 3;
            const auto end = l.find_first_of(",}", at);
            std::string v = l.substr(at, end - at);
            if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
            return v;
        };
        out.push_back(field("section") + "/" + field("key") + "=" + field("value"));
    }
    return out;
}

TEST(Options, BorrarErasesEveryKeyInOrderAndLeavesTheSelections) {
    Menus m("opciones");
    {
        auto b = m.w().save.open();
        for (int level = 1; level <= 20; ++level)
            b.set_num("Diamantes", "D" + std::to_string(level), 3);
        for (const char* key : {"b_random_qty", "b_ship_qty", "b_blaster_qty", "b_button_qty"})
            b.set_num("Memoria", key, 4);
        b.set_num("M", "Money", 12345);
        for (int skin : {1001, 1005, 2007, 3010, 4002})
            b.set_text("Memoria", std::to_string(skin), "1");
        b.set_num("Memoria", "selected_ship", 1005);
        b.set_num("Memoria", "selected_blaster", 2007);
        b.set_num("Memoria", "selected_button", 3010);
        b.set_num("Memoria", "selected_button2", 4002);
    }
    m.clear_trace();
    m.tap_button("Borrar");
    EXPECT_EQ(m.w().screen(), "opciones");
    EXPECT_EQ(m.count({sound("play", "snd_tap")}), 1);

    std::vector<std::string> expected;
    for (int level = 1; level <= 20; ++level)
        expected.push_back("Diamantes/D" + std::to_string(level) + "=0");
    for (const char* key : {"b_random_qty", "b_ship_qty", "b_button_qty", "b_blaster_qty"})
        expected.push_back(std::string("Memoria/") + key + "=0");
    expected.push_back("M/Money=0");
    for (int series = 1; series <= 4; ++series)
        for (int i = 1; i <= 10; ++i)
            expected.push_back("Memoria/" + std::to_string(series * 1000 + i) +
                               (i == 1 ? "=1" : "=0"));
    EXPECT_EQ(saves(m), expected);

    auto b = m.w().save.open();
    EXPECT_EQ(b.num("Diamantes", "D20", -1), 0);
    EXPECT_EQ(b.num("M", "Money", -1), 0);
    EXPECT_EQ(b.text("Memoria", "1005", "absent"), "0");
    EXPECT_EQ(b.text("Memoria", "4001", "absent"), "1");
    // The equipped skins stay, owned or not.
    EXPECT_EQ(b.num("Memoria", "selected_ship", 0), 1005);
    EXPECT_EQ(b.num("Memoria", "selected_blaster", 0), 2007);
    EXPECT_EQ(b.num("Memoria", "selected_button", 0), 3010);
    EXPECT_EQ(b.num("Memoria", "selected_button2", 0), 4002);
}

TEST(Options, BorrarErasesTheRecordsToo) {
    Menus m("opciones");
    m.w().records.record_finish(5, 44.5);
    m.tap_button("Borrar");
    EXPECT_FALSE(m.w().records.any_finished());
}

TEST(Options, UndoWritesBackTheWholeFileAndTheRecordsForFiveSeconds) {
    struct Case {
        const char* what;
        int wait;     // frames between "Borrar" and the tap on "Undo"
        bool second;  // "Borrar" tapped again meanwhile
        bool leave;   // the screen left and entered again
        bool restored;
    };
    const Case cases[] = {
        {"at once", 10, false, false, true},
        {"just in time", UndoCard::kOffered - 5, false, false, true},
        {"too late", UndoCard::kOffered + 5, false, false, false},
        {"after a second Borrar", 60, true, false, true},
        {"after leaving the screen", 10, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStorage storage;
        Menus m("opciones");
        m.w().save.use(&storage);
        m.w().records.use(&storage);
        m.w().player_files.use(&storage);
        {
            auto b = m.w().save.update();
            b.set_num("M", "Money", 777);
            b.set_num("Diamantes", "D2", 3);
            b.set_text("Memoria", "1003", "1");
        }
        m.w().records.record_finish(2, 28.5);
        const std::string save_before = storage.files[SaveFile::kName];
        m.tap_button("Borrar");
        ASSERT_NE(m.w().first<UndoCard>(), nullptr);
        EXPECT_EQ(m.w().save.open().num("M", "Money", -1), 0);
        EXPECT_EQ(storage.files.count(Records::kName), 0u);
        const double card_x = m.w().first<UndoCard>()->x + 140, card_y = m.w().first<UndoCard>()->y;
        if (c.second) {
            m.step(20);
            m.tap_button("Borrar");
        }
        if (c.leave) {
            m.tap_button("Back");
            m.tap_button("Options");
            EXPECT_EQ(m.w().first<UndoCard>(), nullptr);
        }
        m.step(c.wait);
        m.tap_at(card_x, card_y);
        if (c.restored) {
            EXPECT_EQ(storage.files[SaveFile::kName], save_before);
            EXPECT_EQ(m.w().records.best_time(2), 28.5);
            EXPECT_EQ(m.count({R"("ev":"restore")"}), 1);
        } else {
            EXPECT_EQ(m.w().save.open().num("M", "Money", -1), 0);
            EXPECT_FALSE(m.w().records.any_finished());
        }
        m.step(UndoCard::kOffered + UndoCard::kSaid);
        EXPECT_EQ(m.w().first<UndoCard>(), nullptr) << "the card goes";
    }
}

TEST(Options, BorrarUnderAReadingPanelDoesNothing) {
    // The panels cover the whole screen; a tap on the panel where "Borrar" lies must not erase.
    Menus m("opciones");
    m.w().save.open().set_num("M", "Money", 500);
    m.tap_first<Info>();
    ASSERT_EQ(m.w().state.credits, 1);
    m.clear_trace();
    m.tap_button("Borrar");
    EXPECT_EQ(m.w().save.open().num("M", "Money", 0), 500);
    EXPECT_EQ(m.count({"snd_tap"}), 0);
}

TEST(Options, OneToggleOfEachLivesForTheWholeRun) {
    Menus m;  // the main menu creates them
    ASSERT_EQ(m.w().count<BotonMusica>(), 1);
    ASSERT_EQ(m.w().count<BotonSonido>(), 1);
    const EntityId music = m.w().first<BotonMusica>()->id;
    for (const char* b : {"Options", "Back", "Options", "Back", "FLIGHT", "Back"}) m.tap_button(b);
    EXPECT_EQ(m.w().count<BotonMusica>(), 1);
    EXPECT_EQ(m.w().count<BotonSonido>(), 1);
    EXPECT_EQ(m.w().first<BotonMusica>()->id, music);
    // Started elsewhere, the options screen makes them.
    Menus options("opciones");
    EXPECT_EQ(options.w().count<BotonMusica>(), 1);
    EXPECT_EQ(options.w().count<BotonSonido>(), 1);
}

TEST(Options, TogglesShowOnlyOnTheOptionsScreenWithNoPanelOpen) {
    Menus m("opciones");
    auto* music = m.w().first<BotonMusica>();
    auto* sound_toggle = m.w().first<BotonSonido>();
    auto* info = m.w().first<Info>();
    auto* htp = m.w().first<Htp>();
    auto at = [](const Entity& e, double x, double y) { return e.x == x && e.y == y; };
    EXPECT_TRUE(at(*music, 160, 416));
    EXPECT_TRUE(at(*sound_toggle, 320, 416));
    EXPECT_EQ(info->y, 576);
    EXPECT_EQ(htp->y, 576);

    m.tap(*htp);
    EXPECT_TRUE(at(*music, 600, 1100));
    EXPECT_TRUE(at(*sound_toggle, 600, 1500));
    EXPECT_EQ(info->y, 1600);
    EXPECT_EQ(htp->y, 1600);
    // "Back" and "Borrar" stay where they are.
    EXPECT_EQ(m.button("Back")->y, 768);

    // Closing brings everything back in the frame of the tap.
    m.tap_frame(*m.w().first<BotonX>());
    EXPECT_EQ(m.w().count<Car21>(), 0);
    EXPECT_TRUE(at(*music, 160, 416));
    EXPECT_EQ(info->y, 576);
    m.lift();

    m.tap_button("Back");
    EXPECT_TRUE(at(*music, 600, 1100));
    EXPECT_TRUE(at(*sound_toggle, 600, 1500));
}

// Each icon says what it does in a caption just under it, and the captions go with the icons
// when a reading panel opens.
TEST(Options, EveryIconCarriesItsCaptionBeneathIt) {
    Menus m("opciones");
    auto captions = [&m] {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& c : m.w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c)) out.emplace_back(t->text, t->y);
        return out;
    };
    const std::pair<std::string, const Entity*> icons[] = {
        {"Music", m.w().first<BotonMusica>()},
        {"Sounds", m.w().first<BotonSonido>()},
        {"Credits", m.w().first<Info>()},
        {"How to play", m.w().first<Htp>()},
    };
    for (const auto& [text, icon] : icons) {
        int found = 0;
        for (const auto& [t, y] : captions())
            if (t == text) {
                ++found;
                EXPECT_GT(y, icon->y + 40) << text << " stands under its icon";
                EXPECT_LT(y, icon->y + 70) << text;
            }
        EXPECT_EQ(found, 1) << text;
    }
    m.tap(*m.w().first<Htp>());
    for (const auto& [t, y] : captions()) EXPECT_NE(t, "Music") << "hidden with its icon";
}

TEST(Options, MutesHoldOnEveryScreenAndThroughTheFlightsResets) {
    Menus m("opciones");
    m.tap(*m.w().first<BotonMusica>());
    m.tap(*m.w().first<BotonSonido>());
    EXPECT_EQ(m.w().first<BotonMusica>()->sprite.frame, 1);
    EXPECT_EQ(m.w().state.silencio, 1);
    EXPECT_EQ(m.w().state.silencio2, 1);
    // A toggle's tap is silent, and so is every button from now on.
    m.tap_button("Back");
    m.tap_button("FLIGHT");
    m.tap_button("Level 2");
    EXPECT_EQ(m.count({sound("play", "snd_tap")}), 0);
    // The director resets both flags when the flight starts; the toggles set them again at their
    // next step, so the first frame of the run already has them back.
    ASSERT_EQ(m.w().screen(), "n1");
    EXPECT_EQ(m.w().state.silencio, 1);
    EXPECT_EQ(m.w().state.silencio2, 1);
    m.step(30);
    EXPECT_EQ(m.w().state.silencio, 1);
    EXPECT_EQ(m.w().state.silencio2, 1);

    // Back on: one tap each on the options screen.
    m.w().goto_screen("opciones");
    m.step();
    m.tap(*m.w().first<BotonMusica>());
    m.tap(*m.w().first<BotonSonido>());
    EXPECT_EQ(m.w().state.silencio, 0);
    EXPECT_EQ(m.w().state.silencio2, 0);
    m.clear_trace();
    m.tap_button("Back");
    EXPECT_EQ(m.count({sound("play", "snd_tap")}), 1);
}

// The creations that clear silencio2 (menu buttons, the panels, the director) run before a
// screen's first frame; the toggles set it back at the end of the setup, so even a tap in the
// first frame of any screen is silent.
TEST(Options, AMuteHoldsFromTheFirstFrameOfEveryScreen) {
    Menus m("opciones");
    m.tap(*m.w().first<BotonSonido>());
    ASSERT_EQ(m.w().state.silencio2, 1);
    m.w().state.nivel = 3;
    for (const char* screen :
         {"menu", "niveles", "niveles4", "opciones", "tienda", "inventario1", "n1"}) {
        SCOPED_TRACE(screen);
        m.w().goto_screen(screen);
        m.step();
        ASSERT_EQ(m.w().screen(), screen);
        EXPECT_EQ(m.w().state.silencio2, 1) << "before the first frame's taps";
        m.clear_trace();
        // A tap on the first button of the screen (the pause button on the flight screen), in
        // the screen's first frame.
        const Entity* target = m.w().first<BotonMenu>();
        if (!target) target = m.w().first<BotonP>();
        ASSERT_NE(target, nullptr);
        const double tx = m.w().first<BotonP>() ? target->x + 36 : target->x;
        m.s.step({{InputEvent::Type::TouchDown, Key::Left, 1, tx, target->y}});
        EXPECT_EQ(m.count({R"("op":"play","name":"snd_)"}), 0);
        m.lift();
    }
}

// An open reading panel covers "Back" and "Borrar": a tap at their places does nothing, and the
// focus rests only on the panel's close button, never ringing the buttons under the panel.
TEST(Options, AReadingPanelCoversBackAndBorrar) {
    for (const bool guide : {false, true}) {
        SCOPED_TRACE(guide ? "guide" : "credits");
        Menus m("opciones");
        m.w().save.open().set_num("M", "Money", 700);
        if (guide)
            m.tap_first<Htp>();
        else
            m.tap_first<Info>();
        m.clear_trace();
        m.tap_button("Back");
        m.tap_button("Borrar");
        EXPECT_EQ(m.w().screen(), "opciones");
        EXPECT_EQ(guide ? m.w().state.htp : m.w().state.credits, 1);
        EXPECT_EQ(m.w().save.open().num("M", "Money", 0), 700) << "nothing erased";
        EXPECT_EQ(m.count({sound("play", "snd_tap")}), 0);
        const auto order = focus_order(m.w());
        ASSERT_EQ(order.size(), 1u);
        EXPECT_EQ(order[0]->kind(), "boton_x");
        // Closed, both answer again.
        m.tap_first<BotonX>();
        EXPECT_EQ(focus_order(m.w()).size(), 6u);
        m.tap_button("Back");
        EXPECT_EQ(m.w().screen(), "menu");
    }
}

TEST(Options, MutingMusicPausesTheMenuTrackAndUnmutingResumesIt) {
    Menus m("menu");
    ASSERT_TRUE(m.w().audio.is_playing("msc_menu"));
    m.tap_button("Options");
    m.tap(*m.w().first<BotonMusica>());
    EXPECT_TRUE(m.w().audio.is_paused("msc_menu"));
    m.tap(*m.w().first<BotonMusica>());
    EXPECT_TRUE(m.w().audio.is_playing("msc_menu"));
    EXPECT_FALSE(m.w().audio.is_paused("msc_menu"));
    EXPECT_EQ(m.count({sound("loop", "msc_menu")}), 1);
}

// Presses E or Q `n` times and returns the open panel's page.
template <typename Panel>
int page_after(Menus& m, Key key, int n) {
    for (int i = 0; i < n; ++i) m.press(key);
    return m.w().first<Panel>()->page();
}

TEST(Options, GuidePagesStopAtBothEnds) {
    Menus m("opciones");
    m.tap_first<Htp>();
    ASSERT_EQ(m.w().state.htp, 1);
    EXPECT_EQ(page_after<Car21>(m, Key::Q, 1), 0);
    EXPECT_EQ(page_after<Car21>(m, Key::E, 19), 19);
    EXPECT_EQ(page_after<Car21>(m, Key::E, 1), 19);
    bool counter = false;
    for (const auto& c : m.w().draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c)) counter = counter || t->text == "20/20";
    EXPECT_TRUE(counter);
    EXPECT_EQ(page_after<Car21>(m, Key::Q, 3), 16);
    // Closed and opened again: back to the first page.
    m.tap_first<BotonX>();
    m.tap_first<Htp>();
    EXPECT_EQ(m.w().first<Car21>()->page(), 0);
}

TEST(Options, CreditsPagesStopAtBothEnds) {
    Menus m("opciones");
    m.tap_first<Info>();
    ASSERT_EQ(m.w().state.credits, 1);
    EXPECT_EQ(page_after<Car1>(m, Key::Q, 1), 0);
    EXPECT_EQ(page_after<Car1>(m, Key::E, 1), 1);
    EXPECT_EQ(page_after<Car1>(m, Key::E, 1), 1);
    EXPECT_EQ(page_after<Car1>(m, Key::Q, 2), 0);
}

TEST(Options, TheTouchRegionsTurnThePages) {
    Menus m("opciones");
    m.tap_first<Htp>();
    // A finger held on the forward region turns one page, not one a frame.
    m.s.step({{InputEvent::Type::TouchDown, Key::Left, 1, 316 + 32, 808 + 20}});
    m.step(10);
    m.s.step({{InputEvent::Type::TouchUp, Key::Left, 1, 316 + 32, 808 + 20}});
    EXPECT_EQ(m.w().first<Car21>()->page(), 1);
    m.tap_at(96 + 32, 808 + 20);
    EXPECT_EQ(m.w().first<Car21>()->page(), 0);
}

}  // namespace
}  // namespace velkoran::menu_test
