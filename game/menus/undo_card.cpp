#include "game/menus/undo_card.h"

#include <algorithm>

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/menus/progress.h"
#include "game/menus/text_styles.h"

namespace velkoran {

namespace {
// Between "Borrar" and the two toggles; the button is the pill at the card's right end.
constexpr double kCardY = 330;
constexpr Rect kButton{86, -34, 206, 34};  // from the card's middle
constexpr float kTextX = -190;
}  // namespace

void UndoCard::create(World&) {
    sprite.art = Art::UndoCard;
    sprite.anim_speed = 0;
    depth = -1200;  // over every panel and its close button
    hitbox = kButton;
    tappable = true;
}

void UndoCard::erased(PlayerFiles::Snapshot before) {
    if (!offered()) before_ = std::move(before);
    state = 0;
    left = kOffered;
    tappable = true;
}

void UndoCard::step(World& w) {
    if (left > 0) --left;
    if (left == 0) {
        before_ = {};  // the undo is no longer offered: what it held is let go
        tappable = false;
        w.remove(*this);
    }
}

void UndoCard::tap(World& w) {
    if (!offered()) return;
    play_effect(w, "snd_tap");
    state = undo_erase(w, before_) ? 1 : 2;
    left = kSaid;
    tappable = false;
    hitbox = Rect{0, 0, 0, 0};
    before_ = {};
}

void UndoCard::draw(World&, DrawList& out) {
    const float a = std::clamp(static_cast<float>(left) / kFade, 0.f, 1.f);
    const float cx = static_cast<float>(x), cy = static_cast<float>(y);
    if (state == 0) {
        out.add(SpriteCmd{Art::UndoCard, 0, cx, cy, 1, 1, 0, Rgba{255, 255, 255, 255}, a});
        TextStyle st = body_text(HAlign::Left, VAlign::Middle, 0);
        st.role = FontRole::MenuButton;
        st.alpha = a;
        out.add(TextCmd{kErasedText, cx + kTextX, cy, st});
        TextStyle b = button_text();
        b.color = Rgba{40, 22, 4, 255};
        b.alpha = a;
        out.add(TextCmd{kUndoText, cx + 140, cy, b});
        // What is left of the five seconds, as a bar along the card's foot.
        const float part = static_cast<float>(left) / kOffered;
        out.add(StretchCmd{Art::Pixel, 0, cx - 190, cy + 27, 380 * part, 3,
                           Rgba{127, 230, 255, 255}, 0.8f * a});
        return;
    }
    // Undone (or not): the card without its button says how it went.
    out.add(SpriteCmd{Art::UndoCard, 1, cx, cy, 1, 1, 0, Rgba{255, 255, 255, 255}, a});
    TextStyle st = button_text();
    st.alpha = a;
    if (state == 2) st.color = Rgba{255, 170, 150, 255};
    out.add(TextCmd{state == 1 ? kRestoredText : kUndoFailedText, cx, cy, st});
}

void UndoCard::fields(FieldSink& f) const {
    f.num("state", state);
    f.num("left", left);
}

void erase_with_undo(World& w) {
    PlayerFiles::Snapshot before = erase_progress(w);
    UndoCard* card = nullptr;
    w.each<UndoCard>([&](UndoCard& c) {
        if (!card) card = &c;
    });
    if (!card) card = &w.spawn<UndoCard>(kRoomWidth / 2.0, kCardY);
    card->erased(std::move(before));
}

}  // namespace velkoran
