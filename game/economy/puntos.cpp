#include "game/economy/puntos.h"

#include "core/world.h"
#include "game/economy/box_kinds.h"
#include "game/economy/bursts.h"

namespace velkoran {

void Puntos::create(World& w) {
    auto b = w.save.open();
    w.state.puntostotales = b.num("M", "Money", 0);
}

namespace {
constexpr int kPulseFrames = 30;
constexpr double kTitleRoom = 96;  // "SHOP" and a gap, at the line's right end
}  // namespace

void Puntos::draw(World& w, DrawList& out) {
    const double now = w.state.puntostotales;
    if (shown_set_ && now != shown_) changed_frame_ = w.frame();
    shown_set_ = true;
    shown_ = now;
    // A purchase pulses the figure: a flash of white that settles back to yellow, and a glow.
    const auto since = w.frame() - changed_frame_;
    const float pulse =
        since < kPulseFrames ? 1.0f - static_cast<float>(since) / kPulseFrames : 0.0f;
    if (pulse > 0)
        out.add(SpriteCmd{Art::Particle, 0, static_cast<float>(x + 110), static_cast<float>(y + 12),
                          9, 2.2f, 0, kYellow, 0.45f * pulse});
    TextStyle st;
    st.role = FontRole::Hud;
    st.color = Rgba{255, 255, static_cast<std::uint8_t>(255 * pulse), 255};
    st.halign = HAlign::Left;
    st.valign = VAlign::Top;
    // Short of the screen's title across the line: a longer number is drawn smaller, every
    // digit of it.
    st.fit_width = static_cast<float>(kRoomWidth - 2 * x - kTitleRoom);
    out.add(TextCmd{"Points: " + whole_text(w.state.puntostotales), static_cast<float>(x),
                    static_cast<float>(y), st});
}

}  // namespace velkoran
