#include "game/ads/house_ads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/geometry.h"
#include "core/world.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// How long the network takes, in frames: a banner half a second to a second and a half, a
// video one and a half to three seconds; one answer in six comes seconds late, and one load
// in ten fails.
constexpr int kBannerLoad = 30, kBannerSpread = 60;
constexpr int kVideoLoad = 90, kVideoSpread = 90;
constexpr int kLateMin = 120, kLateMax = 360;
constexpr int kLateOneIn = 6, kFailOneIn = 10;
// The clip's own events follow its frames.
constexpr int kStartedAfter = 12;

constexpr Rgba kInk{255, 255, 255, 255};
constexpr Rgba kGold{255, 214, 90, 255};
constexpr Rgba kNight{6, 10, 30, 255};

AdEvent typed(std::string type) {
    AdEvent e;
    e["type"] = std::move(type);
    return e;
}

TextStyle text_style(FontRole role, Rgba color, HAlign h, VAlign v = VAlign::Middle) {
    TextStyle s;
    s.role = role;
    s.color = color;
    s.halign = h;
    s.valign = v;
    return s;
}

// The ship looks the ads show off, in turn.
constexpr std::array<Art, 6> kShowcase{Art::Ship1003, Art::Ship1006, Art::Ship1002,
                                       Art::Ship1009, Art::Ship1005, Art::Ship1008};

}  // namespace

HouseAds::HouseAds(World& w, std::uint64_t seed) : w_(w), rng_(seed ^ 0x5EEDAD5ull) {}

int HouseAds::delay(int base, int spread) {
    int d = base + rng_.whole(0, spread);
    if (rng_.whole(1, kLateOneIn) == 1) d += rng_.whole(kLateMin, kLateMax);
    return d;
}

bool HouseAds::fails() {
    return rng_.whole(1, kFailOneIn) == 1;
}

void HouseAds::send(std::int64_t due, AdEvent e, Effect effect, int banner) {
    pending_.push_back(Pending{due, std::move(e), effect, banner});
}

// --- banner ---------------------------------------------------------------------------------

void HouseAds::add_banner(std::string_view, int) {
    // A new banner replaces the old one, which is never reported again.
    ++banner_serial_;
    banner_added_ = true;
    banner_loaded_ = banner_placed_ = banner_hidden_ = false;
    const bool ok = !fails();
    AdEvent e = typed("banner_load");
    e["id"] = 9817.0;
    e["loaded"] = ok ? 1.0 : 0.0;
    send(now_ + delay(kBannerLoad, kBannerSpread), std::move(e),
         ok ? Effect::BannerLoaded : Effect::BannerFailed, banner_serial_);
}

void HouseAds::hide_banner() {
    banner_hidden_ = true;
}

void HouseAds::move_banner(double x, double y) {
    banner_x_ = x;
    banner_y_ = y;
    banner_placed_ = true;
}

bool HouseAds::banner_showing() const {
    // Never over a flight, and never under a clip.
    return banner_added_ && banner_loaded_ && banner_placed_ && !banner_hidden_ &&
           video_ != Video::Playing && w_.screen() != kFlightScreen;
}

// --- rewarded video -------------------------------------------------------------------------

void HouseAds::load_rewarded_video(std::string_view) {
    if (video_ != Video::NotLoaded) return;  // one video at a time
    video_ = Video::Loading;
    const bool ok = !fails();
    send(now_ + delay(kVideoLoad, kVideoSpread),
         typed(ok ? "rewardedvideo_loaded" : "rewardedvideo_loadfailed"),
         ok ? Effect::VideoReady : Effect::VideoFailed);
}

std::string HouseAds::rewarded_video_status() const {
    switch (video_) {
        case Video::Ready:
            return "Ready";
        case Video::Loading:
            return "Loading";
        case Video::Playing:
            return "Playing";
        default:
            return "Not loaded";
    }
}

void HouseAds::show_rewarded_video() {
    if (video_ != Video::Ready) return;
    video_ = Video::Playing;
    clip_ = 0;
    rewarded_ = false;
    send(now_, typed("rewardedvideo_adopened"));
    send(now_ + kStartedAfter, typed("rewardedvideo_videostarted"));
}

