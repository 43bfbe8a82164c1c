#include "game/menus/menu_screens.h"

#include <string>
#include <vector>

#include "core/world.h"
#include "game/menus/background_window.h"
#include "game/menus/boton_menu.h"
#include "game/menus/boton_sonido.h"
#include "game/menus/dep_m.h"
#include "game/menus/emblema.h"
#include "game/menus/flecha_der.h"
#include "game/menus/flecha_izq.h"
#include "game/menus/htp.h"
#include "game/menus/info.h"
#include "game/menus/poster.h"
#include "game/menus/progress.h"
#include "game/player/vk.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// The layout is for a phone held in one hand: the buttons stand in the lower two thirds,
// where a thumb reaches, and every button is 58 px tall on the 480 x 854 screen.

struct ButtonSpec {
    double x, y;
    std::string texto;
    int frame = BotonMenu::kFramePlain;
    bool diamonds = false;
};

constexpr double kCentre = 240;
constexpr double kBackY = 768;  // "Back" at the foot of every screen, clear of the paging regions

// The buttons are placed in the order of the list; the setup gives them their texts in the same
// order once all of them exist.
void add_buttons(ScreenDef& def, const std::vector<ButtonSpec>& buttons) {
    for (const auto& b : buttons) def.placed.push_back(place<BotonMenu>(b.x, b.y));
}

void give_texts(World& w, const std::vector<ButtonSpec>& buttons) {
    const auto placed = w.all<BotonMenu>();
    for (std::size_t i = 0; i < buttons.size() && i < placed.size(); ++i) {
        BotonMenu& b = *placed[i];
        b.texto = buttons[i].texto;
        b.sprite.frame = buttons[i].frame;
        if (buttons[i].diamonds) {
            b.dia_activos = 1;
            // Read once, when the page is entered.
            if (const auto level = level_of_button(b.texto)) {
                b.dia = stored_diamonds(w, *level);
                b.best_time = w.records.best_time(*level);
            }
        }
    }
}

ScreenDef screen_with_buttons(std::string name, std::vector<Placement> before,
                              std::vector<ButtonSpec> buttons, std::vector<Placement> after,
                              void (*extra)(World&) = nullptr) {
    ScreenDef def{std::move(name), std::move(before), {}};
    add_buttons(def, buttons);
    for (auto& p : after) def.placed.push_back(std::move(p));
    def.setup = [buttons = std::move(buttons), extra](World& w) {
        give_texts(w, buttons);
        if (extra) extra(w);
    };
    return def;
}

}  // namespace

ScreenDef menu_screen() {
    return screen_with_buttons(kMenuScreen, {place<DepM>(0, 0), place<Emblema>(kCentre, 190)},
                               {
                                   {kCentre, 320, "FLIGHT"},
                                   {kCentre, 736, "EXIT", BotonMenu::kFrameRed},
                                   {kCentre, 416, "INVENTORY"},
                                   {kCentre, 512, "SHOP"},
                                   {kCentre, 608, "Options"},
                               },
                               {}, ensure_sound_toggles);
}

namespace {
// The page's label shows the diamonds held of all twenty levels.
void level_page_setup(World& w) {
    int held = 0;
    for (int level = 1; level <= 20; ++level) held += stored_diamonds(w, level);
    for (BotonMenu* b : w.all<BotonMenu>())
        if (b->texto.rfind("SECTOR ", 0) == 0) b->held_diamonds = held;
}
}  // namespace

ScreenDef level_page_screen(int page) {
    // Each page's label: a word of its own that matches no button action.
    static const char* const kLabels[] = {"SECTOR I", "SECTOR II", "SECTOR III", "SECTOR IV"};
    // Rows of the five levels, one poster beside each, between the button and its diamonds.
    constexpr double kLevelX = 118, kPosterX = 258, kLabelY = 72;
    constexpr double kArrowY = kBackY, kLeftArrowX = 56, kRightArrowX = 424;
    const int i = page - 1;
    std::vector<ButtonSpec> buttons{{kCentre, kLabelY, kLabels[i], BotonMenu::kFrameRed}};
    std::vector<Placement> after;
    for (int k = 0; k < 5; ++k) {
        const double row = Poster::kRows[k];
        buttons.push_back(
            {kLevelX, row, "Level " + std::to_string(i * 5 + k + 1), BotonMenu::kFramePlain, true});
        after.push_back(place<Poster>(kPosterX, row));
    }
    buttons.push_back({kCentre, kBackY, "Back", BotonMenu::kFrameRed});
    // The right arrow leads to the next five levels, the left one back; the first page has no
    // left arrow and the last no right arrow, so no arrow leaves the level pages.
    if (page < 4) after.push_back(place<FlechaDer>(kRightArrowX, kArrowY));
    if (page > 1) after.push_back(place<FlechaIzq>(kLeftArrowX, kArrowY));
    return screen_with_buttons(kLevelPageScreens[static_cast<std::size_t>(i)],
                               {place<DepM>(0, 0), place<BackgroundWindow>(kCentre, 432)},
                               std::move(buttons), std::move(after), level_page_setup);
}

namespace {
void options_setup(World& w) {
    ensure_sound_toggles(w);
    // A little narrower than on the level pages, so the reading panels cover it whole.
    for (BackgroundWindow* bw : w.all<BackgroundWindow>()) bw->sprite.xscale = 0.92;
}
}  // namespace

ScreenDef opciones_screen() {
    constexpr double kPanelButtonsX[2] = {160, 320};
    return screen_with_buttons(kOptionsScreen,
                               {place<DepM>(0, 0), place<BackgroundWindow>(kCentre, 416)},
                               {
                                   {kCentre, kBackY, "Back", BotonMenu::kFrameRed},
                                   {kCentre, 256, "Borrar"},
                               },
                               {place<Info>(kPanelButtonsX[0], reading::kButtonY),
                                place<Htp>(kPanelButtonsX[1], reading::kButtonY), place<Vk>(0, 0)},
                               options_setup);
}

}  // namespace velkoran
