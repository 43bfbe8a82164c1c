#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

namespace velkoran {

namespace {

constexpr long kMouseFinger = -1;  // as on the desktop: the mouse is one more finger
constexpr const char* kCanvas = "#canvas";

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self) {
    const auto k = key_from_code(e->code);
    if (!k) return EM_FALSE;  // the browser keeps its own keys (reload, devtools, ...)
    static_cast<WebInput*>(self)->key(*k, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    return EM_TRUE;  // arrows and space must not scroll, F1 must not open help
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* in = static_cast<WebInput*>(self);
    // A cancelled touch takes the last branch too: it ends as a TouchUp, so its finger does not
    // stay down.
    const InputEvent::Type t = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Type::TouchDown
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Type::TouchMove
                                                                    : InputEvent::Type::TouchUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        // The list also holds fingers that did not change; without this skip, lifting one finger
        // would lift those still resting.
        if (!p.isChanged) continue;
        in->touch(t, static_cast<long>(p.identifier), static_cast<double>(p.targetX),
                  static_cast<double>(p.targetY));
    }
    return EM_TRUE;  // no emulated mouse events after a touch, no scrolling or zoom
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* in = static_cast<WebInput*>(self);
    const double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
    // `button` is the one that changed (0 is the main one), while `buttons` is a mask of those
    // held (bit 1 is the main one), so a move counts only during a drag.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
        in->touch(InputEvent::Type::TouchDown, kMouseFinger, x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
        in->touch(InputEvent::Type::TouchUp, kMouseFinger, x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (e->buttons & 1))
        in->touch(InputEvent::Type::TouchMove, kMouseFinger, x, y);
    else
        return EM_FALSE;
    return EM_TRUE;
}

// Key releases go to whatever has the focus, so a key let go after the blur would otherwise stay
// held here.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->release_all();
    return EM_FALSE;
}

}  // namespace

// Codes name a key's physical place, not the letter it types, so the keyboard layout does not
// matter.
std::optional<Key> key_from_code(std::string_view code) {
    static constexpr std::pair<std::string_view, Key> kCodes[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},     {"Space", Key::Space},
        {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter},
        {"KeyP", Key::P},         {"KeyS", Key::S},
        {"KeyE", Key::E},         {"KeyQ", Key::Q},
        {"F1", Key::F1},
    };
    for (const auto& [name, key] : kCodes)
        if (name == code) return key;
    return std::nullopt;
}

// The callbacks keep the raw `this`, so the object must stay at its address for as long as they
// are registered.
WebInput::WebInput(const Letterbox& box) : box_(box) {
    const auto win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(win, this, true, on_key);
    emscripten_set_keyup_callback(win, this, true, on_key);
    emscripten_set_blur_callback(win, this, true, on_blur);
    emscripten_set_touchstart_callback(kCanvas, this, true, on_touch);
    emscripten_set_touchmove_callback(kCanvas, this, true, on_touch);
    emscripten_set_touchend_callback(kCanvas, this, true, on_touch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, on_touch);
    emscripten_set_mousedown_callback(kCanvas, this, true, on_mouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, on_mouse);
    // Released outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(win, this, true, on_mouse);
}

std::vector<InputEvent> WebInput::take() {
    return std::exchange(events_, {});
}

void WebInput::key(Key k, bool down, bool repeat) {
    auto& held = held_[static_cast<std::size_t>(k)];
    if (repeat || held == down) return;  // the game sees one press until the release
    held = down;
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    events_.push_back(e);
}

void WebInput::touch(InputEvent::Type type, long finger, double css_x, double css_y) {
    const auto it = std::find(fingers_.begin(), fingers_.end(), finger);
    if (type == InputEvent::Type::TouchDown) {
        if (it != fingers_.end()) return;
        fingers_.push_back(finger);
    } else {
        if (it == fingers_.end()) return;  // a finger we never saw go down
        if (type == InputEvent::Type::TouchUp) fingers_.erase(it);
    }
    InputEvent e;
    e.type = type;
    e.finger = finger;
    // Beyond the field, a touch acts at its nearest edge.
    e.x = field_coordinate(box_.logical_x(css_x), kFieldWidth);
    e.y = field_coordinate(box_.logical_y(css_y), kFieldHeight);
    events_.push_back(e);
}

void WebInput::release_all() {
    for (int k = 0; k < kKeyCount; ++k)
        if (held_[static_cast<std::size_t>(k)]) key(static_cast<Key>(k), false, false);
    // The events are pushed directly, since touch() would convert the position to a point on the
    // field. With fingers {-1, 3} down, 3 is lifted first, then -1.
    while (!fingers_.empty()) {
        InputEvent e;
        e.type = InputEvent::Type::TouchUp;
        e.finger = fingers_.back();
        e.x = -1;  // off the screen: lifting it taps nothing
        e.y = -1;
        fingers_.pop_back();
        events_.push_back(e);
    }
}

}  // namespace velkoran
