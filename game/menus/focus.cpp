#include "game/menus/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/world.h"
#include "game/menus/boton_menu.h"
#include "game/menus/boton_x.h"
#include "game/menus/reading_panel.h"
#include "game/screen_names.h"

namespace velkoran {
namespace {

constexpr double kRowSlack = 20;  // centres this close in y stand in one row

struct Placed {
    Entity* e;
    double cx, cy;
};

const Placed* find(const std::vector<Placed>& items, EntityId id) {
    for (const auto& p : items)
        if (p.e->id == id) return &p;
    return nullptr;
}

// While the credits or the guide cover the options screen, only what is drawn over the panel
// (its close button) takes the focus: the buttons under it are not there for the player.
int covering_depth(World& w) {
    int depth = std::numeric_limits<int>::max();
    if (reading_panel_open(w))
        for (const ReadingPanel* p : w.all<ReadingPanel>()) depth = std::min(depth, p->depth);
    return depth;
}

std::vector<Placed> placed_in_order(World& w) {
    std::vector<Placed> items;
    const int cover = covering_depth(w);
    for (Entity* e : w.all<Entity>()) {
        if (!e->tappable || !e->visible || e->depth >= cover) continue;
        const auto b = e->bbox();
        if (!b) continue;
        const double cx = (b->left + b->right) / 2, cy = (b->top + b->bottom) / 2;
        if (cx < 0 || cx > kRoomWidth || cy < 0 || cy > kRoomHeight) continue;  // parked
        items.push_back({e, cx, cy});
    }
    std::sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx;
    });
    // Rows: each starts at the first centre more than the slack below the row's first one.
    std::vector<int> row(items.size());
    double row_top = -1e9;
    int r = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].cy > row_top + kRowSlack) {
            ++r;
            row_top = items[i].cy;
        }
        row[i] = r;
    }
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return row[a] != row[b] ? row[a] < row[b] : items[a].cx < items[b].cx;
    });
    std::vector<Placed> out;
    out.reserve(items.size());
    for (std::size_t i : order) out.push_back(items[i]);
    return out;
}

}  // namespace

std::vector<Entity*> focus_order(World& w) {
    std::vector<Entity*> out;
    for (const auto& p : placed_in_order(w)) out.push_back(p.e);
    return out;
}

void ensure_focus(World& w) {
    if (!w.first<Focus>()) w.spawn<Focus>(0, 0);
}

void Focus::create(World&) {
    persistent = true;
    depth = -1000;  // over everything it rings
}

bool Focus::on_menu(World& w) const {
    return w.screen() != kFlightScreen;
}

