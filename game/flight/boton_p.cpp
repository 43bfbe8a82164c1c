#include "game/flight/boton_p.h"

#include "core/world.h"
#include "game/audio/effects.h"
#include "game/flight/dep.h"
#include "game/flight/ending.h"
#include "game/flight/pause_panel.h"
#include "game/flight/suma_de_puntos.h"
#include "game/flight/win_panel.h"
#include "game/levels/level_table.h"
#include "game/screen_names.h"

namespace velkoran {

void BotonP::create(World& w) {
    sprite.art = Art::BotonP;
    sprite.anim_speed = 0;  // frames never advance by themselves: the frame is the role
    depth = 0;
    vel_memo = 0;
    velx_memo = vely_memo = 0;
    w.state.pausa = 0;
    park_flight_items(w);
}

void BotonP::tap(World& w) {
    switch (role) {
        case Role::Pause:
            // Its look says what a tap does: pause (frame 0) or resume (frame 1).
            if (frame() == 1)
                resume(w);
            else
                pause(w);
            break;
        case Role::LevelList:
            bank(w);
            w.goto_screen(kLevelsScreen);
            break;
        case Role::Restart:
            bank(w);
            w.audio.stop_all();
            w.restart_screen();
            break;
        case Role::NextLevel:
            bank(w);
            w.audio.stop_all();
            w.state.nivel += 1;
            // After the last level there is no level to fly: the closing scene tells the
            // journey's end and then opens the level pages.
            if (level_constants(w.state.nivel))
                w.goto_screen(kFlightScreen);
            else
                w.goto_screen(w.state.nivel == kLevelCount + 1 ? kEndingScreen : kLevelsScreen);
            break;
    }
}

void BotonP::key_pressed(World& w, Key k) {
    if (role == Role::Pause && (k == Key::Escape || k == Key::Pause)) tap(w);
}

void BotonP::pause(World& w) {
    // An ended run has nothing left to pause: the end blocks take the pause button away in
    // this frame's step, and a pause taken now could never be resumed.
    if (run_has_ended(w)) return;
    auto& s = w.state;
    play_effect(w, "snd_pausa");
    velx_memo = s.velx;
    vely_memo = s.vely;
    vel_memo = 1;
    s.vely = 0;
    s.velx = 0;
    s.pausa = 1;
    sprite.frame = 1;
    show_pause_menu(w);
}

void BotonP::resume(World& w) {
    auto& s = w.state;
    play_effect(w, "snd_pausa");
    s.velx = velx_memo;
    s.vely = vely_memo;
    s.pausa = 0;
    vel_memo = 0;
    sprite.frame = 0;
    park_pause_menu(w);
}

void BotonP::fields(FieldSink& f) const {
    f.num("vel_memo", vel_memo);
    f.num("velx_memo", velx_memo);
    f.num("vely_memo", vely_memo);
}

void park_flight_items(World& w) {
    for (Parked* p : w.all<Parked>()) p->park();
}

void each_button(World& w, BotonP::Role role, const std::function<void(BotonP&)>& f) {
    for (BotonP* b : w.all<BotonP>())
        if (b->role == role) f(*b);
}

void show_pause_menu(World& w) {
    each_button(w, BotonP::Role::LevelList, [](BotonP& b) { b.show(); });
    each_button(w, BotonP::Role::Restart, [](BotonP& b) { b.show(); });
    for (PausePanel* p : w.all<PausePanel>()) p->show();
}

void park_pause_menu(World& w) {
    each_button(w, BotonP::Role::LevelList, [](BotonP& b) { b.park(); });
    each_button(w, BotonP::Role::Restart, [](BotonP& b) { b.park(); });
    for (PausePanel* p : w.all<PausePanel>()) p->park();
}

void bank(World& w) {
    if (w.state.ganador != 1) return;
    // The run's own points go onto the points stored now, once: another copy of the game may
    // have spent or banked since the finish, and two leaving buttons may be tapped at once.
    Dep* dep = w.first<Dep>();
    if (dep && dep->banked) return;
    const double run = w.state.puntos + (dep ? dep->puntos_avance : 0);
    w.state.puntostotales = w.save.update().add_num("M", "Money", run);
    if (dep) dep->banked = true;
}

bool run_has_ended(World& w) {
    const auto& s = w.state;
    if (s.ganador == 1) return true;
    const Dep* dep = w.first<Dep>();
    // The last life may have gone in the previous frame's collisions: the director calls the
    // game over in this frame's step, after the taps and keys.
    return (dep && dep->game_over == 1) || s.vidas <= 0;
}

void end_pause(World& w) {
    auto& s = w.state;
    if (s.pausa == 0) return;
    for (BotonP* b : w.all<BotonP>())
        if (b->role == BotonP::Role::Pause && b->vel_memo == 1) {
            s.velx = b->velx_memo;
            s.vely = b->vely_memo;
            b->vel_memo = 0;
            b->sprite.frame = 0;
        }
    s.pausa = 0;
    park_pause_menu(w);
}

void set_resume_speed(World& w, double vely) {
    if (w.state.pausa == 0) return;
    for (BotonP* b : w.all<BotonP>())
        if (b->role == BotonP::Role::Pause && b->vel_memo == 1) b->vely_memo = vely;
}

void pause_on_focus_loss(World& w) {
    if (w.screen() != kFlightScreen || w.state.pausa != 0 || run_has_ended(w)) return;
    for (BotonP* b : w.all<BotonP>())
        if (b->role == BotonP::Role::Pause && b->frame() == 0) {
            b->tap(w);
            return;
        }
}

}  // namespace velkoran
