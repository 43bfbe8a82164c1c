#include "game/flight/end_of_run.h"

#include "core/approx.h"
#include "core/world.h"
#include "game/audio/effects.h"
#include "game/audio/music.h"
#include "game/flight/boton_p.h"
#include "game/flight/dep.h"
#include "game/flight/meta.h"
#include "game/flight/pause_panel.h"
#include "game/flight/suma_de_puntos.h"
#include "game/flight/win_panel.h"
#include "game/levels/level_table.h"
#include "game/player/ship.h"

namespace velkoran {

namespace {

void finish_contact(World& w, Ship& ship) {
    finish_stops(w);
    w.state.ganador = 1;
    ship.contmsc += 1;
    // The win sound belongs to the first frame of contact only.
    if (ship.contmsc == 1) play_effect(w, "snd_win");
}

void show_buttons(World& w, std::initializer_list<BotonP::Role> roles) {
    for (BotonP::Role r : roles) each_button(w, r, [](BotonP& b) { b.show(); });
}

// The in-run control an ended run takes away: the pause button, since there is nothing left
// to pause (and a pause would park the end panel's buttons).
void remove_pause_button(World& w) {
    each_button(w, BotonP::Role::Pause, [&](BotonP& b) { w.remove(b); });
}

}  // namespace

void register_flight_collisions(World& w) {
    w.on_collision<Ship, Meta>(
        [](World& world, Ship& ship, Meta&) { finish_contact(world, ship); });
}

// Once shown, nothing parks the end panels again (the pause button, the only thing that
// would, is gone), and the removed control stays removed: the blocks' later frames skip that.
void game_over_block(World& w, Dep& dep) {
    w.state.vely = 1;
    if (dep.game_over_shown) return;
    dep.game_over_shown = true;
    dep.game_over_frame = w.frame();
    show_buttons(w, {BotonP::Role::LevelList, BotonP::Role::Restart});
    for (PausePanel* p : w.all<PausePanel>()) {
        p->show();
        p->texto = "Game Over";
    }
    remove_pause_button(w);
}

void finish_block(World& w, Dep& dep) {
    auto& s = w.state;
    const bool first = !dep.finish_shown;
    dep.finish_shown = true;
    if (first) {
        show_buttons(w, {BotonP::Role::LevelList, BotonP::Role::Restart, BotonP::Role::NextLevel});
        for (WinPanel* p : w.all<WinPanel>()) p->show();
        for (SumaDePuntos* p : w.all<SumaDePuntos>()) p->show();
        dep.finish_frame = w.frame();
        // The clock stopped at the finish line: this is the run's finishing time.
        if (dep.level >= 1 && dep.level <= kLevelCount)
            dep.finish_record = w.records.record_finish(dep.level, dep.contador);
    }

    const auto& lim = dep.contador_limite;
    const std::string texto = dep.limits_set && lt(dep.contador, lim[1]) ? "You Win " : "You Lose ";
    w.each<WinPanel>([&](WinPanel& p) { p.texto = texto; });
    if (texto == "You Win " && !dep.D.empty()) {
        const bool third = lt(dep.contador, lim[3]) && s.vidas >= 3;
        const double stored = w.save.open().num("Diamantes", dep.D, 0);
        const bool due =
            stored < 1 || (lt(dep.contador, lim[2]) && stored < 2) || (third && stored < 3);
        if (due) {
            // Raised from what is stored now, under the lock: a count another copy of the game
            // raised meanwhile is never lowered, and its bonus is never paid twice. Each test
            // reads the file again, after the writes before it: a fast run raises a count of 0
            // to 1, 2 and 3 in one frame, and a slower one never lowers it.
            auto block = w.save.update();
            if (block.num("Diamantes", dep.D, 0) < 1) block.set_num("Diamantes", dep.D, 1);
            if (lt(dep.contador, lim[2]) && block.num("Diamantes", dep.D, 0) < 2)
                block.set_num("Diamantes", dep.D, 2);
            if (third && block.num("Diamantes", dep.D, 0) < 3) {
                block.set_num("Diamantes", dep.D, 3);
                s.puntos += 500;
                dep.imprimir_dia = 1;
            }
        }
    }
    if (first) remove_pause_button(w);
    s.vely = 1;
    s.puntostotales = w.save.open().num("M", "Money", 0) + s.puntos + dep.puntos_avance;
}

}  // namespace velkoran