void HouseAds::close_clip() {
    video_ = Video::NotLoaded;  // a shown video is spent; the game loads the next
    // "adclosed" is the clip's last word: a start still on its way is never reported after it.
    std::erase_if(pending_, [](const Pending& p) { return p.effect == Effect::None; });
    send(now_, typed("rewardedvideo_adclosed"));
}

// --- display and events ---------------------------------------------------------------------

double HouseAds::display_width() const {
    return kRoomWidth;
}

double HouseAds::display_height() const {
    return kRoomHeight;
}

std::optional<AdEvent> HouseAds::next_event() {
    if (arrived_.empty()) return std::nullopt;
    AdEvent e = std::move(arrived_.front());
    arrived_.pop_front();
    return e;
}

void HouseAds::frame(std::span<const InputEvent> input, DrawList& out) {
    ++now_;
    // The network's answers that are due, in the order they were sent.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due > now_) {
            ++it;
            continue;
        }
        bool report = true;
        switch (it->effect) {
            case Effect::BannerLoaded:
            case Effect::BannerFailed:
                report = it->banner == banner_serial_;
                if (report) banner_loaded_ = it->effect == Effect::BannerLoaded;
                break;
            case Effect::VideoReady:
                if (video_ == Video::Loading) video_ = Video::Ready;
                break;
            case Effect::VideoFailed:
                if (video_ == Video::Loading) video_ = Video::NotLoaded;
                break;
            case Effect::None:
                break;
        }
        if (report) arrived_.push_back(std::move(it->event));
        it = pending_.erase(it);
    }

    if (video_ == Video::Playing) {
        // The close button, or Enter, ends the clip at any time; the reward only comes with
        // the clip's last frame.
        for (const InputEvent& e : input) {
            const bool on_close = e.type == InputEvent::Type::TouchDown &&
                                  std::hypot(e.x - kCloseX, e.y - kCloseY) <= kCloseReach;
            const bool enter = e.type == InputEvent::Type::KeyDown && e.key == Key::Enter;
            if (on_close || enter) {
                draw_clip(out);
                close_clip();
                return;
            }
        }
        if (clip_ < kClipFrames && ++clip_ == kClipFrames && !rewarded_) {
            rewarded_ = true;
            AdEvent e = typed("rewardedvideo_watched");
            e["amount"] = 1.0;
            send(now_, std::move(e));
        }
        draw_clip(out);
        return;
    }
    if (banner_showing()) draw_banner(out);
}

// --- drawing --------------------------------------------------------------------------------

void HouseAds::draw_banner(DrawList& out) const {
    const float x = static_cast<float>(banner_x_);
    const float y = static_cast<float>(banner_y_);
    out.add(SpriteCmd{Art::AdBanner, 0, x, y});
    // Two messages in turn, four seconds each: the skins in the shop, the levels to fly.
    const bool skins = (now_ / 240) % 2 == 0;
    const float cy = y + static_cast<float>(kBannerH) / 2;
    if (skins) {
        const Art look = kShowcase[static_cast<std::size_t>((now_ / 480) % kShowcase.size())];
        out.add(SpriteCmd{look, static_cast<int>((now_ / 6) % 4), x + 30, cy, 0.62f, 0.62f});
        out.add(TextCmd{"40 skins to unlock", x + 60, cy - 10,
                        text_style(FontRole::Body, kInk, HAlign::Left)});
        out.add(TextCmd{"Open a box in the SHOP", x + 60, cy + 11,
                        text_style(FontRole::Body, kGold, HAlign::Left)});
    } else {
        out.add(SpriteCmd{Art::Meteorito, 0, x + 30, cy, 0.72f, 0.72f,
                          static_cast<float>((now_ * 2) % 360)});
        out.add(TextCmd{"20 levels to fly", x + 60, cy - 10,
                        text_style(FontRole::Body, kInk, HAlign::Left)});
        out.add(TextCmd{"Win all 60 diamonds", x + 60, cy + 11,
                        text_style(FontRole::Body, kGold, HAlign::Left)});
    }
}

