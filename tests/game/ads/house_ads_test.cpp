// The house ads from the game's side: a banner that loads late or not at all, a video that
// becomes "Ready", plays over a game that stands still and silent, rewards only a clip watched
// to its end, and a run that replays exactly under its seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "assets/sound/sound.h"
#include "game/ads/house_ads.h"
#include "game/economy/cajas.h"
#include "game/menus/dep_m.h"

namespace velkoran {
namespace {

// Runs one screen with the default ad settings, so the session makes its own house ads, and traces
// from before the first frame so that no ad event is missed. The helpers advance real frames; what
// they read back is the save, the trace and the last frame's draw list.
struct House {
    explicit House(const std::string& screen, std::uint64_t seed = 3)
        : s({.screen = screen, .seed = seed}) {
        s.record_trace();
    }
    World& w() { return s.world(); }
    // Valid only while ads are enabled: with them off, house_ads() is null, as the last test
    // checks.
    HouseAds& ads() { return *s.house_ads(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) s.step();
    }
    // Tests the condition before each step, so it runs no frame if it already holds. A failed
    // ASSERT here returns from this helper only; the calling test goes on.
    void until(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) s.step();
        ASSERT_TRUE(done());
    }
    // Takes two frames, down then up, which count towards any frame total in a test.
    void touch(double x, double y) {
        s.step({InputEvent{InputEvent::Type::TouchDown, Key::Left, 1, x, y}});
        s.step({InputEvent{InputEvent::Type::TouchUp, Key::Left, 1, x, y}});
    }
    // Returns straight after the touch, so the loop does not go on over tiles once two frames have
    // run. FAIL is reached only when no tile has box 5.
    void tap_free_tile() {
        for (Cajas* c : w().all<Cajas>())
            if (c->box == 5) return touch(c->x, c->y);
        FAIL() << "no free tile";
    }
    double random_qty() { return w().save.open().num("Memoria", "b_random_qty", 0); }
    // Keeps whole trace lines in their order, for every event whose name begins with ad_, so
    // banner and loading events are in it as well as the clip's.
    std::vector<std::string> ad_trace() {
        std::vector<std::string> out;
        for (const auto& l : s.trace().lines())
            if (l.find("\"ev\":\"ad_") != std::string::npos) out.push_back(l);
        return out;
    }
    bool drew(Art art) {
        for (const auto& c : w().draw_list().cmds)
            if (const auto* sp = std::get_if<SpriteCmd>(&c); sp && sp->art == art) return true;
        return false;
    }
    Session s;
};

TEST(HouseAds, TheBannerLoadsLaterAndSitsAtTheFootClearOfEveryButton) {
    for (const char* screen : {"tienda", "inventario1"}) {
        House h(screen);
        h.step();
        EXPECT_FALSE(h.ads().banner_showing());  // nothing is ever there at once
        h.until([&] { return h.ads().banner_showing(); });
        EXPECT_DOUBLE_EQ(h.ads().banner_x(), 80);
        EXPECT_DOUBLE_EQ(h.ads().banner_y(), 804);
        EXPECT_TRUE(h.drew(Art::AdBanner));
        // The banner's corner plus its size: 80 + 320 = 400 and 804 + 50 = 854.
        const Rect banner{80, 804, 400, 854};
        for (const auto& e : h.w().all<Entity>())
            if (e->tappable && e->bbox()) {
                EXPECT_FALSE(e->bbox()->overlaps(banner)) << screen << " " << e->kind();
            }
    }
}

TEST(HouseAds, TheBannerIsNeverOverAFlight) {
    House h("tienda");
    h.until([&] { return h.ads().banner_showing(); });
    h.s.step({InputEvent{InputEvent::Type::KeyDown, Key::F1}});  // straight to the flight
    h.step(2);
    // Without this check the test could pass on a screen that is not the flight at all.
    ASSERT_EQ(h.w().screen(), "n1");
    EXPECT_FALSE(h.drew(Art::AdBanner));
}

TEST(HouseAds, AWatchedClipPausesTheGameThenRewardsAndRestartsTheShop) {
    House h("tienda");
    h.until([&] { return h.ads().rewarded_video_status() == "Ready"; });
    // Started only once the video is ready, since the wait can last many frames and would use up
    // the sound.
    h.w().audio.play("snd_win", 2);
    h.w().audio.play("msc_menu", 2, true);
    h.w().audio.pause("msc_menu");  // paused before the video: it stays paused after it
    // Whole frames, rounded down. The bound below keeps the sound short, because finding it still
    // paused after the clip proves something only if it would otherwise have run out.
    const std::size_t win_frames = synthesize_sound("snd_win").samples.size() / kSamplesPerFrame;
    ASSERT_LT(win_frames, 200u);
    h.tap_free_tile();
    ASSERT_TRUE(h.w().covered());
    // Counts every entity, not just stars, so any net gain or loss behind the clip shows.
    const int stars = h.w().count<Entity>();
    h.step(HouseAds::kClipFrames);
    // Nothing moved on: no star was born, no sound ran out.
    EXPECT_EQ(h.w().count<Entity>(), stars);
    EXPECT_TRUE(h.w().audio.is_paused("snd_win"));
    // The reward is stored as it is reported, behind the clip; the rest waits for the game.
    EXPECT_DOUBLE_EQ(h.random_qty(), 1);
    h.touch(HouseAds::kCloseX, HouseAds::kCloseY);
    h.step(4);
    EXPECT_FALSE(h.w().covered());
    EXPECT_DOUBLE_EQ(h.random_qty(), 1);
    EXPECT_NE(h.ads().rewarded_video_status(), "Ready");  // a new video is on its way
    EXPECT_TRUE(h.w().audio.is_playing("snd_win"));
    EXPECT_FALSE(h.w().audio.is_paused("snd_win"));
    EXPECT_TRUE(h.w().audio.is_paused("msc_menu"));
    // The rounding above can leave part of a frame unplayed; the frames already run since the
    // close make up for it.
    h.step(static_cast<int>(win_frames));
    EXPECT_FALSE(h.w().audio.is_playing("snd_win"));

    std::vector<std::string> types;
    for (const auto& l : h.ad_trace())
        for (const char* t : {"rewardedvideo_adopened", "rewardedvideo_videostarted",
                              "rewardedvideo_watched", "rewardedvideo_adclosed"})
            if (l.find(t) != std::string::npos) types.push_back(t);
    EXPECT_EQ(types,
              (std::vector<std::string>{"rewardedvideo_adopened", "rewardedvideo_videostarted",
                                        "rewardedvideo_watched", "rewardedvideo_adclosed"}));
    h.until([&] { return h.ads().rewarded_video_status() == "Ready"; });
}

TEST(HouseAds, AClipClosedEarlyGrantsNothing) {
    House h("tienda");
    h.until([&] { return h.ads().rewarded_video_status() == "Ready"; });
    h.tap_free_tile();
    // The margin of ten leaves the clip unfinished even though the tap has spent frames of its
    // own.
    h.step(HouseAds::kClipFrames - 10);
    h.s.step({InputEvent{InputEvent::Type::KeyDown, Key::Enter}});  // the keyboard's close
    h.s.step({InputEvent{InputEvent::Type::KeyUp, Key::Enter}});
    h.step(4);
    EXPECT_FALSE(h.w().covered());
    EXPECT_EQ(h.w().screen(), "tienda");
    EXPECT_DOUBLE_EQ(h.random_qty(), 0);
    // Looks at the trace as well as the save, since a reported reward with a refused amount would
    // leave the count at 0 too.
    for (const auto& l : h.ad_trace())
        EXPECT_EQ(l.find("rewardedvideo_watched"), std::string::npos);
}

TEST(HouseAds, AdClosedIsTheClipsLastEventHoweverEarlyItCloses) {
    // Closed on the clip's first frames (before it reports its start), midway, and after the
    // reward: nothing of that clip follows its "adclosed".
    for (const int shown : {0, 1, 5, 11, 12, 100, HouseAds::kClipFrames + 3}) {
        House h("tienda");
        h.until([&] { return h.ads().rewarded_video_status() == "Ready"; });
        h.tap_free_tile();
        h.step(shown);
        h.touch(HouseAds::kCloseX, HouseAds::kCloseY);
        // Long enough for a late event of the closed clip to turn up. The replacement video may
        // load meanwhile, but loading events are not among the four names collected.
        h.step(400);
        std::vector<std::string> clip;
        for (const auto& l : h.ad_trace())
            for (const char* t : {"rewardedvideo_adopened", "rewardedvideo_videostarted",
                                  "rewardedvideo_watched", "rewardedvideo_adclosed"})
                if (l.find(t) != std::string::npos) clip.push_back(t);
        // Guards front() and back(), which are undefined on an empty vector.
        ASSERT_FALSE(clip.empty()) << shown;
        EXPECT_EQ(clip.front(), "rewardedvideo_adopened") << shown;
        EXPECT_EQ(clip.back(), "rewardedvideo_adclosed") << shown;
        EXPECT_EQ(std::count(clip.begin(), clip.end(), "rewardedvideo_adclosed"), 1) << shown;
    }
}

TEST(HouseAds, TheClipShowsItsCountdownAndItsCloseButton) {
    House h("tienda");
    h.until([&] { return h.ads().rewarded_video_status() == "Ready"; });
    h.tap_free_tile();
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& c : h.w().draw_list().cmds)
            if (const auto* t = std::get_if<TextCmd>(&c)) out.push_back(t->text);
        return out;
    };
    auto has = [&](const std::string& t) {
        // Held in a local because each call to texts() builds a new vector, and begin and end must
        // come from the same one.
        const auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    };
    EXPECT_TRUE(has("Reward in 5"));
    EXPECT_TRUE(h.drew(Art::BotonX));
    // With about 60 frames left the countdown reads 1; the 60 steps that follow bring the total to
    // kClipFrames, and the reward text replaces it.
    h.step(HouseAds::kClipFrames - 60);
    EXPECT_TRUE(has("Reward in 1"));
    h.step(60);
    EXPECT_TRUE(has("Reward earned: 1 FREE Random BOX"));
    EXPECT_TRUE(h.drew(Art::BotonX));
}

