#pragma once
// boton_p: the buttons of the flight screen. One pauses and resumes the run (frame 0 pause,
// 1 resume); the other three leave the screen: level list (frame 2), restart (3) and next
// level (4), each banking the run's points first when the finish line was reached.
#include <functional>

#include "game/flight/parked.h"

namespace velkoran {

class World;

class BotonP final : public Parked {
  public:
    // Which of the four placed buttons this is, and so what a tap does.
    enum class Role { Pause, LevelList, Restart, NextLevel };

    std::string_view kind() const override { return "boton_p"; }
    void create(World& w) override;
    void tap(World& w) override;
    // Escape and the pad's Start act as a tap on the pause button.
    void key_pressed(World& w, Key k) override;
    void fields(FieldSink& f) const override;

    Role role = Role::Pause;
    int vel_memo = 0;
    double velx_memo = 0, vely_memo = 0;

    int frame() const { return static_cast<int>(sprite.frame); }

  private:
    void pause(World& w);
    void resume(World& w);
};

// Where each item waits, as a multiple of the screen width.
inline constexpr int kParkLevelList = 1, kParkRestart = 1, kParkPausePanel = 2;
inline constexpr int kParkNextLevel = 3, kParkSummary = 4, kParkWinPanel = 5;

// Parks the six items that wait off-screen (every one but the pause button).
void park_flight_items(World& w);
// Calls `f` on each of the flight's buttons of `role`.
void each_button(World& w, BotonP::Role role, const std::function<void(BotonP&)>& f);
// Shows the pause menu (level-list and restart buttons, pause panel), or parks it again.
void show_pause_menu(World& w);
void park_pause_menu(World& w);
// Writes the run's total as the banked "Money" when the finish line was reached.
void bank(World& w);

// True once the run is over: the finish line reached, the game over called, or the last life
// lost in a hit that the director has yet to see. Such a run is never paused.
bool run_has_ended(World& w);
// A run that ends while paused (a boost taken in the pause carries the finish line onto the
// ship) comes out of its pause, silently: the end blocks take the pause button away.
void end_pause(World& w);

// A speed that must hold after the pause whatever was saved when it began (the end of a
// boost sets 10): the resume brings back this one. Nothing happens outside a pause.
void set_resume_speed(World& w, double vely);

// The pause button's own action, when the game loses the player's attention (the window
// loses focus or is minimised, the page is hidden): a run under way pauses exactly as a tap on
// the pause button would. A paused or ended run, or another screen, stays as it is.
void pause_on_focus_loss(World& w);

}  // namespace velkoran
