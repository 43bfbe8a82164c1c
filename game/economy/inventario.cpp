#include "game/economy/inventario.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/world.h"
#include "game/economy/box_kinds.h"
#include "game/economy/equipped_skin.h"

namespace velkoran {

namespace {

constexpr float kSlotSize = 64;
// A locked slot's tap says where its skin comes from, for this long.
constexpr int kLockedHintFrames = 90;

}  // namespace

// Accepts the text when strtod consumes all of it: "1" and "1.0" give 1, while "" (nothing parsed)
// and "1x" (a tail left over) give 0.
double ownership_value(const std::string& text) {
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    return end == s || *end != '\0' ? 0 : v;
}

void Inventario::create(World& w) {
    pag = lugar = serie = 0;
    {
        auto b = w.save.open();
        selected_ship = b.num(kMemoria, "selected_ship", 0);
        selected_blaster = b.num(kMemoria, "selected_blaster", 0);
        selected_button = b.num(kMemoria, "selected_button", 0);
        selected_button2 = b.num(kMemoria, "selected_button2", 0);
        b.grant_starters();
    }
    skin = &lootboxe_list();
    // A slot is tapped anywhere on its square, its top-left corner at the entity's point.
    hitbox = Rect{0, 0, kSlotSize, kSlotSize};
}

void Inventario::make_slot(int s, int l) {
    serie = s;
    lugar = l;
}

// Setting the art is what makes is_arrow() true. The animation is stopped because the frame tells
// the two arrows apart in tap and draw.
void Inventario::make_arrow(int frame) {
    sprite.art = Art::PageArrow;
    sprite.frame = frame;
    sprite.anim_speed = 0;
    hitbox.reset();  // the arrow's own picture
}

void Inventario::step(World& w) {
    // Series 2000, place 3, second page: 2000 + 3 + 5 = 2008. A page turn shows here at the next
    // step.
    sprite_skin = serie + lugar + pag;
    auto b = w.save.open();
    skin_active = ownership_value(b.text(kMemoria, std::to_string(sprite_skin), "0"));
}

void Inventario::tap(World& w) {
    if (is_arrow()) {
        const int to = sprite.frame < 0.5 ? 0 : 5;
        for (Inventario* e : w.all<Inventario>()) e->pag = to;
    }
    if (skin_active != 1) {
        if (!is_arrow()) locked_tap_frame_ = w.frame();
        return;
    }
    // The series whose selection this slot sets, by the number it shows.
    double Inventario::*copy = nullptr;
    const char* key = nullptr;
    if (sprite_skin > 1000 && sprite_skin < 2000) {
        copy = &Inventario::selected_ship;
        key = "selected_ship";
    } else if (sprite_skin > 2000 && sprite_skin < 3000) {
        copy = &Inventario::selected_blaster;
        key = "selected_blaster";
    } else if (sprite_skin > 3000 && sprite_skin < 4000) {
        copy = &Inventario::selected_button;
        key = "selected_button";
    } else if (sprite_skin > 4000 && sprite_skin < 5000) {
        copy = &Inventario::selected_button2;
        key = "selected_button2";
    }
    if (!copy) return;
    for (Inventario* e : w.all<Inventario>()) e->*copy = kNoSkin;
    this->*copy = sprite_skin;
    auto b = w.save.open();
    b.set_num(kMemoria, key, sprite_skin);
}

void Inventario::draw(World& w, DrawList& out) {
    if (is_arrow()) {
        // An arrow's number (0 or 5) is never an owned skin, so the slots' rule would cover it
        // with the lock; it shows its own picture instead and, between the two, the open page.
        draw_self(out);
        const bool mine = (sprite.frame < 0.5) == (pag == 0);
        const float dot_x = static_cast<float>(x + (sprite.frame < 0.5 ? 108 : -108));
        out.add(SpriteCmd{Art::Particle, 0, dot_x, static_cast<float>(y), mine ? 1.6f : 1.0f,
                          mine ? 1.6f : 1.0f, 0,
                          mine ? Rgba{120, 230, 255, 255} : Rgba{90, 110, 170, 255}, 1});
        return;
    }
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    DrawList& ov = w.overlay();
    if (skin_active == 1) {
        ov.add(StretchCmd{Art::SlotBack, 0, px, py, kSlotSize, kSlotSize});
        ov.add(StretchCmd{(*skin)[sprite_skin], 1, px, py, kSlotSize, kSlotSize});
        if (sprite_skin == selected_ship || sprite_skin == selected_blaster ||
            sprite_skin == selected_button || sprite_skin == selected_button2)
            ov.add(StretchCmd{Art::SlotSelected, 1, px, py, kSlotSize, kSlotSize});
        // The skin its series wears carries a mark from the first frame, even where no
        // selection is stored yet (the flight then wears the series' first skin).
        if (sprite_skin == worn_skin(w)) {
            ov.add(SpriteCmd{Art::Particle, 0, px + kSlotSize - 10, py + 10, 2.4f, 2.4f, 0,
                             Rgba{10, 30, 20, 255}, 0.95f});
            ov.add(SpriteCmd{Art::Particle, 0, px + kSlotSize - 10, py + 10, 1.6f, 1.6f, 0,
                             Rgba{110, 255, 160, 255}, 1});
        }
    } else {
        ov.add(StretchCmd{Art::SlotLocked, 1, px, py, kSlotSize, kSlotSize});
        if (const auto since = w.frame() - locked_tap_frame_; since < kLockedHintFrames) {
            // Over the row above, on a plate of its own, fading out at the end.
            const float a = since < kLockedHintFrames - 20
                                ? 1.0f
                                : static_cast<float>(kLockedHintFrames - since) / 20.0f;
            const float cx = std::clamp(px + kSlotSize / 2, 104.0f, 376.0f);
            ov.add(StretchCmd{Art::Pixel, 0, cx - 96, py - 34, 192, 30, Rgba{8, 12, 40, 255},
                              0.9f * a});
            TextStyle st;
            st.role = FontRole::Hud;
            st.color = Rgba{255, 255, 0, 255};
            st.alpha = a;
            st.halign = HAlign::Center;
            st.valign = VAlign::Middle;
            st.fit_width = 184;
            ov.add(TextCmd{"Find it in a box", cx, py - 19, st});
        }
    }
}

int Inventario::worn_skin(World& w) const {
    double Inventario::*copy = nullptr;
    SkinSeries series = SkinSeries::Ship;
    switch (serie) {
        case 1000:
            copy = &Inventario::selected_ship;
            break;
        case 2000:
            copy = &Inventario::selected_blaster, series = SkinSeries::Blaster;
            break;
        case 3000:
            copy = &Inventario::selected_button, series = SkinSeries::Button;
            break;
        case 4000:
            copy = &Inventario::selected_button2, series = SkinSeries::Button2;
            break;
        default:
            return 0;
    }
    // An equip tap leaves the choice with the tapped slot alone; at entry every slot holds it.
    const int first = skin_in_series(series, 0);
    for (const Inventario* e : w.all<Inventario>())
        if (const int s = skin_in_series(series, e->*copy); s != first || e->*copy == first)
            return s;
    return first;
}

void Inventario::fields(FieldSink& f) const {
    f.num("serie", serie);
    f.num("lugar", lugar);
    f.num("pag", pag);
    f.num("sprite", sprite_skin);
    f.num("skin_active", skin_active);
    f.num("selected_ship", selected_ship);
    f.num("selected_blaster", selected_blaster);
    f.num("selected_button", selected_button);
    f.num("selected_button2", selected_button2);
}

// Pairs entities with roles purely by creation order, so the screen must place them in kSlotRows
// order, arrows last. The sixth entity, for example, becomes series 2000, place 2. With fewer
// entities, the leftover roles are dropped.
void configure_inventory(World& w) {
    auto all = w.all<Inventario>();
    std::size_t i = 0;
    for (const SlotRow& row : kSlotRows)
        for (int l : row.lugares)
            if (i < all.size()) all[i++]->make_slot(row.serie, l);
    for (int frame : {0, 1})
        if (i < all.size()) all[i++]->make_arrow(frame);
}

}  // namespace velkoran