TEST(HouseAds, TheSameSeedGivesTheSameAnswersAtTheSameFrames) {
    auto run = [](std::uint64_t seed) {
        House h("tienda", seed);
        h.step(900);
        return h.ad_trace();
    };
    // Trace lines carry their frame number, so equal lists mean equal timing as well as equal
    // answers.
    EXPECT_EQ(run(7), run(7));
    // Over a few seeds the network is sometimes slow and sometimes fails.
    bool failed = false;
    // Stops at the first seed that shows a failure. The seeds are fixed, so the result does not
    // vary between runs.
    for (std::uint64_t seed = 1; seed <= 40 && !failed; ++seed)
        for (const auto& l : run(seed))
            if (l.find("\"loaded\":0") != std::string::npos ||
                l.find("rewardedvideo_loadfailed") != std::string::npos)
                failed = true;
    EXPECT_TRUE(failed);
}

TEST(HouseAds, WithAdsOffTheFreeTileIsNeverReady) {
    AdSettings off;
    off.enabled = false;
    Session s({.screen = "tienda"}, off);
    EXPECT_EQ(s.house_ads(), nullptr);
    for (int i = 0; i < 900; ++i) s.step();
    // Asked through the world, which still has an ad service to answer when there is no HouseAds
    // object.
    EXPECT_EQ(s.world().ads().rewarded_video_status(), "Not loaded");
}

}  // namespace
}  // namespace velkoran
