#pragma once
// The house ads: the game's own ad provider. It behaves as an ad network does from the game's
// side (every answer comes later, as an event; some come late; some loads fail) but shows the
// game's own wares, drawn with the game's art: a 320 x 50 banner for the skins and the levels,
// and a five-second rewarded clip with a countdown and a close button. Its timing draws on a
// random source of its own, seeded from the run's seed, so a run replays exactly and the
// game's own random sequence is untouched.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/random.h"
#include "platform/ad_service.h"

namespace velkoran {

class World;

// The clip's star field over a view, tile by tile as the field repeats beyond its edges: each
// star streams down at its own speed, `t` frames on (0 for the field standing still).
void add_star_field(DrawList& out, const View& v, float t, Rgba tint);

class HouseAds final : public AdService {
  public:
    HouseAds(World& w, std::uint64_t seed);

    void add_banner(std::string_view unit, int code) override;
    void hide_banner() override;
    void move_banner(double x, double y) override;
    double banner_width() const override { return kBannerW; }
    double banner_height() const override { return kBannerH; }

    void load_rewarded_video(std::string_view unit) override;
    std::string rewarded_video_status() const override;
    void show_rewarded_video() override;

    double display_width() const override;
    double display_height() const override;

    std::optional<AdEvent> next_event() override;
    bool covers_game() const override { return video_ == Video::Playing; }
    void frame(std::span<const InputEvent> input, DrawList& out) override;

    static constexpr double kBannerW = 320, kBannerH = 50;  // logical pixels
    static constexpr int kClipFrames = 300;                 // five seconds
    // Where the clip's close button sits and how far a touch reaches it (logical pixels).
    static constexpr double kCloseX = 440, kCloseY = 40, kCloseReach = 34;

    // For tests: whether the banner is drawn now, and where (display pixels).
    bool banner_showing() const;
    double banner_x() const { return banner_x_; }
    double banner_y() const { return banner_y_; }

  private:
    enum class Video { NotLoaded, Loading, Ready, Playing };
    // What an event does to the provider when it arrives.
    enum class Effect { None, BannerLoaded, BannerFailed, VideoReady, VideoFailed };
    struct Pending {
        std::int64_t due;
        AdEvent event;
        Effect effect = Effect::None;  // None: the clip's own news (opened, started, watched)
        int banner = 0;                // the banner a banner's load is for
    };

    // A delay of about `base` frames; now and then a network is slow.
    int delay(int base, int spread);
    bool fails();
    void send(std::int64_t due, AdEvent e, Effect effect = Effect::None, int banner = 0);
    void close_clip();
    void draw_banner(DrawList& out) const;
    void draw_clip(DrawList& out) const;

    World& w_;
    Random rng_;
    std::int64_t now_ = 0;
    std::vector<Pending> pending_;  // in the order sent; each leaves once due
    std::deque<AdEvent> arrived_;

    int banner_serial_ = 0;  // each added banner replaces the one before
    bool banner_added_ = false, banner_loaded_ = false, banner_placed_ = false;
    bool banner_hidden_ = false;
    double banner_x_ = 0, banner_y_ = 0;

    Video video_ = Video::NotLoaded;
    int clip_ = 0;  // frames of the clip shown
    bool rewarded_ = false;
};

}  // namespace velkoran
