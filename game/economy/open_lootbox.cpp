#include "game/economy/open_lootbox.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/world.h"
#include "game/economy/box_kinds.h"
#include "game/economy/bursts.h"
#include "game/economy/cajas.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

constexpr double kSmokeRise = 40;
constexpr float kRevealSize = 128;
// The box is shown larger here than on the tiles: it is the whole screen's subject.
constexpr float kBoxScale = 1.25f;
// Each kind's light (index as BoxEmblem's frames).
constexpr Rgba kKindLight[] = {Rgba{224, 96, 255, 255}, Rgba{74, 160, 255, 255},
                               Rgba{255, 138, 42, 255}, Rgba{62, 224, 138, 255}};

TextStyle console_text() {
    TextStyle s;
    s.role = FontRole::Hud;
    s.color = kWhite;
    s.halign = HAlign::Center;
    s.valign = VAlign::Top;
    return s;
}

// The reveal's words, under the skin's kind.
constexpr Rgba kNewGold{255, 214, 74, 255};
constexpr Rgba kOwnedGrey{176, 190, 214, 255};
constexpr float kKindY = 156, kVerdictY = 190;
// A new skin's burst: sparks flying out from the skin, fading over this many frames.
constexpr int kBurstFrames = 48, kBurstSparks = 16;

int skin_slot(int skin) {
    const int series = skin / 1000, index = skin % 1000;
    if (series < 1 || series > 4 || index < 1 || index > 10) return -1;
    return (series - 1) * 10 + index - 1;
}

}  // namespace

std::string_view skin_kind_name(int skin) {
    switch (skin_slot(skin) < 0 ? 0 : skin / 1000) {
        case 1:
            return "Ship skin";
        case 2:
            return "Shot skin";
        case 3:
            return "Speed button skin";
        case 4:
            return "Fire button skin";
        default:
            return "";
    }
}

int draw_skin(Random& r, int kind) {
    switch (kind) {
        case kBoxRandom: {
            const int series = r.whole(1, 4);
            return series * 1000 + r.whole(1, 10);
        }
        case kBoxShip:
            return 1000 + r.whole(1, 10);
        case kBoxBlaster:
            return 2000 + r.whole(1, 10);
        case kBoxButton: {
            const int series = r.choose({3, 4});
            return series * 1000 + r.whole(1, 10);
        }
        default:
            return 0;
    }
}

void OpenLootbox::create(World& w) {
    push = 0;
    skin = &lootboxe_list();
    auto b = w.save.open();
    read_counts(b);
    for (int series = 1; series <= 4; ++series)
        for (int i = 1; i <= 10; ++i)
            owned_before[static_cast<std::size_t>(skin_slot(series * 1000 + i))] =
                b.text(kMemoria, std::to_string(series * 1000 + i), "0") == "1";
    sprite.art = Art::LootBox;
    sprite.anim_speed = kBoxAnimRate;
    sprite.xscale = sprite.yscale = kBoxScale;
}

void OpenLootbox::tap(World& w) {
    ++push;
    if (push <= 3) {
        economy_burst(w, ParticleEffect::EllipseBurst, ParticleLayer::Behind, x, y, 20, kYellow);
        if (push == 1) sprite.anim_speed = 6 * kBoxAnimRate;
        if (push == 2) sprite.frame = 8;
        if (push == 3) sprite.frame = 10;
        return;
    }
    if (push != 4) return;
    alarms[kReturn] = kReturnFrames;
    const int kind = w.state.usarcaja;
    // Only a box of a real kind has a skin to store; the opening screen is reached from a
    // tile of one, so this guards a screen started by hand.
    if (!is_box_kind(kind)) {
        open_box(w);
        return;
    }
    // The box must still be stored: another copy of the game may have opened it since this
    // screen read the counts. It is spent in the block that stores its skin, so one box never
    // gives two.
    const std::string_view count_key = kBoxKinds[static_cast<std::size_t>(kind)].count_key;
    auto b = w.save.update();
    if (b.busy()) {
        // Another copy is storing: whether the box is still there cannot be known yet, so
        // this tap does not count and the next one asks again.
        push = 3;
        alarms[kReturn] = -1;
        return;
    }
    if (!b.at_least(kMemoria, count_key, 1)) {
        no_box_left = true;  // the box stays closed, and the screen goes back as it would
        return;
    }
    open_box(w);
    b.set_text(kMemoria, std::to_string(random_number_skin), "1");
    b.add_num(kMemoria, count_key, -1);
    alarms[kCountWrite] = 1;
}

void OpenLootbox::open_box(World& w) {
    sprite.art = Art::LootBoxOpen;
    sprite.frame = 0;
    w.random.reseed();
    random_number_skin = draw_skin(w.random, w.state.usarcaja);
    alarms[kSmoke] = 1;
}

void OpenLootbox::alarm(World& w, int index) {
    switch (index) {
        case kCountWrite: {
            // The screen's copies follow the counts the opening stored.
            auto b = w.save.open();
            read_counts(b);
            return;
        }
        case kReturn:
            w.goto_screen(kInventoryScreen);
            return;
        case kSmoke:
            economy_burst(w, ParticleEffect::Smoke, ParticleLayer::Front, x, y - kSmokeRise, 1,
                          kWhite);
            alarms[kSmoke] = kSmokeEvery;
            return;
        default:
            return;
    }
}

void OpenLootbox::step(World&) {
    if (push >= 4) ++opened_frames;
}

