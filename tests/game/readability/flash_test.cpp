// Nothing flashes more than three times a second over a large area: frame after frame of the
// busiest moment of a flight, each part of the screen about a tenth of it in size is watched for
// flashes (a rise and a fall of a tenth of full luminance, the darker side below 0.8), and no one
// second may hold more than three.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/hazards/meteorito.h"
#include "game/player/lanes.h"
#include "game/powerups/escudo.h"
#include "game/powerups/laser.h"
#include "platform/headless/headless.h"  // drawn as a screenshot is: a desktop test
#include "tests/game/readability/picture.h"
#include "tests/support/sanitized.h"
#include "tests/support/srgb.h"

namespace velkoran {
namespace {

constexpr int kTileW = 160, kTileH = 142;  // 3 x 6 tiles, each about a tenth of the screen

float linear(std::uint8_t c) {
    return testing::srgb_to_linear(c);
}

// Mean relative luminance of each tile.
std::vector<float> tiles(const DrawList& list) {
    const Image img = testing::picture_of(list);
    const int cols = img.w / kTileW, rows = img.h / kTileH;
    std::vector<float> out(static_cast<std::size_t>(cols * rows));
    for (int y = 0; y < rows * kTileH; ++y)
        for (int x = 0; x < cols * kTileW; ++x) {
            const Rgba p = img.at(x, y);
            out[static_cast<std::size_t>((y / kTileH) * cols + x / kTileW)] +=
                0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
        }
    for (float& v : out) v /= kTileW * kTileH;
    return out;
}

// The most flashes in any 60 frames of one tile's luminance: a flash is a pair of opposing
// changes of at least 0.1, counted between the turning points of the curve.
int most_flashes_a_second(const std::vector<float>& lum) {
    std::vector<int> flash_frames;
    int dir = 0;
    float extreme = lum.empty() ? 0 : lum[0];
    int changes = 0;
    for (std::size_t i = 1; i < lum.size(); ++i) {
        const float d = lum[i] - extreme;
        if (dir >= 0 && lum[i] > extreme) {
            extreme = lum[i];
        } else if (dir <= 0 && lum[i] < extreme) {
            extreme = lum[i];
        }
        if (std::fabs(d) >= 0.1f && (d > 0 ? dir <= 0 : dir >= 0) &&
            std::min(lum[i], extreme) < 0.8f) {
            dir = d > 0 ? 1 : -1;
            extreme = lum[i];
            if (++changes % 2 == 0) flash_frames.push_back(static_cast<int>(i));
        }
    }
    int most = 0;
    for (std::size_t i = 0; i < flash_frames.size(); ++i) {
        int n = 0;
        for (std::size_t j = i; j < flash_frames.size() && flash_frames[j] < flash_frames[i] + 60;
             ++j)
            ++n;
        most = std::max(most, n);
    }
    return most;
}

TEST(Readability, NothingFlashesMoreThanThreeTimesASecondOverALargeArea) {
    // The counter itself: four opposing swings in a second make two flashes, eight make four.
    std::vector<float> blink;
    for (int i = 0; i < 60; ++i) blink.push_back((i / 8) % 2 ? 0.5f : 0.05f);
    EXPECT_GE(most_flashes_a_second(blink), 3);
    struct Scene {
        const char* what;
        std::function<void(World&, int frame)> each_frame;
    };
    // The busiest second there is: the laser cutting a rock every tenth of a second, with
    // the shield on and a burst of debris at each break. (Each frame is drawn in full, so one
    // second is what this can afford.)
    const Scene scenes[] = {
        {"the laser and the shield through a wave of rocks",
         [](World& w, int f) {
             if (f == 1) {
                 w.state.laser = 1;
                 w.spawn<Laser>(240, kShipRow - 8);
                 w.spawn<Escudo>(240, kShipRow);
             }
             if (f % 6 == 0) w.spawn<Meteorito>(240, 200);
         }},
        // Hits one after another: the ship's flash waits its turn, whatever the rate of hits.
        {"a rock striking the ship every tenth of a second",
         [](World& w, int f) {
             if (f % 6 == 0) w.spawn<Meteorito>(240, kShipRow - 16);
         }},
    };
    // Over two sectors' skies: the violet nebula with its giant, and the station's approach
    // (under AddressSanitizer, where each frame costs a second, the nebula's alone).
    const std::vector<int> levels =
        testing::kSanitized ? std::vector<int>{9} : std::vector<int>{9, 18};
    for (const int level : levels)
        for (const Scene& sc : scenes) {
            SCOPED_TRACE(level);
            Session s({.screen = "n1", .level = level, .invincible = true});
            s.step();
            std::vector<std::vector<float>> per_tile;
            for (int f = 1; f <= 60; ++f) {
                sc.each_frame(s.world(), f);
                s.step();
                const auto t = tiles(s.world().draw_list());
                per_tile.resize(t.size());
                for (std::size_t i = 0; i < t.size(); ++i) per_tile[i].push_back(t[i]);
            }
            for (std::size_t i = 0; i < per_tile.size(); ++i)
                EXPECT_LE(most_flashes_a_second(per_tile[i]), 3) << sc.what << ", tile " << i;
        }
}

}  // namespace
}  // namespace velkoran
