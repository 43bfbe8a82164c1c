#include "game/flight/ending.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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
    // Opacity grows over 40 frames and the clamp holds it at both ends: with from 50, it is 0 up
    // to frame 50, 0.5 at 70 and 1 from 90 on.
    return std::clamp(static_cast<float>(shown - from) / 40.f, 0.f, 1.f);
}

}  // namespace

void Fin::create(World& w) {
    // The whole screen is the button that skips the scene.
    hitbox = Rect{0, 0, kRoomWidth, kRoomHeight};
    alarms[kLeaveTimer] = kSceneFrames;
    diamonds = finished = with_diamond = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const int d = stored_diamonds(w, level);
        diamonds += d;
        with_diamond += d > 0;
        finished += d > 0 || w.records.best_time(level).has_value();
    }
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

std::vector<std::string> ending_lines(int finished, int with_diamond, int diamonds) {
    const auto plural = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (with_diamond == kLevelCount) {
        std::string more = diamonds < 60
                               ? plural(60 - diamonds, "more diamond waits", "more diamonds wait") +
                                     " for a faster flight without a scratch."
                               : "Every diamond is yours.";
        return {
            "You have reached the station, and every level holds a diamond. Thank you for "
            "flying them all!",
            "Diamonds: " + std::to_string(diamonds) + " / 60", more};
    }
    const int left = kLevelCount - with_diamond;
    return {"You have reached the station, but the journey is not over yet.",
            "Levels finished: " + std::to_string(finished) +
                " / 20\nDiamonds: " + std::to_string(diamonds) + " / 60",
            plural(left, "level still waits", "levels still wait") + " for " +
                (left == 1 ? "its" : "their") + " first diamond."};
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

    const std::vector<std::string> lines = ending_lines(finished, with_diamond, diamonds);
    TextStyle line = body_text(HAlign::Center, VAlign::Top, 420);
    line.alpha = fade_in(shown, 50);
    out.add(TextCmd{lines[0], 240, 470, line});

    TextStyle count;
    count.role = FontRole::Heading;
    count.color = Rgba{255, 224, 102, 255};
    count.halign = HAlign::Center;
    count.valign = VAlign::Top;
    count.line_sep = 36;
    count.alpha = fade_in(shown, 100);
    out.add(TextCmd{lines[1], 240, 540, count});

    TextStyle left = body_text(HAlign::Center, VAlign::Top, 420);
    left.color = Rgba{200, 214, 240, 255};
    left.alpha = fade_in(shown, 130);
    out.add(TextCmd{lines[2], 240, 624, left});

    TextStyle credits = body_text(HAlign::Center, VAlign::Top, 420);
    credits.alpha = fade_in(shown, 160);
    out.add(
        TextCmd{"Made by the VELKORAN team\nFonts: DejaVu - SDL2, stb and inih\nThank you "
                "for playing!",
                240, 700, credits});
}

void Fin::fields(FieldSink& f) const {
    f.num("diamonds", diamonds);
    f.num("shown", shown);
}

}  // namespace velkoran