void OpenLootbox::draw(World& w, DrawList& out) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const int kind = std::clamp(w.state.usarcaja, 1, 4);
    const float spin = static_cast<float>(w.frame() % 720) * 0.5f;
    DrawList& ov = w.overlay();
    const TextStyle st = console_text();
    const float cx = static_cast<float>(kRoomWidth / 2);

    // With no box left to open, the box is shown as it was before any tap.
    const int push = no_box_left ? 0 : this->push;
    // A spotlight of the kind's colour, brighter as the box is opened.
    const Rgba light = kKindLight[kind - 1];
    const float lit = 0.3f + 0.1f * static_cast<float>(std::min(push, 4));
    out.add(SpriteCmd{Art::Particle, 0, fx, fy - 40, 26, 26, 0, light, lit});

    if (push < 4) {
        // The build-up: the light behind the box grows and the box shakes harder with every
        // tap.
        if (push > 0) {
            const float glow = 0.8f + 0.35f * static_cast<float>(push);
            out.add(SpriteCmd{Art::LootRays, 0, fx, fy - 30, glow, glow, spin * push, kWhite,
                              0.3f * static_cast<float>(push)});
        }
        const double t = static_cast<double>(w.frame());
        const float amp = 1.6f * static_cast<float>(push);
        const float jx = amp * static_cast<float>(std::sin(t * 2.1) + 0.5 * std::sin(t * 5.3));
        const float jy = 0.5f * amp * static_cast<float>(std::cos(t * 3.7));
        const int frame = static_cast<int>(std::floor(sprite.frame));
        out.add(SpriteCmd{Art::LootBox, frame, fx + jx, fy + jy, kBoxScale, kBoxScale});
        out.add(SpriteCmd{Art::BoxEmblem, kind - 1, fx + jx, fy + jy, kBoxScale, kBoxScale});
        if (no_box_left)
            ov.add(TextCmd{"No box left", cx, 256, st});
        else
            ov.add(TextCmd{"Prees " + std::to_string(4 - push) + "\n" + " time(s) to open", cx, 256,
                           st});
        return;
    }

    // Opened: the box stays lit below, the skin stands large in a sunburst above it.
    out.add(SpriteCmd{Art::LootBoxOpen, 0, fx, fy, kBoxScale, kBoxScale});
    out.add(SpriteCmd{Art::BoxEmblem, kind - 1, fx, fy, kBoxScale, kBoxScale});
    const float top = static_cast<float>(kRoomHeight / 3);
    const float rx = cx, ry = top + kRevealSize / 2;
    const float grow = std::min(1.0f, static_cast<float>(opened_frames) / 18.0f);
    ov.add(SpriteCmd{Art::LootRays, 0, rx, ry, 1.5f * grow, 1.5f * grow, spin, kWhite, 0.9f});
    ov.add(
        SpriteCmd{Art::LootRays, 0, rx, ry, 1.1f * grow, 1.1f * grow, -spin * 1.6f, kWhite, 0.6f});
    ov.add(StretchCmd{(*skin)[random_number_skin], 0, cx - kRevealSize / 2, top, kRevealSize,
                      kRevealSize});
    ov.add(TextCmd{"saving inventory...", cx, static_cast<float>(kRoomHeight - 256), st});
    draw_verdict(ov, rx, ry);
    // The burst of the opening: a white flash that fades in a third of a second.
    if (opened_frames < 20) {
        const float a = 1.0f - static_cast<float>(opened_frames) / 20.0f;
        ov.add(StretchCmd{Art::Pixel, 0, 0, 0, static_cast<float>(kRoomWidth),
                          static_cast<float>(kRoomHeight), kWhite, 0.85f * a * a});
    }
}

void OpenLootbox::draw_verdict(DrawList& ov, float rx, float ry) const {
    const int slot = skin_slot(random_number_skin);
    if (slot < 0) return;
    TextStyle st;
    st.role = FontRole::Hud;
    st.halign = HAlign::Center;
    st.valign = VAlign::Top;
    st.color = kWhite;
    const float cx = static_cast<float>(kRoomWidth / 2);
    ov.add(TextCmd{std::string(skin_kind_name(random_number_skin)), cx, kKindY, st});
    const bool fresh = !owned_before[static_cast<std::size_t>(slot)];
    st.color = fresh ? kNewGold : kOwnedGrey;
    ov.add(TextCmd{fresh ? "New!" : "Already yours", cx, kVerdictY, st});
    if (!fresh || opened_frames >= kBurstFrames) return;
    // A new one bursts into light: a gold flare behind it and sparks flying out, fading.
    const float t = static_cast<float>(opened_frames) / kBurstFrames;
    const float fade = (1 - t) * (1 - t);
    ov.add(SpriteCmd{Art::Particle, 0, rx, ry, 6 + 14 * t, 6 + 14 * t, 0, kNewGold, 0.7f * fade});
    for (int i = 0; i < kBurstSparks; ++i) {
        const double a = 2 * 3.14159265358979 * i / kBurstSparks + 0.3 * (i % 2);
        const double r = (i % 2 ? 150 : 210) * (1 - (1 - t) * (1 - t));
        ov.add(SpriteCmd{Art::Particle, 0, rx + static_cast<float>(r * std::cos(a)),
                         ry + static_cast<float>(r * std::sin(a)), 0.9f, 0.9f, 0,
                         i % 3 ? kNewGold : kWhite, fade});
    }
}

void OpenLootbox::fields(FieldSink& f) const {
    f.num("push", push);
    count_fields(f);
    f.num("random_number_skin", random_number_skin);
}

}  // namespace velkoran
