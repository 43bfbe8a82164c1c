#pragma once
// Racing your best: every flight is taped from the moment its screen is entered; a finish that
// sets the level's best keeps its tape beside the records; the next flight of that level
// replays the kept tape headless once and draws its ship as a ghost; a finish can be shared
// as a link; and a shared run plays back in a watch mode that writes nothing. All of it reads
// the world and draws over it: the run's trace and dump are what they are without it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/input_recorder.h"
#include "core/input_script.h"
#include "core/run_record.h"
#include "game/race/ghost.h"
#include "platform/keys.h"
#include "platform/storage.h"

namespace velkoran {

class World;

// The file beside the save that keeps level n's best run ("best-run-07.txt"); on the web its
// own storage key.
std::string best_run_name(int level);
// Where records.ini remembers the ghost switch: [ghost] shown = 1 or 0.
inline constexpr const char* kGhostSection = "ghost";
inline constexpr const char* kGhostShownKey = "shown";

// What a replay of a run reached.
struct Replayed {
    bool finished = false;
    std::int64_t finish_frame = 0;
    double time = 0;    // the run clock at the finish
    int diamonds = 0;   // the level's stored count once the replay is over
    double puntos = 0;  // the run's points at the end of the replay
    std::int64_t frames = 0;
};
// Replays `run` headless from its start, in memory, to its last frame; `each_frame` sees the
// world after every frame.
Replayed replay_run(const RunRecord& run, const std::function<void(World&)>& each_frame = {});
// Whether `run` replays to its own recorded finish (the same frame, the same time): a run
// that does not is cut, changed or of another build's play. *why says which, for a player.
bool run_checks_out(const RunRecord& run, std::string* why);

// Starts a world on `run`'s start: its level and random state, and the stored values it read
// (in the world's save, which must be in memory). Call before the world's first frame.
void start_like(World& w, const RunRecord& run);

class Race {
  public:
    // `storage`: where the kept runs live (null: nowhere, nothing kept). `ghost_on` false
    // starts with the ghost off whatever the records remember (--no-ghost).
    Race(Storage* storage, bool ghost_on);

    // Watches `w` from now on: the flight screen's entries, and the ghost drawn under it. The
    // kept runs join the player's files (erased by "Borrar", back with its undo), and the
    // ghost switch is read from the world's records.
    void attach(World& w);

    // The platform's events of frame f, before the frame runs: a tap on the race's own
    // controls acts on them (the world still gets every event, as it does without them).
    void before_frame(std::int64_t f, const std::vector<InputEvent>& events);
    // An event that acted between frames (a pause from outside), taped as frame f's.
    void note_event(std::int64_t f, const InputEvent& e);
    // After the frame: the tape, the finish, and the controls drawn over it.
    void after_frame(World& w);

    bool ghost_on() const { return ghost_on_; }
    // The ghost of the flight under way, if its level has a kept best.
    const GhostPath* ghost() const { return ghost_ ? &*ghost_ : nullptr; }
    // The run of the flight under way as taped so far (for a share, or a test).
    std::optional<RunRecord> current_run() const;

    // A card over the game until the next tap: why a link could not be watched.
    void show_notice(std::string title, std::string text);
    bool notice_shown() const { return !notice_title_.empty(); }
    // What the Share button says, once the platform has handed the link on.
    void set_share_label(std::string label) { share_label_ = std::move(label); }

    // A tap on "Share": the run's text, for the platform to pack and hand on. Returns what the
    // button says next ("Link copied").
    std::function<std::string(const RunRecord&)> on_share;

  private:
    void flight_entered(World& w, const std::string& screen);
    void load_ghost(World& w, int level);
    void keep_best(World& w);
    void set_ghost(bool on);
    void paint(World& w, DrawList& field);

    Storage* storage_;
    World* world_ = nullptr;
    bool ghost_on_;
    std::optional<GhostPath> ghost_;
    Art ghost_skin_ = Art::None;

    // The tape of the flight under way.
    struct Tape {
        RunRecord run;
        std::int64_t offset = 0;  // world frame = flight frame + offset
        std::optional<InputRecorder> recorder;
        bool kept_checked = false;
    };
    std::optional<Tape> tape_;
    std::int64_t pending_frame_ = 0;  // the frame before_frame() last saw
    std::vector<InputEvent> pending_events_;
    std::string share_label_ = "Share";
    std::string notice_title_, notice_text_;
    // What the last frame showed, for a tap in the next.
    bool switch_shown_ = false, share_shown_ = false;
};

// The watch mode: a shared run played back exactly, its input alone driving the world (the
// watcher's taps reach only "Fly it yourself"), with a banner saying whose flight this is.
class Watch {
  public:
    // `run` must check out (run_checks_out) and its script parse.
    explicit Watch(RunRecord run);
    void attach(World& w);
    const RunRecord& run() const { return run_; }
    const InputScript& script() const { return *script_; }
    // The watcher's events of a frame: a tap on "Fly it yourself" once it is offered.
    void take_input(const std::vector<InputEvent>& events);
    // "Fly it yourself" is up: the run is over and has had a moment on its end panel.
    bool flight_offered(World& w) const;
    // The watcher asked to fly the level themselves.
    std::function<void(int level)> on_fly;

  private:
    RunRecord run_;
    std::unique_ptr<InputScript> script_;
    bool offered_ = false;  // as last drawn
};

}  // namespace velkoran
