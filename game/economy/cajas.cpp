#include "game/economy/cajas.h"

#include <cmath>
#include <string>

#include "core/approx.h"
#include "core/world.h"
#include "game/economy/box_kinds.h"
#include "game/economy/bursts.h"
#include "game/economy/rewarded_video.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// The box on a tile is the opening screen's box, smaller; its lock plate sits this far below
// the tile's point.
constexpr double kTileBoxScale = 0.47;
constexpr double kSaleBoxDy = 12, kOpenBoxDy = 12;
// The texts keep this far inside either side of the card, clear of its rim and glow.
constexpr double kCardTextMargin = 8;

// The glow of each kind's colour behind its box (index as BoxEmblem's frames).
constexpr std::array<Rgba, 5> kKindGlow{Rgba{224, 96, 255, 255}, Rgba{74, 160, 255, 255},
                                        Rgba{255, 138, 42, 255}, Rgba{62, 224, 138, 255},
                                        Rgba{255, 210, 74, 255}};

// How long a purchase's "+1 ... BOX" rises from its tile.
constexpr int kBoughtFrames = 50;

// How a tile the player cannot afford is drawn: greyed and half seen.
constexpr Rgba kDimTint{150, 150, 170, 255};
constexpr float kDimAlpha = 0.55f;

TextStyle tile_text() {
    TextStyle s;
    s.role = FontRole::Hud;
    s.color = kYellow;
    s.halign = HAlign::Center;
    s.valign = VAlign::Top;
    return s;
}

// The emblem frame of a tile: 0 Random, 1 Ship, 2 Blaster, 3 Button, 4 free.
int emblem_of(int box) {
    if (box == kFreeRandomTile) return 4;
    const int kind = box > kOpenTileOffset ? box - kOpenTileOffset : box;
    return is_box_kind(kind) ? kind - 1 : 0;
}

}  // namespace

double Cajas::price(int kind) const {
    switch (kind) {
        case kBoxShip:
            return box_ship_price;
        case kBoxBlaster:
            return box_blaster_price;
        case kBoxButton:
            return box_button_price;
        default:
            return box_random_price;
    }
}

void Cajas::create(World& w) {
    box = 0;
    box_x_qty = 0;
    sale_box = open_box = 0;
    box_random_price = kBoxKinds[kBoxRandom].price;
    box_ship_price = kBoxKinds[kBoxShip].price;
    box_blaster_price = kBoxKinds[kBoxBlaster].price;
    box_button_price = kBoxKinds[kBoxButton].price;
    w.state.usarcaja = 0;
    {
        auto b = w.save.open();
        read_counts(b);
    }
    sprite.art = Art::LootBox;
    sprite.anim_speed = kBoxAnimRate;
    sprite.xscale = sprite.yscale = kTileBoxScale;
    hitbox = Rect{-106, -84, 106, 100};
}

void Cajas::sell(int kind) {
    box = kind;
    sale_box = 1;
    if (kind == kFreeRandomTile) hitbox = Rect{-160, -84, 160, 100};
}

void Cajas::open_mode(int kind) {
    box = kind;
    open_box = 1;
    box_x_qty = count(kind - kOpenTileOffset);
    hitbox = Rect{-104, -108, 104, 48};
}

void Cajas::tap(World& w) {
    if (is_box_kind(box)) {
        // The purchase is worked out from what is stored now, not from the points and counts
        // this screen read at its entry: another copy of the game, or a reward that came after
        // the screen was made, may have changed them since.
        const double cost = price(box);
        bool bought = false;
        {
            auto b = w.save.update();
            if (b.at_least("M", "Money", cost)) {
                w.state.puntostotales = b.add_num("M", "Money", -cost);
                b.add_num(kMemoria, kBoxKinds[static_cast<std::size_t>(box)].count_key, 1);
                bought = true;
            } else {
                w.state.puntostotales = b.num("M", "Money", 0);
            }
            read_counts(b);
        }
        if (bought) {
            economy_burst(w, ParticleEffect::EllipseBurst, ParticleLayer::Behind, x, y, 10, kWhite);
            bought_frame_ = w.frame();
        }
        return;
    }
    if (box == kFreeRandomTile) {
        // Without a ready video nothing happens: no word, no sound, no effect.
        if (rewarded_video_status(w) == "Ready") show_rewarded_video(w);
        return;
    }
    const int kind = box - kOpenTileOffset;
    if (!is_box_kind(kind)) return;
    w.state.usarcaja = kind;
    economy_burst(w, ParticleEffect::Firework, ParticleLayer::Behind, x, y, 10, kYellow);
    if (box_x_qty > 0) w.goto_screen(kOpenLootboxScreen);
}