void Focus::move(World& w, int by) {
    const auto items = placed_in_order(w);
    if (items.empty()) return;
    const int n = static_cast<int>(items.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (items[static_cast<std::size_t>(i)].e->id == target) at = i;
    if (!shown || at < 0)
        at = by > 0 ? 0 : n - 1;  // the first use shows the focus where reading starts (or ends)
    else
        at = ((at + by) % n + n) % n;
    target = items[static_cast<std::size_t>(at)].e->id;
    shown = true;
}

void Focus::step(World& w) {
    if (!on_menu(w)) return;
    if (w.screen() != screen_) {  // a new screen: reading starts again at its top
        screen_ = w.screen();
        target = 0;
    }
    const Input& in = w.input;
    const bool prev = in.key_pressed_on_keyboard(Key::Left) ||
                      in.key_pressed_on_keyboard(Key::Up) || in.pad_pressed(PadButton::DpadLeft) ||
                      in.pad_pressed(PadButton::DpadUp);
    const bool next = in.key_pressed_on_keyboard(Key::Right) ||
                      in.key_pressed_on_keyboard(Key::Down) ||
                      in.key_pressed_on_keyboard(Key::Tab) ||
                      in.pad_pressed(PadButton::DpadRight) || in.pad_pressed(PadButton::DpadDown);
    if (prev != next) move(w, next ? 1 : -1);
    // The focused thing went away (a panel closed): the nearest in reading order is next.
    if (shown && target != 0 && !find(placed_in_order(w), target)) {
        target = 0;
        if (!placed_in_order(w).empty()) target = placed_in_order(w).front().e->id;
    }
    if (shown && target == 0) move(w, 1);
}

void Focus::key_pressed(World& w, Key k) {
    if (!on_menu(w)) return;
    const Input& in = w.input;
    if (k == Key::Escape || k == Key::Back) {
        if (!in.key_pressed_on_keyboard(Key::Escape) && !in.pad_pressed(PadButton::Back)) return;
        if (acted_frame_ == w.frame()) return;
        acted_frame_ = w.frame();
        // An open panel closes first, as its close button would.
        if (BotonX* x = w.first<BotonX>()) {
            x->tap(w);
            return;
        }
        for (BotonMenu* b : w.all<BotonMenu>())
            if (b->texto == "Back") {
                b->tap(w);
                return;
            }
        return;
    }
    if (k != Key::Enter && k != Key::Space) return;
    // The keyboard's Enter or Space, or the pad's A; never a touch region.
    if (!in.key_pressed_on_keyboard(Key::Enter) && !in.key_pressed_on_keyboard(Key::Space) &&
        !in.pad_pressed(PadButton::A))
        return;
    if (acted_frame_ == w.frame()) return;
    acted_frame_ = w.frame();
    if (w.screen() != screen_) {
        screen_ = w.screen();
        target = 0;
    }
    const auto items = placed_in_order(w);
    const Placed* p = shown ? find(items, target) : nullptr;
    if (!p) {  // nothing focused yet: this press shows where the focus stands
        move(w, 1);
        return;
    }
    p->e->tap(w);
}

void Focus::draw(World& w, DrawList&) {
    if (!on_menu(w) || !shown || target == 0) return;
    Entity* e = w.find(target);
    if (!e || e->dead()) return;
    const auto b = e->bbox();
    if (!b) return;
    // A gold ring with a soft halo and a dark inner rim, so it reads on the light buttons and
    // the dark sky alike. The art's box has a margin round the visible shape: the ring hugs
    // the shape rather than the box.
    constexpr float kInset = 5, kRing = 3, kRim = 1, kHalo = 4;
    const float l = static_cast<float>(b->left) + kInset, t = static_cast<float>(b->top) + kInset;
    const float r = static_cast<float>(b->right) - kInset,
                bo = static_cast<float>(b->bottom) - kInset;
    DrawList& o = w.overlay();
    // A frame `width` wide whose inner edge lies `out` outside the ring's rectangle; the
    // corners are cut by `cut`, so the ring reads rounded.
    const auto frame = [&](float out, float width, float cut, Rgba c, float alpha) {
        const float L = l - out - width, T = t - out - width, R = r + out + width,
                    B = bo + out + width;
        o.add(StretchCmd{Art::Pixel, 0, L + cut, T, R - L - 2 * cut, width, c, alpha});
        o.add(StretchCmd{Art::Pixel, 0, L + cut, B - width, R - L - 2 * cut, width, c, alpha});
        o.add(StretchCmd{Art::Pixel, 0, L, T + cut, width, B - T - 2 * cut, c, alpha});
        o.add(StretchCmd{Art::Pixel, 0, R - width, T + cut, width, B - T - 2 * cut, c, alpha});
    };
    constexpr Rgba kGold{255, 206, 64, 255}, kDark{10, 12, 30, 255};
    frame(kRing, kHalo, kHalo + kRing, kGold, 0.3f);
    frame(0, kRing, kRing, kGold, 1);
    frame(-kRim, kRim, 0, kDark, 0.8f);
}

void Focus::fields(FieldSink& f) const {
    f.num("target", target);
    f.num("shown", shown ? 1 : 0);
}

}  // namespace velkoran
