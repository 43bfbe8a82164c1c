#pragma once
// dep: the level director of the flight screen. It resets the run, keeps the star field
// supplied, advances the progress clock that drives the level's schedule and the run clock
// that decides the diamonds, watches for the end of the run and draws the HUD.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/entity.h"
#include "core/records.h"
#include "game/flight/hud.h"
#include "game/flight/lesson.h"

namespace velkoran {

class Dep final : public Entity {
  public:
    std::string_view kind() const override { return "dep"; }
    void create(World& w) override;
    void alarm(World& w, int index) override;
    void key_held(World& w, Key key) override;
    void step(World& w) override;
    void draw(World& w, DrawList& out) override;
    void fields(FieldSink& f) const override;

    static constexpr int kStarTimer = 0;  // alarm index

    // The level this run flies: nivel when the director was created. The next-level button
    // raises nivel in its tap, and the rest of that frame must not rate the finished run as
    // the next level (nor store that level's diamonds) before the screen is left.
    int level = 0;
    double cont = 0;  // progress accumulator
    int t = 0;        // distance tick, the whole part of cont
    int r = 2;        // meteor-window cursor of the schedule
    int spawn_ob = 0, spawn_meta = 0;
    int spawn_saboteador = 0, spawn_saboteador2 = 0;
    int spawn_fugaz = 0, spawn_fugaz2 = 0;
    double contador = 0;                      // run clock, seconds
    std::array<double, 4> contador_limite{};  // indices 1 to 3; written by the schedule
    bool limits_set = false;                  // contador_limite starts empty
    std::string D;                            // the level's diamond key; written by the schedule
    double puntos_avance = 0;                 // distance points, t x 10
    bool banked = false;  // the run's points have gone onto the stored points (once a run)
    int game_over = 0;
    int imprimir_dia = 0;
    // The end blocks run in every frame, but what they bring in and take away stays put, so
    // that is done in the first frame of each only.
    bool game_over_shown = false, finish_shown = false;
    int vel_memo = 0;
    double velx_memo = 0, vely_memo = 0;
    HudNumber clock_text, points_text;  // drawing only: the HUD's texts as last formatted
    // The run's finishing time against the level's records, stored in the finish's first frame.
    std::optional<Records::Finish> finish_record;
    // Drawing only: the frames the finish and the game over were first shown, -1 before.
    std::int64_t finish_frame = -1, game_over_frame = -1;
    Lesson lesson;  // drawing only: the first flight's lesson, over level 1 until a finish

  private:
    bool star_long_ = false;  // the star timer alternates 7 and 8 frames: 7.5 on average
};

}  // namespace velkoran
