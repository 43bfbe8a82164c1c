#include "game/race/ghost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "game/flight/dep.h"
#include "game/levels/level_table.h"
#include "game/menus/text_styles.h"
#include "game/player/lanes.h"
#include "game/player/ship.h"
#include "game/screen_names.h"

namespace velkoran {
namespace {

constexpr float kGhostAlpha = 0.35f;
constexpr float kShipScale = 1.4f;  // as the ship draws itself
// Beyond this far past an edge, the ghost's ship is out of sight: the marker stands in.
constexpr float kOutOfSight = 40;
constexpr float kTopMarkerY = 104, kBottomMarkerY = 842;
// The gap's text stays clear of the corners' buttons.
constexpr float kTextLeft = 130, kTextRight = 350;

// The run clock's frame: it grows by one in each frame of the run that is neither paused nor
// past the finish.
std::size_t clock_frame(const Dep& dep) {
    return static_cast<std::size_t>(std::max(0L, std::lround(dep.contador * 60)));
}

// The first moment of the path at which it had flown `cont` or more.
std::optional<std::size_t> reached(const GhostPath& path, double cont) {
    const auto it =
        std::lower_bound(path.by_clock.begin(), path.by_clock.end(), cont,
                         [](const GhostPath::Sample& s, double c) { return s.cont < c; });
    if (it == path.by_clock.end()) return std::nullopt;
    return static_cast<std::size_t>(it - path.by_clock.begin());
}

}  // namespace

GhostPathMaker::GhostPathMaker(int level, Art skin) {
    path_.level = level;
    path_.skin = skin;
}

void GhostPathMaker::after_frame(World& w) {
    if (finished_ || w.screen() != kFlightScreen) return;
    const Dep* dep = w.first<Dep>();
    if (!dep) return;
    GhostPath::Sample s;
    if (const Ship* ship = w.first<Ship>(); ship && w.state.vivo == 1)
        s.x = static_cast<float>(ship->x);
    else if (!path_.by_clock.empty())
        s.x = path_.by_clock.back().x;
    s.cont = dep->cont;
    const std::size_t c = clock_frame(*dep);
    if (path_.by_clock.empty()) path_.by_clock.push_back({s.x, 0});
    while (path_.by_clock.size() <= c) path_.by_clock.push_back(s);
    if (w.state.ganador == 1) finished_ = true;
}

std::optional<GhostPlace> ghost_place(World& w, const GhostPath& path) {
    if (path.by_clock.empty() || w.screen() != kFlightScreen) return std::nullopt;
    const Dep* dep = w.first<Dep>();
    const LevelConstants* lv = level_constants(path.level);
    if (!dep || !lv || dep->level != path.level) return std::nullopt;
    if (w.state.ganador == 1 || dep->game_over == 1) return std::nullopt;
    const std::size_t now = clock_frame(*dep);
    const GhostPath::Sample& g = path.by_clock[std::min(now, path.by_clock.size() - 1)];
    GhostPlace place;
    place.x = g.x;
    // The field scrolls by vely pixels a frame, and the progress by vely / 60 / divisor.
    const double ahead_px = (g.cont - dep->cont) * 60 * lv->divisor;
    place.y = static_cast<float>(kShipRow - ahead_px);
    if (place.y < -kOutOfSight) place.side = GhostPlace::Side::AboveTop;
    if (place.y > kRoomHeight + kOutOfSight) place.side = GhostPlace::Side::BelowBottom;
    if (const auto at = reached(path, dep->cont)) {
        const double frames = static_cast<double>(now) - static_cast<double>(*at);
        place.gap = std::fabs(frames) / 60;
    }
    return place;
}

void paint_ghost(World& w, const GhostPath& path, DrawList& field) {
    const auto place = ghost_place(w, path);
    if (!place) return;
    // The ghost's engine flickers with the live ship's.
    int frame = 0;
    if (const Ship* ship = w.first<Ship>())
        frame = static_cast<int>(std::floor(ship->sprite.frame));
    frame = std::max(frame, 0) % std::max(art_info(path.skin).frames, 1);
    if (place->side == GhostPlace::Side::OnField) {
        // Paused, it stands fainter than the paused ship (0.2), as part of the frozen field.
        const float alpha = w.state.pausa == 1 ? kGhostAlpha * 0.4f : kGhostAlpha;
        field.add(SpriteCmd{path.skin, frame, place->x, place->y, kShipScale, kShipScale, 0,
                            Rgba{200, 230, 255, 255}, alpha});
        return;
    }
    // Off the field: a small ship at the edge in its lane, and the time between the two.
    const bool above = place->side == GhostPlace::Side::AboveTop;
    const float y = above ? kTopMarkerY : kBottomMarkerY;
    w.overlay().add(SpriteCmd{path.skin, frame, place->x, y, 0.6f, 0.6f, above ? 0.f : 180.f,
                              Rgba{200, 230, 255, 255}, 0.6f});
    if (!place->gap) return;
    char text[48];
    std::snprintf(text, sizeof text, "%.1f s %s", *place->gap, above ? "ahead" : "behind");
    TextStyle style = body_text(HAlign::Center, above ? VAlign::Top : VAlign::Bottom, 0);
    style.alpha = 0.85f;
    style.color = Rgba{214, 232, 255, 255};
    const float tx = std::clamp(place->x, kTextLeft, kTextRight);
    w.overlay().add(TextCmd{text, tx, above ? y + 26 : y - 26, style});
}

}  // namespace velkoran
