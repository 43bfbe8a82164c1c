#include "game/ads/banner.h"

#include <cmath>

#include "core/world.h"
#include "game/economy/box_kinds.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// The message goes to the platform's debug output and the trace, before the action it names.
void say(World& w, std::string_view message) {
    debug_output(message);
    w.debug(message);
}

bool shows_banner(const std::string& screen) {
    return screen == kInventoryScreen || screen == kShopScreen;
}

}  // namespace

namespace {

// Adds the reward to the Random boxes stored now.
void store_reward(World& w, const AdEvent& e) {
    if (const auto amount = reward_amount(e))
        w.save.update().add_num(kMemoria, "b_random_qty", *amount);
}

}  // namespace

std::optional<double> reward_amount(const AdEvent& e) {
    const auto amount = ad_number(e, "amount");
    // NaN fails every comparison, so it lands here with the infinities and the negatives.
    if (!amount || !(*amount >= 0 && *amount <= kMaxReward) || *amount != std::floor(*amount))
        return std::nullopt;
    return *amount;
}

void Banner::create(World& w) {
    w.ads().add_banner(w.ad_settings.banner_unit, kBannerCode);
    w.ads().load_rewarded_video(w.ad_settings.rewarded_video_unit);
}

void Banner::on_ad_event(World& w, const AdEvent& e, bool reward_stored) {
    const auto type = ad_text(e, "type");

    // 1. Where the banner goes: the foot of the display on the inventory and the shop, once it
    // has loaded; nowhere on any other screen, whatever the event.
    if (shows_banner(w.screen())) {
        const auto id = ad_number(e, "id");
        const auto loaded = ad_number(e, "loaded");
        if (id && *id == kBannerId && type && *type == "banner_load" && loaded && *loaded == 1) {
            AdService& ads = w.ads();
            ads.move_banner(ads.display_width() / 2 - ads.banner_width() / 2,
                            ads.display_height() - ads.banner_height());
        }
    } else {
        w.ads().hide_banner();
    }

    // 2. The rewarded video, on any screen.
    if (!type) return;
    if (*type == "rewardedvideo_adopened") {
        say(w, "Rewards Video Opened");
    } else if (*type == "rewardedvideo_videostarted") {
        say(w, "Rewards Video Started");
    } else if (*type == "rewardedvideo_watched") {
        say(w, "Rewards Video Watched");
        if (!reward_stored) store_reward(w, e);
    } else if (*type == "rewardedvideo_adclosed") {
        say(w, "Rewards Video Closed");
        w.restart_screen();
        w.ads().load_rewarded_video(w.ad_settings.rewarded_video_unit);
    }
}

void on_ad_event(World& w, const AdEvent& e, bool early) {
    for (Banner* b : w.all<Banner>()) b->on_ad_event(w, e, early);
}

void on_ad_arrival(World& w, const AdEvent& e) {
    const auto type = ad_text(e, "type");
    if (!type || *type != "rewardedvideo_watched") return;
    for (std::size_t i = w.all<Banner>().size(); i > 0; --i) store_reward(w, e);
}

}  // namespace velkoran
