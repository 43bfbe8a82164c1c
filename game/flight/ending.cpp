#include "game/flight/ending.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/world.h"
#include "game/audio/music.h"
#include "game/levels/level_table.h"
#include "game/menus/progress.h"
#include "game/menus/text_styles.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// Each line fades in a little after the one above it.
float fade_in(int shown, int from) {
    return std::clamp(static_cast<float>(shown - from) / 40.f, 0.f, 1.f);
}

}  // namespace

void Fin::create(World& w) {
    // The whole screen is the button that skips the scene.
    hitbox = Rect{0, 0, kRoomWidth, kRoomHeight};
    alarms[kLeaveTimer] = kSceneFrames;
    diamonds = 0;
    for (int level = 1; level <= kLevelCount; ++level) diamonds += stored_diamonds(w, level);
    if (w.state.silencio == 0 && !w.audio.is_playing(kMenuTrack)) w.audio.play(kMenuTrack, 2, true);
}

void Fin::step(World&) {
    ++shown;
}

void Fin::alarm(World& w, int index) {
    if (index == kLeaveTimer) leave(w);
}

void Fin::tap(World& w) {
    leave(w);
}

void Fin::key_pressed(World& w, Key key) {
    if (key == Key::Enter || key == Key::Space || key == Key::Escape) leave(w);
}

void Fin::leave(World& w) {
    w.goto_screen(kLevelsScreen);
}

void Fin::draw(World&, DrawList& out) {
    TextStyle title;
    title.role = FontRole::Title;
    title.color = kWhite;
    title.halign = HAlign::Center;
    title.valign = VAlign::Top;
    title.wrap_width = 440;
    title.line_sep = 62;
    title.alpha = fade_in(shown, 0);
    out.add(TextCmd{"Journey's end", 240, 360, title});

    TextStyle line = body_text(HAlign::Center, VAlign::Top, 420);
    line.alpha = fade_in(shown, 50);
    out.add(TextCmd{"You have reached the station: all twenty levels are flown.", 240, 520, line});

    TextStyle count;
    count.role = FontRole::Heading;
    count.color = Rgba{255, 224, 102, 255};
    count.halign = HAlign::Center;
    count.valign = VAlign::Top;
    count.alpha = fade_in(shown, 100);
    out.add(TextCmd{"Diamonds: " + std::to_string(diamonds) + " / 60", 240, 590, count});

    TextStyle credits = body_text(HAlign::Center, VAlign::Top, 420);
    credits.alpha = fade_in(shown, 160);
    out.add(
        TextCmd{"Made by the VELKORAN team\nFonts: DejaVu - SDL2, stb and inih\nThank you "
                "for playing!",
                240, 660, credits});
}

void Fin::fields(FieldSink& f) const {
    f.num("diamonds", diamonds);
    f.num("shown", shown);
}

}  // namespace velkoran
