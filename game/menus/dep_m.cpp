#include "game/menus/dep_m.h"

#include "core/world.h"
#include "game/audio/music.h"
#include "game/flight/star.h"
#include "game/menus/text_styles.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {
constexpr int kStartStars = 32;
constexpr double kStarMargin = 16;  // new stars start just above the screen, across its width
// The title on the main menu.
constexpr float kTitleX = 240, kTitleY = 36, kTitleWrap = 420, kTitleLineSep = 48;
}  // namespace

void DepM::create(World& w) {
    w.state.vely = kFallSpeed;
    alarms[kStarTimer] = 1;
    for (int i = 0; i < kStartStars; ++i) {
        const double sx = w.random.real(0, kRoomWidth);
        const double sy = w.random.real(0, kRoomHeight);
        w.spawn<Star>(sx, sy);
    }
    menu_music(w);
    if (w.screen() == kMenuScreen || w.screen() == kShopScreen) w.ads().hide_banner();
}

void DepM::alarm(World& w, int index) {
    if (index != kStarTimer) return;
    w.spawn<Star>(w.random.real(-kStarMargin, kRoomWidth + kStarMargin), -kStarMargin);
    // An eighth of a second is 7.5 frames: alternate 7 and 8, as the flight's star timer does.
    alarms[kStarTimer] = star_long_ ? 8 : 7;
    star_long_ = !star_long_;
}

namespace {
constexpr float kShopTitleX = 456, kShopTitleY = 36;
constexpr float kInventoryTitleX = 240, kInventoryTitleY = 12;
}  // namespace

void DepM::key_pressed(World& w, Key key) {
    if (key == Key::F1) w.goto_screen(kFlightScreen);
}

void DepM::draw(World& w, DrawList& out) {
    // The economy screens' titles, in the HUD face of their texts, where nothing else stands:
    // the shop's across from its points, the inventory's over its tiles.
    if (w.screen() == kShopScreen || w.screen() == kInventoryScreen) {
        TextStyle st;
        st.role = FontRole::Hud;
        st.color = Rgba{150, 225, 255, 255};
        st.valign = VAlign::Top;
        const bool shop = w.screen() == kShopScreen;
        st.halign = shop ? HAlign::Right : HAlign::Center;
        w.overlay().add(TextCmd{shop ? "SHOP" : "INVENTORY", shop ? kShopTitleX : kInventoryTitleX,
                                shop ? kShopTitleY : kInventoryTitleY, st});
        return;
    }
    if (w.screen() != kMenuScreen) return;
    TextStyle title;
    title.role = FontRole::Title;
    title.color = kWhite;
    title.halign = HAlign::Center;
    title.valign = VAlign::Top;
    title.wrap_width = kTitleWrap;
    title.line_sep = kTitleLineSep;
    out.add(TextCmd{"VELKORAN", kTitleX, kTitleY, title});
}

}  // namespace velkoran
