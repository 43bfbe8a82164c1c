/*
 * Shows a title, a line of text and a play button, and a tap on the button starts the flight
 * screen. The level in w.state.nivel drives both: draw words the offer from it, and tap may reset
 * it before n1 reads it.
 */
#include "game/flight/niveles_stand_in.h"

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/levels/level_table.h"

namespace velkoran {

namespace {
constexpr float kCentreX = 240;
}  // namespace

void NivelesStandIn::create(World& w) {
    sprite.art = Art::BotonP;
    sprite.frame = 1;  // the "play" symbol
    sprite.anim_speed = 0;
    sprite.xscale = sprite.yscale = 1.4;
    x -= 36 * 1.4;  // centred on its placed x
    tappable = true;
    // Star::step adds vely to y, so stars on this screen fall 2 pixels a step.
    w.state.vely = 2;
}

void NivelesStandIn::tap(World& w) {
    play_effect(w, "snd_tap");
    // Past the last level there is nothing to fly: start the levels over.
    if (!level_constants(w.state.nivel)) w.state.nivel = 1;
    // Comes after the reset above, so n1 starts with a level that has constants.
    w.goto_screen("n1");
}

void NivelesStandIn::draw(World& w, DrawList& out) {
    TextStyle title;
    title.role = FontRole::Title;
    title.halign = HAlign::Center;
    title.valign = VAlign::Middle;
    title.color = Rgba{255, 214, 90, 255};
    const bool all_flown = w.state.nivel > 20;
    // Text is placed from the button's y, so moving the button moves both texts with it.
    out.add(TextCmd{all_flown ? "Well flown!" : "Levels", kCentreX, static_cast<float>(y - 200),
                    title});
    TextStyle body;
    body.role = FontRole::Body;
    body.halign = HAlign::Center;
    body.valign = VAlign::Top;
    body.wrap_width = 360;
    out.add(TextCmd{all_flown
                        ? "All twenty levels are behind you.\nTap to fly level 1 again."
                        : "Tap to fly level " +
                              std::to_string(level_constants(w.state.nivel) ? w.state.nivel : 1) +
                              " again.",
                    kCentreX, static_cast<float>(y - 130), body});
    draw_self(out);
}

}  // namespace velkoran
