// The menu screens without a pointer: arrows, Tab and the pad move the focus in reading order,
// Enter, Space and A act as a tap on the focused thing, Escape and Back/Select tap "Back".
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/economy/inventario.h"
#include "game/menus/focus.h"
#include "game/menus/poster_panel.h"
#include "menu_fixture.h"

namespace velkoran::menu_test {
namespace {

// One press of a key or a pad button: down on one frame, up on the next.
struct Press {
    bool is_pad;
    Key key;
    PadButton button;
};
Press key(Key k) {
    return {false, k, PadButton::A};
}
Press pad(PadButton b) {
    return {true, Key::Left, b};
}

void press(Menus& m, const Press& p) {
    InputEvent down, up;
    if (p.is_pad) {
        down.type = InputEvent::Type::PadDown;
        up.type = InputEvent::Type::PadUp;
        down.button = up.button = p.button;
    } else {
        down.type = InputEvent::Type::KeyDown;
        up.type = InputEvent::Type::KeyUp;
        down.key = up.key = p.key;
    }
    m.s.step({down});
    m.s.step({up});
}

std::string describe(const Entity& e) {
    std::string d(e.kind());
    if (const auto* b = dynamic_cast<const BotonMenu*>(&e)) d += " \"" + b->texto + "\"";
    return d;
}

std::string order_on(World& w) {
    std::string out;
    for (Entity* e : focus_order(w)) out += describe(*e) + ", ";
    return out;
}

// What the keys acted on, told by what it did: where the game went, and what it shows.
std::string outcome(Menus& m) {
    World& w = m.w();
    if (w.ended()) return "ended";
    std::string out = w.screen();
    if (w.screen() == "n1") out += " level " + std::to_string(w.state.nivel);
    if (w.first<PosterPanel>()) out += " poster";
    if (w.state.credits) out += " credits";
    if (w.state.htp) out += " guide";
    if (w.state.silencio) out += " music off";
    if (w.state.silencio2) out += " sound off";
    for (const Inventario* slot : w.all<Inventario>())
        if (!slot->is_arrow() && slot->pag == 5) return out + " page 2";
    return out;
}

TEST(Focus, KeysAndThePadActOnTheFocusedThingInReadingOrder) {
    const Press tab = key(Key::Tab), down = key(Key::Down), up = key(Key::Up),
                left = key(Key::Left), right = key(Key::Right), enter = key(Key::Enter),
                space = key(Key::Space), esc = key(Key::Escape);
    struct Case {
        const char* screen;
        std::vector<Press> keys;
        const char* after;
    };
    const Case cases[] = {
        // menu: FLIGHT, INVENTORY, SHOP, Options, EXIT from the top down.
        {"menu", {enter}, "menu"},  // the first press only shows the focus, on FLIGHT
        {"menu", {enter, enter}, "niveles"},
        {"menu", {down, space}, "niveles"},
        {"menu", {tab, tab, enter}, "inventario1"},
        {"menu", {down, down, down, enter}, "tienda"},
        {"menu", {down, right, right, right, enter}, "opciones"},
        {"menu", {up, enter}, "ended"},                  // from the end: EXIT
        {"menu", {tab, up, enter}, "ended"},             // round from the first to the last
        {"menu", {down, down, left, enter}, "niveles"},  // left steps back
        {"menu", {esc}, "menu"},                         // no "Back" here
        {"menu", {pad(PadButton::DpadDown), pad(PadButton::A)}, "niveles"},
        {"menu", {pad(PadButton::DpadUp), pad(PadButton::DpadUp), pad(PadButton::A)}, "opciones"},
        {"menu", {pad(PadButton::B), pad(PadButton::A)}, "menu"},  // B neither moves nor shows
        // A level page: its label, then each level beside its poster, then Back and the arrow.
        {"niveles", {tab, enter}, "niveles"},  // the label only plays its sound
        {"niveles", {tab, tab, enter}, "n1 level 1"},
        {"niveles", {tab, tab, tab, enter}, "niveles poster"},
        {"niveles", {tab, tab, tab, tab, enter}, "n1 level 2"},
        {"niveles", {up, enter}, "niveles2"},  // the right arrow, last in the bottom row
        {"niveles", {up, up, enter}, "menu"},  // Back, left of it
        {"niveles2", {down, enter}, "niveles2"},
        {"niveles2", {up, up, enter}, "menu"},
        {"niveles2", {up, up, up, enter}, "niveles"},  // the left arrow
        {"niveles4", {down, down, enter}, "n1 level 16"},
        {"niveles3", {esc}, "menu"},
        {"niveles3", {pad(PadButton::Back)}, "menu"},
        // Options: Borrar, the two toggles, credits and guide, then Back.
        {"opciones", {tab, tab, enter}, "opciones music off"},
        {"opciones", {tab, tab, tab, space}, "opciones sound off"},
        {"opciones", {tab, tab, tab, tab, enter}, "opciones credits"},
        {"opciones", {up, up, enter}, "opciones guide"},
        {"opciones", {up, enter}, "menu"},
        {"opciones", {esc}, "menu"},
        // A reading panel open: only its close button takes the focus, and Escape or the pad's
        // Back closes the panel before anything leaves the screen.
        {"opciones", {tab, tab, tab, tab, enter, esc}, "opciones"},
        {"opciones", {up, up, enter, pad(PadButton::Back)}, "opciones"},
        {"opciones", {up, up, enter, esc, esc}, "menu"},
        {"opciones", {tab, tab, tab, tab, enter, tab, tab, tab, enter}, "opciones"},
        {"opciones", {up, up, enter, up, up, space}, "opciones"},
        {"niveles", {tab, tab, tab, enter, esc}, "niveles"},  // a poster's panel closes too
        {"tienda", {pad(PadButton::Back)}, "menu"},
        {"inventario1", {esc}, "menu"},
        // The inventory: four box tiles, twenty slots, the two page arrows, Back.
        {"inventario1", {up, up, enter}, "inventario1 page 2"},
        {"inventario1", {up, up, enter, up, enter}, "inventario1"},  // turned there and back
        {"inventario1", {up, enter}, "menu"},
    };
    for (const auto& c : cases) {
        Menus m(c.screen);
        std::string keys;
        for (const auto& p : c.keys) {
            keys += p.is_pad ? "pad " + std::string(pad_button_name(p.button))
                             : std::string(key_name(p.key));
            keys += ' ';
            press(m, p);
        }
        m.step();  // a screen change lands at the end of the acting frame
        EXPECT_EQ(outcome(m), c.after)
            << c.screen << " with " << keys << "\n  reading order: " << order_on(m.w());
    }
}

// The same handler as a tap: the tap sound plays once, and the focus keeps the screen's order
// once the screen changes.
TEST(Focus, ActingPlaysTheTapsSoundAndANewScreenStartsAtItsTop) {
    Menus m("menu");
    press(m, key(Key::Tab));
    m.clear_trace();
    press(m, key(Key::Enter));
    EXPECT_EQ(m.count({sound("play", "snd_tap")}), 1);
    m.step();
    ASSERT_EQ(m.w().screen(), "niveles");
    // The focus, shown already, stands on the page's label at the top: Tab moves to Level 1.
    press(m, key(Key::Tab));
    press(m, key(Key::Enter));
    m.step();
    EXPECT_EQ(outcome(m), "n1 level 1");
}

bool ring_drawn(World& w) {
    for (const auto& cmd : w.draw_list().cmds)
        if (const auto* s = std::get_if<StretchCmd>(&cmd))
            if (s->color.r == 255 && s->color.g == 206 && s->color.b == 64) return true;
    return false;
}

// Touch players never see the focus; a key shows it, on the flight screen it is gone.
TEST(Focus, DrawnOnlyOnceAKeyOrThePadWasUsed) {
    Menus m("menu");
    m.tap_at(5, 5);  // a touch on nothing
    m.step(3);
    EXPECT_FALSE(ring_drawn(m.w()));
    press(m, pad(PadButton::DpadDown));
    EXPECT_TRUE(ring_drawn(m.w()));
    press(m, key(Key::Enter));  // FLIGHT
    m.step();
    EXPECT_TRUE(ring_drawn(m.w())) << "still shown on the next screen";
    press(m, key(Key::Tab));
    press(m, key(Key::Enter));  // Level 1
    m.step();
    ASSERT_EQ(m.w().screen(), "n1");
    EXPECT_FALSE(ring_drawn(m.w()));
    // On the flight screen the arrows still fly the ship: the focus takes no key there.
    const Entity* ship = nullptr;
    for (Entity* e : m.w().all<Entity>())
        if (e->kind() == "ship_1") ship = e;
    ASSERT_NE(ship, nullptr);
    const double x = ship->x;
    press(m, key(Key::Right));
    m.step(40);
    EXPECT_GT(ship->x, x);
}

}  // namespace
}  // namespace velkoran::menu_test