void add_star_field(DrawList& out, const View& v, float t, Rgba tint) {
    const float W = static_cast<float>(kRoomWidth), H = static_cast<float>(kRoomHeight);
    // The tiles of the field's size the view reaches into.
    const int i0 = static_cast<int>(std::floor(v.left / W));
    const int i1 = static_cast<int>(std::ceil(v.right / W)) - 1;
    const int j0 = static_cast<int>(std::floor(v.top / H));
    const int j1 = static_cast<int>(std::ceil(v.bottom / H)) - 1;
    for (int i = 0; i < 90; ++i) {
        const float sx = std::fmod(static_cast<float>(i) * 97.31f, W);
        const float speed = 2 + static_cast<float>(i % 5);
        const float sy = std::fmod(static_cast<float>(i) * 151.7f + t * speed, H);
        for (int tj = j0; tj <= j1; ++tj)
            for (int ti = i0; ti <= i1; ++ti)
                out.add(SpriteCmd{Art::Star, i % 2, sx + static_cast<float>(ti) * W,
                                  sy + static_cast<float>(tj) * H, 1, 1, 0, tint,
                                  0.35f + 0.13f * static_cast<float>(i % 5)});
    }
}

void HouseAds::draw_clip(DrawList& out) const {
    const float W = static_cast<float>(kRoomWidth), H = static_cast<float>(kRoomHeight);
    const float t = static_cast<float>(clip_);
    out.clear_color = kNight;
    // Over the whole display when the clip has it to itself: its night and its stars are the
    // sky, repeated beyond the field as the game's own are.
    const bool whole = out.cmds.empty();
    const View v = whole ? w_.view() : View{};
    out.add(
        StretchCmd{Art::Pixel, 0, v.left, v.top, v.right - v.left, v.bottom - v.top, kNight, 1});
    // A star field streaming past, the same every showing.
    add_star_field(out, v, t, kInk);
    if (whole) out.field_from = out.cmds.size();
    // A ship flying through a field of rocks, a new skin each second, under the game's name.
    for (int i = 0; i < 4; ++i) {
        const float lane = 120.f * static_cast<float>(1 + (i * 2) % 3);
        const float my = std::fmod(static_cast<float>(i) * 230 + t * 5, H + 120) - 60;
        out.add(SpriteCmd{Art::Meteorito, i % 2, lane, my, 1, 1,
                          std::fmod(t * 2 + static_cast<float>(i * 70), 360.f)});
    }
    out.add(TextCmd{"VELKORAN", W / 2, 120, text_style(FontRole::Title, kInk, HAlign::Center)});
    out.add(TextCmd{"40 skins. 20 levels. One ship.", W / 2, 184,
                    text_style(FontRole::Body, kGold, HAlign::Center)});
    const std::size_t skin = static_cast<std::size_t>(clip_ / 60) % kShowcase.size();
    const float sway = 90 * std::sin(t / 38);
    out.add(
        SpriteCmd{Art::Particle, 0, W / 2 + sway, 560, 14, 14, 0, Rgba{90, 150, 255, 255}, 0.35f});
    out.add(SpriteCmd{kShowcase[skin], (clip_ / 5) % 4, W / 2 + sway, 560, 1.9f, 1.9f});
    out.add(TextCmd{"Unlock them in the SHOP", W / 2, 690,
                    text_style(FontRole::MenuButton, kInk, HAlign::Center)});

    // The countdown to the reward, and the bar that runs out with it.
    const int left = (kClipFrames - clip_ + 59) / 60;
    const std::string count =
        left > 0 ? "Reward in " + std::to_string(left) : "Reward earned: 1 FREE Random BOX";
    out.add(StretchCmd{Art::Pixel, 0, 0, 0, W, 80, Rgba{0, 0, 0, 255}, 0.55f});
    out.add(
        TextCmd{count, 24, 40, text_style(FontRole::Hud, left > 0 ? kInk : kGold, HAlign::Left)});
    const float done = t / static_cast<float>(kClipFrames);
    out.add(StretchCmd{Art::Pixel, 0, 0, 76, W, 4, Rgba{60, 70, 110, 255}, 1});
    out.add(StretchCmd{Art::Pixel, 0, 0, 76, W * done, 4, kGold, 1});
    // The close button: there from the start, as bright as the rest once the reward is won.
    out.add(SpriteCmd{Art::BotonX, 0, static_cast<float>(kCloseX), static_cast<float>(kCloseY), 1,
                      1, 0, kInk, left > 0 ? 0.7f : 1.f});
    if (left == 0)
        out.add(TextCmd{"Tap X to collect", W / 2, 780,
                        text_style(FontRole::MenuButton, kGold, HAlign::Center)});
}

}  // namespace velkoran
