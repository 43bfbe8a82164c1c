#pragma once
// boton_menu: the generic text button of the menu-type screens. Its text is both its label and
// its action ("FLIGHT" opens the level pages, "Level 7" flies level 7, ...); the screen's setup
// gives it. Level buttons also show the diamonds held for their level.
#include <optional>
#include <string>
#include <string_view>

#include "core/entity.h"

namespace velkoran {

class BotonMenu final : public Entity {
  public:
    std::string_view kind() const override { return "boton_menu"; }
    void create(World& w) override;
    void tap(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    std::string texto;
    int dia_activos = 0;  // 1: the diamond strip is drawn beside the button
    int dia = 0;          // diamonds held, 0 to 3: the strip's frame
    // Drawing only, read once when a level page is entered: a level button's best finishing
    // time, and on the page's label the diamonds held of all twenty levels (-1: not shown).
    std::optional<double> best_time;
    int held_diamonds = -1;

    // Frames of the menu-button art.
    static constexpr int kFramePlain = 0;
    static constexpr int kFrameRed = 2;  // "Back", "EXIT" and the level pages' labels
};

// The level a button text names: "Level 1" ... "Level 20", compared as whole texts, so "Level 1"
// never stands for "Level 10" and "Level 21" is nothing.
std::optional<int> level_of_button(std::string_view texto);

// What a tap on a button with this text does, after its tap sound.
void menu_button_action(World& w, std::string_view texto);

}  // namespace velkoran
