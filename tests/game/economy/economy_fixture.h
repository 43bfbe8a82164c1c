#pragma once
// What the economy tests share: a headless run started on one of the economy screens over an
// in-memory save file, taps aimed at entities by their own boxes, and readers of what the
// last frame drew.
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/world.h"

namespace velkoran::economy_test {

struct Screen {
    // `seed` writes the save file before the first frame.
    explicit Screen(const std::string& name, const std::function<void(SaveFile::Block&)>& seed = {})
        : s({.screen = name}) {
        if (seed) {
            auto b = s.world().save.open();
            seed(b);
        }
        s.step();
    }

    World& w() { return s.world(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) s.step();
    }
    // One frame with a touch on the middle of the entity's box.
    void tap(const Entity& e) {
        const Rect b = *e.bbox();
        tap_at((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void tap_at(double x, double y) {
        s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, x, y}});
        s.step({InputEvent{InputEvent::Type::TouchUp, Key::Left, 1, x, y}});
    }
    // Re-enters a screen, as leaving and coming back does.
    void enter(const std::string& name) {
        w().goto_screen(name);
        s.step();
    }

    double num(std::string_view section, std::string_view key) {
        return w().save.open().num(section, key, -999);
    }
    std::string text(std::string_view key) {
        return w().save.open().text("Memoria", key, "absent");
    }

    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c)) out.push_back(t->text);
        return out;
    }
    bool drew_text(const std::string& text) {
        for (const auto& t : texts())
            if (t == text) return true;
        return false;
    }
    // The stretched pictures drawn with their top-left corner at (x, y).
    std::vector<StretchCmd> stretches_at(double x, double y) {
        std::vector<StretchCmd> out;
        for (const auto& c : w().draw_list().cmds)
            if (const auto* r = std::get_if<StretchCmd>(&c))
                if (r->x == static_cast<float>(x) && r->y == static_cast<float>(y))
                    out.push_back(*r);
        return out;
    }

    Session s;
};

}  // namespace velkoran::economy_test
