#include "game/flight/dep.h"

#include <cmath>

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/music.h"
#include "game/flight/boton_p.h"
#include "game/flight/end_of_run.h"
#include "game/flight/hud.h"
#include "game/flight/star.h"
#include "game/levels/level_table.h"
#include "game/levels/schedule.h"
#include "game/player/ship.h"
#include "game/screen_names.h"

namespace velkoran {

void Dep::create(World& w) {
    cont = 0;
    t = 0;
    spawn_ob = spawn_meta = spawn_saboteador = spawn_saboteador2 = spawn_fugaz = spawn_fugaz2 = 0;
    r = 2;
    game_over = 0;
    contador = 0;
    contador_limite = {};
    limits_set = false;
    imprimir_dia = 0;

    auto& s = w.state;
    level = s.nivel;
    s.ganador = 0;
    s.vivo = 1;
    s.silencio2 = 0;
    s.escudo = s.boost = s.laser = 0;
    s.credits = s.htp = 0;
    s.silencio = 0;

    alarms[kStarTimer] = 60;
    depth = -1;
    last_of_depth = true;  // the HUD over anything else that draws at its depth

    if (w.screen() == kFlightScreen) {
        lesson.begin(w, level);
        s.puntos = 0;
        if (const LevelConstants* lv = level_constants(level)) start_level_music(w, lv->band);
        for (int i = 0; i < 32; ++i) {
            const double sx = w.random.real(0, kRoomWidth);
            const double sy = w.random.real(0, kRoomHeight);
            w.spawn<Star>(sx, sy);
        }
        vel_memo = 0;
    }
}

void Dep::alarm(World& w, int index) {
    if (index != kStarTimer || w.screen() != kFlightScreen) return;
    if (w.state.vely != 0) {
        Star& st = w.spawn<Star>(w.random.real(-16, kRoomWidth + 16), 0);
        st.depth = Star::kDepthStream;
    }
    // An eighth of a second is 7.5 frames: alternate 8 and 7. Set again whether or not a star
    // was made, so stars resume as soon as the field moves.
    alarms[kStarTimer] = star_long_ ? 8 : 7;
    star_long_ = !star_long_;
}

void Dep::key_held(World& w, Key key) {
    auto& s = w.state;
    switch (key) {
        case Key::Enter:
            // The whole game again, with the silence of the end panel's restart: no level
            // track plays on under the menu's.
            stop_every_sound(w);
            w.restart_game();
            break;
        case Key::P:
            // Freeze the field while P is held; S brings the speeds back.
            if (vel_memo == 0) {
                // Saved on the first held frame only; a second save would store the zeros set
                // below and lose the speeds.
                velx_memo = s.velx;
                vely_memo = s.vely;
                vel_memo = 1;
            }
            s.vely = 0;
            s.velx = 0;
            break;
        case Key::S:
            if (vel_memo == 1) {
                s.velx = velx_memo;
                s.vely = vely_memo;
                vel_memo = 0;
            }
            break;
        default:
            break;
    }
}

void Dep::step(World& w) {
    auto& s = w.state;
    if (w.screen() != kFlightScreen) return;
    w.audio.stop("msc_menu");
    musica(w);
    if (const LevelConstants* lv = level_constants(level)) {
        if (s.pausa == 0) {
            cont += s.vely / 60 / lv->divisor;
            const int now = static_cast<int>(std::floor(cont));
            if (now != t && w.tracing()) w.emit(std::move(w.event("tick").num("t", now)));
            t = now;
            if (s.ganador == 0) contador += kFrameSeconds;
        }
        band_operation(w, lv->band);
        run_level_schedule(w, *this, level);
    }
    if (s.vidas <= 0) {
        game_over = 1;
        if (Ship* ship = w.first<Ship>()) w.remove(*ship);
        s.vivo = 0;
    }
    if (game_over == 1 || s.ganador == 1) end_pause(w);
    if (game_over == 1) game_over_block(w, *this);
    if (s.ganador == 0) puntos_avance = t * 10;
    if (s.ganador == 1) finish_block(w, *this);
}

void Dep::draw(World& w, DrawList& out) {
    if (w.screen() == kFlightScreen) {
        lesson.draw(w, out);
        draw_hud(w, *this, out);
    }
    draw_bonus_message(w, *this, out);
}

void Dep::fields(FieldSink& f) const {
    f.num("cont", cont);
    f.num("t", t);
    f.num("r", r);
    f.num("spawn_ob", spawn_ob);
    f.num("spawn_meta", spawn_meta);
    f.num("spawn_saboteador", spawn_saboteador);
    f.num("spawn_saboteador2", spawn_saboteador2);
    f.num("spawn_fugaz", spawn_fugaz);
    f.num("spawn_fugaz2", spawn_fugaz2);
    f.num("contador", contador);
    if (limits_set)
        f.list("contador_limite", {contador_limite[1], contador_limite[2], contador_limite[3]});
    if (!D.empty()) f.text("D", D);
    f.num("puntos_avance", puntos_avance);
    f.num("game_over", game_over);
    f.num("imprimir_dia", imprimir_dia);
    f.num("vel_memo", vel_memo);
    f.num("velx_memo", velx_memo);
    f.num("vely_memo", vely_memo);
}

}  // namespace velkoran
