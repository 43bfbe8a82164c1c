#pragma once
// What the menu tests share: a session started on a screen, taps on the entities found there
// (by their positions in the world, never by numbers copied from the layout), key presses and
// readers of the trace.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "core/world.h"
#include "game/menus/boton_menu.h"

namespace velkoran::menu_test {

struct Menus {
    // Starts on `screen` and runs its first frame, tracing from the start.
    explicit Menus(const std::string& screen = "") : s({.screen = screen}) {
        s.record_trace();
        s.step();
    }

    World& w() { return s.world(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) s.step();
    }

    // A touch that lands on (x, y) this frame and lifts the next; the screen change that a tap
    // makes takes effect at the end of the tap's frame.
    void tap_at(double x, double y) {
        s.step({{InputEvent::Type::TouchDown, Key::Left, 1, x, y}});
        s.step({{InputEvent::Type::TouchUp, Key::Left, 1, x, y}});
    }
    void tap(const Entity& e) { tap_at(e.x, e.y); }
    // Only the tap's own frame: what it changes before the next frame runs.
    void tap_frame(const Entity& e) {
        s.step({{InputEvent::Type::TouchDown, Key::Left, 1, e.x, e.y}});
    }
    void lift() { s.step({{InputEvent::Type::TouchUp, Key::Left, 1, 0, 0}}); }

    BotonMenu* button(std::string_view texto) {
        for (auto* b : w().all<BotonMenu>())
            if (b->texto == texto) return b;
        return nullptr;
    }
    void tap_button(std::string_view texto) {
        BotonMenu* b = button(texto);
        ASSERT_NE(b, nullptr) << "no button \"" << texto << "\" on " << w().screen();
        tap(*b);
    }
    template <typename T>
    void tap_first() {
        T* e = w().first<T>();
        ASSERT_NE(e, nullptr) << "nothing of that kind on " << w().screen();
        tap(*e);
    }

    void press(Key k) {
        s.step({{InputEvent::Type::KeyDown, k}});
        s.step({{InputEvent::Type::KeyUp, k}});
    }

    // Trace lines that contain every one of `parts`.
    int count(std::initializer_list<std::string_view> parts) {
        int n = 0;
        const auto& lines = s.trace().lines();
        for (std::size_t i = from_; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            bool all = true;
            for (auto p : parts) all = all && l.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    // Counts only what the trace shows from now on.
    void clear_trace() { from_ = s.trace().lines().size(); }

    Session s;
    std::size_t from_ = 0;
};

inline std::string sound(std::string_view op, std::string_view name) {
    return R"("ev":"sound","op":")" + std::string(op) + R"(","name":")" + std::string(name) + "\"";
}

}  // namespace velkoran::menu_test
