#include "game/flight/sector_sky.h"

#include <algorithm>
#include <cmath>

#include "assets/art/sky_look.h"
#include "game/flight/dep.h"
#include "game/flight/ending.h"
#include "game/levels/level_table.h"
#include "game/screen_names.h"

namespace velkoran {

namespace {

// The nebula drifts a dozen pixels a distance tick, far slower than the stars: it is far away.
constexpr double kNebulaPixelsPerTick = 12;

struct FarBody {
    Art art;
    float x, y_start, y_end;  // where it is at the start of the level and at the finish
    float scale_start, scale_end;
    float alpha;
};

// I: the home world sinks away below; II: a ringed giant passes on the right; III: a red sun
// crosses the left; IV: the station draws near and grows.
constexpr FarBody kBodies[4] = {
    {Art::SkyPlanet, 84, 660, 960, 1, 1, 0.8f},
    {Art::SkyGiant, 360, 170, 620, 1, 1, 0.7f},
    {Art::SkySun, 430, 300, 700, 1, 1, 0.5f},
    {Art::SkyStation, 330, 170, 250, 0.42f, 1, 0.85f},
};

// As many stars as the menus keep on screen, falling as fast as theirs.
constexpr int kSkyStars = 40;
constexpr float kMenuFall = 2;
constexpr float kEndingFall = 0.25f;

// A fixed number in 0..1 for star i's property `salt`.
float star_hash(int i, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^
                      static_cast<std::uint32_t>(salt) * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

}  // namespace

void paint_star_sky(DrawList& out, const View& view, std::int64_t frame, float fall, Rgba tint) {
    constexpr float kMargin = 16;
    const float band_w = static_cast<float>(kRoomWidth);
    const float band_h = static_cast<float>(kRoomHeight) + 2 * kMargin;
    // Beyond the field the same stars repeat, band by band, as far as the display shows.
    const int i0 = static_cast<int>(std::floor(view.left / band_w));
    const int i1 = static_cast<int>(std::floor((view.right - 0.01f) / band_w));
    const int j0 = static_cast<int>(std::floor((view.top + kMargin) / band_h));
    const int j1 = static_cast<int>(std::floor((view.bottom + kMargin - 0.01f) / band_h));
    for (int n = 0; n < kSkyStars; ++n) {
        const float speed = fall * (0.85f + 0.3f * star_hash(n, 4));
        const float sx = star_hash(n, 1) * band_w;
        const float start = star_hash(n, 2) * band_h;
        const float sy =
            std::fmod(start + static_cast<float>(frame % 100000) * speed, band_h) - kMargin;
        // Twinkles between its two frames at its own pace, and turns as the stars do.
        const auto pace = static_cast<std::int64_t>(60 + 60 * star_hash(n, 3));
        const int twinkle = static_cast<int>(((frame + n * 17) / pace) % 2);
        const auto angle = static_cast<float>((frame + n * 31) % 360);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                out.add(SpriteCmd{Art::Star, twinkle, sx + static_cast<float>(i) * band_w,
                                  sy + static_cast<float>(j) * band_h, 1, 1, angle, tint, 1});
    }
}

void paint_sector_sky(DrawList& out, const View& view, int sector, double progress,
                      double distance) {
    if (sector < 1 || sector > 4) return;
    const SectorLook& look = sector_look(sector);
    out.clear_color = look.clear;
    const float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    const float room_h = static_cast<float>(kRoomHeight), room_w = static_cast<float>(kRoomWidth);
    // The nebula is laid in tiles of the field's size, scrolling down together: it repeats
    // down the plane without a seam, and side by side every other tile is its mirror image, so
    // the edges that meet are the same. The tiles are opaque and a pixel larger all round, so
    // wherever their edges fall on the display's pixels no gap or double row shows.
    const float off = std::floor(
        static_cast<float>(std::fmod(std::max(distance, 0.0) * kNebulaPixelsPerTick, kRoomHeight)));
    const float sx = (room_w + 2) / kSkyNebulaW, sy = (room_h + 2) / kSkyNebulaH;
    const int i0 = static_cast<int>(std::floor(view.left / room_w));
    const int i1 = static_cast<int>(std::floor((view.right - 0.01f) / room_w));
    const int j0 = static_cast<int>(std::floor((view.top - off) / room_h));
    const int j1 = static_cast<int>(std::floor((view.bottom - off - 0.01f) / room_h));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const bool mirrored = i % 2 != 0;
            const float left = static_cast<float>(i) * room_w;
            out.add(SpriteCmd{Art::SkyNebula, sector - 1, mirrored ? left + room_w + 1 : left - 1,
                              off + static_cast<float>(j) * room_h - 1, mirrored ? -sx : sx, sy});
        }
    const FarBody& b = kBodies[sector - 1];
    const float scale = b.scale_start + (b.scale_end - b.scale_start) * p;
    out.add(SpriteCmd{b.art, 0, b.x, b.y_start + (b.y_end - b.y_start) * p, scale, scale, 0,
                      Rgba{255, 255, 255, 255}, b.alpha});
}

void draw_field_sky(World& w, DrawList& out) {
    if (w.screen() == kFlightScreen) {
        const Dep* dep = w.first<Dep>();
        const int level = dep ? dep->level : w.state.nivel;
        const LevelConstants* lv = level_constants(level);
        // The drift follows the distance flown, so it stops whenever the field does.
        const double distance = dep ? dep->cont : 0;
        const double progress = lv ? distance / lv->finish_tick : 0;
        paint_sector_sky(out, w.view(), sector_of_level(level), progress, distance);
    } else if (w.screen() == kEndingScreen) {
        paint_sector_sky(out, w.view(), 4, 1, 0);
        paint_star_sky(out, w.view(), w.frame(), kEndingFall, sector_look(4).star);
    } else if (w.screen() == kOpenLootboxScreen) {
        paint_star_sky(out, w.view(), w.frame(), kMenuFall, Rgba{255, 255, 255, 255});
    }
}

}  // namespace velkoran