void Cajas::draw(World& w, DrawList& out) {
    const int emblem = emblem_of(box);
    const bool open = box > kOpenTileOffset;
    const Art card =
        open ? Art::InventoryCard : (box == kFreeRandomTile ? Art::ShopCardWide : Art::ShopCard);
    // A box the bank cannot pay for, or a kind the inventory holds none of, is shown dimmed
    // and unlit; its texts stay as they are.
    const bool dim =
        (is_box_kind(box) && !ge(w.state.puntostotales, price(box))) || (open && !(box_x_qty > 0));
    const Rgba tint = dim ? kDimTint : kWhite;
    const float a = dim ? kDimAlpha : 1.f;
    out.add(SpriteCmd{card, 0, static_cast<float>(x), static_cast<float>(y), 1, 1, 0, tint, a});
    const float bx = static_cast<float>(x);
    const float by = static_cast<float>(y + (open ? kOpenBoxDy : kSaleBoxDy));
    const float s = static_cast<float>(kTileBoxScale);
    const Rgba glow = kKindGlow[static_cast<std::size_t>(emblem)];
    if (!dim) out.add(SpriteCmd{Art::Particle, 0, bx, by - 10, 8, 6, 0, glow, 0.55f});
    const int frame = dim ? 0 : static_cast<int>(std::floor(sprite.frame));
    out.add(SpriteCmd{Art::LootBox, frame, bx, by, s, s, 0, tint, a});
    out.add(SpriteCmd{Art::BoxEmblem, emblem, bx, by, s, s, 0, tint, a});

    // The texts, over everything, each within the card.
    // A number too long for the card is drawn smaller, every digit of it.
    TextStyle st = tile_text();
    st.fit_width = static_cast<float>(art_info(card).w - 2 * kCardTextMargin);
    const float tx = static_cast<float>(x);
    auto text = [&](std::string str, double dy) {
        w.overlay().add(TextCmd{std::move(str), tx, static_cast<float>(y + dy), st});
    };
    if (open) {
        const int kind = box - kOpenTileOffset;
        if (!is_box_kind(kind)) return;
        text(std::string(kBoxKinds[static_cast<std::size_t>(kind)].title), -96);
        text("Qty: " + whole_text(box_x_qty), -72);
        return;
    }
    if (is_box_kind(box)) {
        // A purchase: "+1 Ship BOX" rises from the tile and fades.
        if (const auto since = w.frame() - bought_frame_; since < kBoughtFrames) {
            const float t = static_cast<float>(since) / kBoughtFrames;
            const float fade = 1 - t * t;
            const float ry = static_cast<float>(y) - 4 - 36 * t;
            // On a plate of the night of its own, so it reads over the box it rises from.
            w.overlay().add(StretchCmd{Art::Pixel, 0, tx - 78, ry - 3, 156, 30,
                                       Rgba{8, 12, 40, 255}, 0.8f * fade});
            TextStyle rise = st;
            rise.color = kWhite;
            rise.alpha = fade;
            rise.fit_width = 148;
            w.overlay().add(TextCmd{
                "+1 " + std::string(kBoxKinds[static_cast<std::size_t>(box)].title), tx, ry, rise});
        }
        text(std::string(kBoxKinds[static_cast<std::size_t>(box)].title), -72);
        text("Price: " + whole_text(price(box)), 40);
        text("Inventory: " + whole_text(count(box)), 72);
    } else if (box == kFreeRandomTile) {
        text("FREE Random BOX", -72);
        text("LET SEE AN ADD", 40);
        text("Inventory: " + whole_text(box_random_qty), 72);
    }
}

void Cajas::fields(FieldSink& f) const {
    f.num("box", box);
    f.num("sale_box", sale_box);
    f.num("open_box", open_box);
    f.num("box_x_qty", box_x_qty);
    count_fields(f);
}

void configure_sale_tiles(World& w, std::initializer_list<int> kinds) {
    auto tiles = w.all<Cajas>();
    auto k = kinds.begin();
    for (std::size_t i = 0; i < tiles.size() && k != kinds.end(); ++i, ++k) tiles[i]->sell(*k);
}

void configure_open_tiles(World& w, std::initializer_list<int> kinds) {
    auto tiles = w.all<Cajas>();
    auto k = kinds.begin();
    for (std::size_t i = 0; i < tiles.size() && k != kinds.end(); ++i, ++k) tiles[i]->open_mode(*k);
}

}  // namespace velkoran
