#include "game/menus/boton_menu.h"

#include <array>
#include <string>

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/menus/progress.h"
#include "game/menus/reading_panel.h"
#include "game/menus/text_styles.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// Where the diamond strip sits beside a level button, and its drawn size.
constexpr double kStripDx = 164, kStripDy = -32, kStripW = 160, kStripH = 64;

const std::array<std::string, 20>& level_texts() {
    static const std::array<std::string, 20> texts = [] {
        std::array<std::string, 20> t;
        for (int i = 0; i < 20; ++i)
            t[static_cast<std::size_t>(i)] = "Level " + std::to_string(i + 1);
        return t;
    }();
    return texts;
}

}  // namespace

std::optional<int> level_of_button(std::string_view texto) {
    const auto& texts = level_texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texto == texts[i]) return static_cast<int>(i) + 1;
    return std::nullopt;
}

void menu_button_action(World& w, std::string_view texto) {
    if (texto == "FLIGHT") {
        w.goto_screen(kLevelsScreen);
    } else if (const auto level = level_of_button(texto)) {
        w.state.nivel = *level;
        w.goto_screen(kFlightScreen);
    } else if (texto == "INVENTORY") {
        w.goto_screen(kInventoryScreen);
    } else if (texto == "SHOP") {
        w.goto_screen(kShopScreen);
    } else if (texto == "Back") {
        w.goto_screen(kMenuScreen);
    } else if (texto == "Options") {
        w.goto_screen(kOptionsScreen);
    } else if (texto == "EXIT") {
        w.end_game();
    } else if (texto == "Borrar") {
        erase_progress(w);
    }
    // Any other text (the level pages' labels) does nothing more.
}

void BotonMenu::create(World& w) {
    sprite.art = Art::MenuButton;
    sprite.frame = kFramePlain;
    sprite.anim_speed = 0;
    texto.clear();
    dia_activos = 0;
    dia = 0;
    w.state.silencio2 = 0;  // the sound toggle sets the chosen value again at its next step
}

void BotonMenu::tap(World& w) {
    // The credits and guide panels cover the whole screen, "Back" and "Borrar" included: a tap
    // meant for the panel must neither leave the screen nor wipe the player's progress through
    // it. They are not there for the player until the panel is closed.
    if ((texto == "Borrar" || texto == "Back") && reading_panel_open(w)) return;
    play_effect(w, "snd_tap");
    menu_button_action(w, texto);
}

void BotonMenu::draw(World&, DrawList& out) {
    draw_self(out);
    if (!texto.empty())
        out.add(TextCmd{texto, static_cast<float>(x), static_cast<float>(y), button_text()});
    if (dia_activos == 1) {
        out.add(StretchCmd{Art::Diamantes, dia, static_cast<float>(x + kStripDx),
                           static_cast<float>(y + kStripDy), static_cast<float>(kStripW),
                           static_cast<float>(kStripH)});
    }
}

void BotonMenu::fields(FieldSink& f) const {
    f.text("texto", texto);
    f.num("dia_activos", dia_activos);
    f.num("dia", dia);
}

}  // namespace velkoran
