#pragma once
// The ad service: the few calls the game makes of an ad network and the events the network
// answers with. A network's SDK plugs in behind this interface without the game changing; the
// game ships with its own "house" provider (game/ads/house_ads.h) and with NoAds.
//
// Every call is made on the frame loop's thread and returns at once; what it sets off is
// reported later by events, which the frame loop takes one at a time with next_event().
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/draw_list.h"
#include "platform/keys.h"

namespace velkoran {

// One value of an event: a number or a text. Values of any other kind never reach the game.
using AdValue = std::variant<double, std::string>;
// An event as a key-value map, e.g. {"id": 9817, "type": "banner_load", "loaded": 1}.
using AdEvent = std::map<std::string, AdValue, std::less<>>;

// The number under `key`; nothing when the key is missing or holds a text.
std::optional<double> ad_number(const AdEvent& e, std::string_view key);
// The text under `key`; nothing when the key is missing or holds a number.
std::optional<std::string_view> ad_text(const AdEvent& e, std::string_view key);

// Reads an event written as one JSON object. Numbers and texts become the event's values;
// true, false, null, arrays and objects are left out (the game would not read them). Anything
// but a JSON object is refused with *error set, and so is an object nested deeper than
// kAdEventMaxDepth or with more than kAdEventMaxMembers members: reading costs no more memory
// than the event keeps.
inline constexpr int kAdEventMaxDepth = 32;
inline constexpr std::size_t kAdEventMaxMembers = 256;
std::optional<AdEvent> ad_event_from_json(std::string_view json, std::string* error);
// The event as one JSON object (for the trace); a number that is not finite is written as null.
std::string ad_event_json(const AdEvent& e);

// The three identifiers of a deployment. The application identifier is for the provider's own
// start-up; the game passes only the two unit identifiers.
struct AdSettings {
    std::string app_id = "velkoran-house";
    std::string banner_unit = "house-banner";
    std::string rewarded_video_unit = "house-rewarded-video";
    bool enabled = true;  // false: no provider at all (NoAds)
};

class AdService {
  public:
    virtual ~AdService() = default;

    // --- Banner ---------------------------------------------------------------------------
    // Creates a banner (replacing any earlier one) and starts loading it; a "banner_load" event
    // tells how that went.
    virtual void add_banner(std::string_view unit, int code) = 0;
    virtual void hide_banner() = 0;
    // Places the banner's top-left corner, in display pixels.
    virtual void move_banner(double x, double y) = 0;
    // The banner's size in display pixels.
    virtual double banner_width() const = 0;
    virtual double banner_height() const = 0;

    // --- Rewarded video -------------------------------------------------------------------
    virtual void load_rewarded_video(std::string_view unit) = 0;
    // "Ready" when a video can be shown now; any other text otherwise.
    virtual std::string rewarded_video_status() const = 0;
    // Plays the loaded video; its progress comes as "rewardedvideo_*" events.
    virtual void show_rewarded_video() = 0;

    // --- Display --------------------------------------------------------------------------
    // The display's size in pixels, as the banner is placed in it.
    virtual double display_width() const = 0;
    virtual double display_height() const = 0;

    // --- The frame loop -------------------------------------------------------------------
    // The oldest event that has arrived and not been taken yet; nothing when none waits.
    virtual std::optional<AdEvent> next_event() = 0;
    // True while a full-screen ad covers the game: the game stands still and is silent.
    virtual bool covers_game() const = 0;
    // Once a frame, after the game has drawn into `out` (or, while covers_game(), instead of
    // it), with the frame's input. A provider that draws inside the game's own picture (the
    // house ads) draws and reads touches here; a network with native views does nothing.
    virtual void frame(std::span<const InputEvent> /*input*/, DrawList& /*out*/) {}
};

// No ads: no banner is ever shown, no video is ever "Ready", no event ever arrives.
class NoAds final : public AdService {
  public:
    void add_banner(std::string_view, int) override {}
    void hide_banner() override {}
    void move_banner(double, double) override {}
    double banner_width() const override { return 0; }
    double banner_height() const override { return 0; }
    void load_rewarded_video(std::string_view) override {}
    std::string rewarded_video_status() const override { return "Not loaded"; }
    void show_rewarded_video() override {}
    double display_width() const override { return 0; }
    double display_height() const override { return 0; }
    std::optional<AdEvent> next_event() override { return std::nullopt; }
    bool covers_game() const override { return false; }
};

// The platform's debug output: standard error on the desktop.
void debug_output(std::string_view message);

}  // namespace velkoran
