#include "game/flight/lesson.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "game/levels/level_table.h"
#include "game/menus/progress.h"
#include "game/player/boton_acelerar.h"
#include "game/player/boton_disparo.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"

namespace velkoran {

namespace {

constexpr int kFade = 20;         // frames a hint takes to come in or to go
constexpr int kButtonHint = 420;  // a button's hint stays 7 s unless used before
constexpr float kLaneTextY = 452, kLaneArtY = 590;

float fade_in(std::int64_t since) {
    return std::clamp(static_cast<float>(since) / kFade, 0.f, 1.f);
}

// How much of a hint shows now: in over kFade frames from `from`, out over kFade from `done`.
float shown(std::int64_t now, std::int64_t from, std::int64_t done) {
    if (from < 0) return 0;
    float a = fade_in(now - from);
    if (done >= 0) a = std::min(a, 1 - fade_in(now - done));
    return a;
}

// A line of the lesson on a dark band, so it reads over any sky and anything flying.
void lesson_text(const std::string& text, float x, float y, HAlign h, float alpha, DrawList& out) {
    TextStyle st;
    st.role = FontRole::MenuButton;
    st.halign = h;
    st.valign = VAlign::Middle;
    st.wrap_width = 460;
    st.line_sep = 34;
    st.alpha = alpha;
    TextStyle shadow = st;
    shadow.color = Rgba{0, 0, 0, 255};
    shadow.alpha = alpha * 0.8f;
    out.add(TextCmd{text, x, y + 2, shadow});
    out.add(TextCmd{text, x, y, st});
}

void band(float y, float h, float alpha, DrawList& out) {
    out.add(StretchCmd{Art::Pixel, 0, 0, y - h / 2, static_cast<float>(kRoomWidth), h,
                       Rgba{4, 8, 28, 255}, 0.62f * alpha});
}

// A ring that swells from the button and fades, once every 45 frames.
void pulse(World& w, float x, float y, float alpha, DrawList& out) {
    const float t = static_cast<float>(w.frame() % 45) / 45.f;
    const float s = 0.9f + 0.7f * t;
    out.add(
        SpriteCmd{Art::LessonRing, 0, x, y, s, s, 0, Rgba{255, 236, 150, 255}, alpha * (1 - t)});
}

}  // namespace

LessonWords lesson_words(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return {"Hold Left or Right\nto change lane", "Up: Speed", "Space: Fire"};
        case InputDevice::Pad:
            return {"Hold the d-pad left or right\nto change lane", "B: Speed", "A: Fire"};
        case InputDevice::Touch:
            break;
    }
    return {"Hold to change lane", "Speed", "Fire"};
}

void Lesson::begin(World& w, int level) {
    *this = Lesson{};
    if (level != 1 || w.records.any_finished()) return;
    // A save from before the records came may hold diamonds: that player has finished a level.
    for (int l = 1; l <= kLevelCount; ++l)
        if (stored_diamonds(w, l) > 0) return;
    due_ = true;
}

void Lesson::draw(World& w, DrawList& out) {
    if (!due_) return;
    const auto& s = w.state;
    const std::int64_t now = w.frame();
    const Ship* ship = s.vivo == 1 ? w.first<Ship>() : nullptr;
    // The run is over: the lesson has nothing more to say in it.
    if (!ship || s.ganador == 1) return;

    if (lanes_.from < 0) lanes_.from = now;
    if (lanes_.done < 0 && (ship->movder == 1 || ship->movizq == 1)) lanes_.done = now;
    const BotonAcelerar* speed = w.first<BotonAcelerar>();
    if (speed && speed_.from < 0 && speed->sprite.alpha == 1 && s.pausa == 0) speed_.from = now;
    if (speed_.from >= 0 && speed_.done < 0 && (s.vely == 10 || now - speed_.from > kButtonHint))
        speed_.done = now;
    const BotonDisparo* fire = w.first<BotonDisparo>();
    if (fire && fire_.from < 0 && fire->lleno == 1) fire_.from = now;
    if (fire_.from >= 0 && fire_.done < 0 && (fire->lleno == 0 || now - fire_.from > kButtonHint))
        fire_.done = now;
    // The pause menu has the screen while paused.
    if (s.pausa == 1) return;

    const LessonWords words = lesson_words(w.input.last_device());
    const bool touch = w.input.last_device() == InputDevice::Touch;
    if (const float a = shown(now, lanes_.from, lanes_.done); a > 0) {
        const bool two_lines = words.lanes.find('\n') != std::string::npos;
        band(kLaneTextY, two_lines ? 88 : 54, a, out);
        lesson_text(words.lanes, kRoomWidth / 2.f, kLaneTextY, HAlign::Center, a, out);
        // A finger pressing on each half, or the two keys to hold.
        const float press = 0.5f + 0.5f * std::sin(static_cast<float>(now) * 0.12f);
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? 120.f : 360.f;  // the outer lanes, one on each half
            if (touch) {
                out.add(SpriteCmd{Art::LessonRing, 0, x, kLaneArtY + 4, 0.4f + 0.25f * press,
                                  0.4f + 0.25f * press, 0, Rgba{190, 235, 255, 255},
                                  a * (0.9f - 0.5f * press)});
                out.add(SpriteCmd{Art::LessonHand, side, x, kLaneArtY + 6 * press, 1, 1, 0,
                                  Rgba{255, 255, 255, 255}, a * 0.92f});
            } else {
                out.add(SpriteCmd{Art::KeyCap, side, x, kLaneArtY, 1, 1, 0,
                                  Rgba{255, 255, 255, 255}, a * (0.75f + 0.25f * press)});
            }
        }
    }
    if (speed) {
        if (const float a = shown(now, speed_.from, speed_.done); a > 0) {
            const float x = static_cast<float>(speed->x), y = static_cast<float>(speed->y);
            pulse(w, x, y, a, out);
            lesson_text(words.speed, 12, y - 66, HAlign::Left, a, out);
        }
    }
    if (fire) {
        if (const float a = shown(now, fire_.from, fire_.done); a > 0) {
            const float x = static_cast<float>(fire->x), y = static_cast<float>(fire->y);
            pulse(w, x, y, a, out);
            lesson_text(words.fire, kRoomWidth - 12.f, y - 66, HAlign::Right, a, out);
        }
    }
}

}  // namespace velkoran
