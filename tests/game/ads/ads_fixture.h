#pragma once
// What the ad tests share: an ad service that records the game's calls and answers as told,
// and a headless run on one screen wired to it.
#include <string>
#include <vector>

#include "app/session.h"
#include "core/world.h"
#include "game/economy/cajas.h"

namespace velkoran::ads_test {

// Records every call, in order, as "add_banner unit 6", "move 60 1770", "hide", ...
class RecordingAds final : public AdService {
  public:
    std::vector<std::string> calls;
    std::string status = "Not loaded";
    double dw = 1080, dh = 1920, bw = 960, bh = 150;

    void add_banner(std::string_view unit, int code) override {
        calls.push_back("add_banner " + std::string(unit) + " " + std::to_string(code));
    }
    void hide_banner() override { calls.emplace_back("hide"); }
    void move_banner(double x, double y) override {
        calls.push_back("move " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
    }
    double banner_width() const override { return bw; }
    double banner_height() const override { return bh; }
    void load_rewarded_video(std::string_view unit) override {
        calls.push_back("load_video " + std::string(unit));
    }
    std::string rewarded_video_status() const override { return status; }
    void show_rewarded_video() override { calls.emplace_back("show_video"); }
    double display_width() const override { return dw; }
    double display_height() const override { return dh; }
    std::optional<AdEvent> next_event() override { return std::nullopt; }
    bool covers_game() const override { return false; }

    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

inline AdSettings no_house_ads() {
    AdSettings s;
    s.enabled = false;
    s.banner_unit = "unit-b";
    s.rewarded_video_unit = "unit-v";
    return s;
}

// A run on `screen` with the recording service and `random_qty` Random boxes stored; the first
// frame has run.
struct AdScreen {
    explicit AdScreen(const std::string& screen, double random_qty = 0)
        : s({.screen = screen}, no_house_ads()) {
        s.world().use_ads(&ads);
        s.world().save.open().set_num("Memoria", "b_random_qty", random_qty);
        s.step();
    }
    World& w() { return s.world(); }
    // One frame that handles these events.
    void send(std::initializer_list<AdEvent> events) {
        for (const auto& e : events) s.push_ad_event(e);
        s.step();
    }
    double random_qty() { return w().save.open().num("Memoria", "b_random_qty", -1); }
    Cajas* tile(int box) {
        for (Cajas* c : w().all<Cajas>())
            if (c->box == box) return c;
        return nullptr;
    }

    RecordingAds ads;
    Session s;
};

inline AdEvent banner_load(double loaded = 1, double id = 9817) {
    return {{"type", "banner_load"}, {"id", id}, {"loaded", loaded}};
}
inline AdEvent watched(double amount = 1) {
    return {{"type", "rewardedvideo_watched"}, {"amount", amount}};
}
inline AdEvent typed(const std::string& type) {
    return {{"type", type}};
}

}  // namespace velkoran::ads_test
