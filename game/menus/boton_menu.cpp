#include "game/menus/boton_menu.h"

#include <array>
#include <string>

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/flight/run_result.h"
#include "game/menus/progress.h"
#include "game/menus/reading_panel.h"
#include "game/menus/text_styles.h"
#include "game/menus/undo_card.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// Where the diamond strip sits beside a level button, and its drawn size.
constexpr double kStripDx = 164, kStripDy = -32, kStripW = 160, kStripH = 64;
// The diamonds held, under a level page's label.
constexpr float kHeldDy = 51;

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
        erase_with_undo(w);  // the erase, and for a few seconds a card that can undo it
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
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!texto.empty()) out.add(TextCmd{texto, fx, fy, button_text()});
    if (dia_activos == 1) {
        out.add(StretchCmd{Art::Diamantes, dia, static_cast<float>(x + kStripDx),
                           static_cast<float>(y + kStripDy), static_cast<float>(kStripW),
                           static_cast<float>(kStripH)});
        // The level's best time under its diamonds.
        if (best_time) {
            TextStyle st = caption_text();
            out.add(TextCmd{"Best: " + seconds_text(*best_time),
                            static_cast<float>(x + kStripDx + kStripW / 2),
                            static_cast<float>(y + kStripDy + kStripH + 4), st});
        }
    }
    if (held_diamonds >= 0) {
        // Under the page's label: a gem and the diamonds held of the sixty there are.
        const std::string held = std::to_string(held_diamonds) + " / 60";
        TextStyle st = caption_text();
        st.role = FontRole::MenuButton;
        st.halign = HAlign::Left;
        st.valign = VAlign::Middle;
        out.add(SpriteCmd{Art::Gem, 1, fx - 44, fy + kHeldDy, 0.62f, 0.62f});
        out.add(TextCmd{held, fx - 24, fy + kHeldDy, st});
    }
}

void BotonMenu::fields(FieldSink& f) const {
    f.text("texto", texto);
    f.num("dia_activos", dia_activos);
    f.num("dia", dia);
}

}  // namespace velkoran
