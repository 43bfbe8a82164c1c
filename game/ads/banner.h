#pragma once
// banner: the ad controller. At its creation it adds the banner and loads a rewarded video;
// then it answers every ad event on whatever screen is current: it places the loaded banner at
// the foot of the display on the inventory and the shop and hides it anywhere else, and turns
// a watched video into free Random boxes in the save file.
#include "core/entity.h"
#include "platform/ad_service.h"

namespace velkoran {

class World;

class Banner final : public Entity {
  public:
    std::string_view kind() const override { return "banner"; }
    void create(World& w) override;
    // One ad event, handled to its end; a reward already stored on its arrival is not stored
    // again.
    void on_ad_event(World& w, const AdEvent& e, bool reward_stored = false);

    static constexpr int kBannerCode = 6;      // the 320 x 50 banner
    static constexpr double kBannerId = 9817;  // the event group of the banner's events
};

// An ad event in its turn, handed to every controller on the screen; `early` when
// on_ad_arrival() already saw it.
void on_ad_event(World& w, const AdEvent& e, bool early);
// An ad event the moment it arrives while a full-screen ad covers the game: a reward is stored
// at once, so a player who quits on the video's last screen keeps the box.
void on_ad_arrival(World& w, const AdEvent& e);

// The reward an event grants, in Random boxes: its "amount" when that is a whole number from
// 0 to kMaxReward, else nothing at all, so a broken event can never spoil the stored count.
std::optional<double> reward_amount(const AdEvent& e);
inline constexpr double kMaxReward = 1000;

}  // namespace velkoran
