#include "app/race.h"

#include <cstdio>

#include "app/session.h"
#include "core/input_script.h"
#include "core/world.h"
#include "game/economy/equipped_skin.h"
#include "game/flight/dep.h"
#include "game/levels/level_table.h"
#include "game/race/race_overlay.h"
#include "game/screen_names.h"

namespace velkoran {
namespace {

constexpr SkinSeries kSeries[] = {SkinSeries::Ship, SkinSeries::Blaster, SkinSeries::Button,
                                  SkinSeries::Button2};

Art ship_art(int skin) {
    return lootboxe_list()[skin];
}

bool is_tap_in(const std::vector<InputEvent>& events, const Rect& area) {
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::TouchDown && area.contains(e.x, e.y)) return true;
    return false;
}

}  // namespace

std::string best_run_name(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "best-run-%02d.txt", level);
    return name;
}

void start_like(World& w, const RunRecord& run) {
    w.state.nivel = run.level;
    w.invincible = run.invincible;
    w.random.set_state(run.random);
    SaveFile::Block b = w.save.update();
    if (const LevelConstants* lv = level_constants(run.level))
        b.set_num("Diamantes", lv->key, run.diamonds);
    for (std::size_t k = 0; k < std::size(kSeries); ++k)
        b.set_num("Memoria", selection_key(kSeries[k]), run.skins[k]);
}

Replayed replay_run(const RunRecord& run, const std::function<void(World&)>& each_frame) {
    Replayed out;
    std::string err;
    const auto script = InputScript::parse(run.script, &err);
    if (!script) return out;
    SessionOptions so;
    so.level = run.level;
    so.screen = kFlightScreen;
    so.mixing = false;
    AdSettings no_ads;
    no_ads.enabled = false;
    Session s(so, no_ads);
    World& w = s.world();
    start_like(w, run);
    while (w.frame() < run.last_frame && !w.ended()) {
        s.step_script(&*script);
        if (!out.finished && w.state.ganador == 1) {
            out.finished = true;
            out.finish_frame = w.frame();
            if (const Dep* dep = w.first<Dep>()) out.time = dep->contador;
        }
        if (each_frame) each_frame(w);
    }
    out.frames = w.frame();
    out.puntos = w.state.puntos;
    if (const LevelConstants* lv = level_constants(run.level))
        out.diamonds = static_cast<int>(w.save.open().num("Diamantes", lv->key, 0));
    return out;
}

bool run_checks_out(const RunRecord& run, std::string* why) {
    const Replayed r = replay_run(run);
    if (!r.finished) {
        *why = "the run does not reach the finish line: it is cut short or was changed";
        return false;
    }
    if (r.finish_frame != run.finish_frame || r.time != run.time) {
        *why = "the run does not fly to the result it claims: it was changed";
        return false;
    }
    return true;
}

Race::Race(Storage* storage, bool ghost_on) : storage_(storage), ghost_on_(ghost_on) {}

void Race::attach(World& w) {
    world_ = &w;
    for (int level = 1; level <= 20; ++level) w.player_files.add(best_run_name(level));
    if (ghost_on_ && w.records.value(kGhostSection, kGhostShownKey) == "0") ghost_on_ = false;
    w.set_screen_listener(
        [this](World& world, const std::string& screen) { flight_entered(world, screen); });
    w.set_underlay([this](World& world, DrawList& field) { paint(world, field); });
}

void Race::flight_entered(World& w, const std::string& screen) {
    const bool first_screen = w.screen().empty();
    tape_.reset();
    ghost_.reset();
    share_label_ = "Share";
    if (screen != kFlightScreen || !level_constants(w.state.nivel)) return;
    Tape t;
    RunRecord& run = t.run;
    run.level = w.state.nivel;
    run.random = w.random.state();
    run.invincible = w.invincible;
    {
        SaveFile::Block b = w.save.open();
        run.diamonds = static_cast<int>(b.num("Diamantes", level_constants(run.level)->key, 0));
    }
    for (std::size_t k = 0; k < std::size(kSeries); ++k)
        run.skins[k] = equipped_skin(w, kSeries[k]);
    ghost_skin_ = ship_art(run.skins[0]);
    t.recorder.emplace("");
    // The game's first screen is entered at the start of frame 1, with that frame's events
    // already handed in; any later one at the end of the frame before the flight's first.
    t.offset = first_screen ? w.frame() - 1 : w.frame();
    if (first_screen && pending_frame_ == w.frame()) t.recorder->frame(1, pending_events_);
    tape_ = std::move(t);
    load_ghost(w, run.level);
}

void Race::load_ghost(World&, int level) {
    if (!storage_) return;
    const auto text = storage_->read(best_run_name(level));
    if (!text) return;
    std::string err;
    const auto best = read_run_text(*text, &err);
    if (!best || best->level != level) return;
    GhostPathMaker maker(level, ship_art(best->skins[0]));
    replay_run(*best, [&maker](World& replay) { maker.after_frame(replay); });
    if (maker.finished()) ghost_ = maker.take();
}

void Race::before_frame(std::int64_t f, const std::vector<InputEvent>& events) {
    pending_frame_ = f;
    pending_events_ = events;
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::KeyDown)
            notice_title_.clear();
    if (switch_shown_ && is_tap_in(events, kGhostSwitchArea)) set_ghost(!ghost_on_);
    // The run as flown up to the frame before: the tap on Share is no part of it.
    if (share_shown_ && is_tap_in(events, kShareArea) && on_share) {
        if (auto run = current_run()) share_label_ = on_share(*run);
    }
    if (tape_ && f - tape_->offset >= 1) tape_->recorder->frame(f - tape_->offset, events);
}

void Race::note_event(std::int64_t f, const InputEvent& e) {
    if (tape_ && f - tape_->offset >= 1)
        tape_->recorder->frame(f - tape_->offset, std::span(&e, 1));
}

void Race::after_frame(World& w) {
    if (!tape_ || w.screen() != kFlightScreen) return;
    RunRecord& run = tape_->run;
    const std::int64_t flight_frame = w.frame() - tape_->offset;
    run.last_frame = flight_frame;
    if (!run.finished() && w.state.ganador == 1) {
        run.finish_frame = flight_frame;
        if (const Dep* dep = w.first<Dep>()) run.time = dep->contador;
    }
    // The director weighs the finish against the records in its first frame after it.
    const Dep* dep = w.first<Dep>();
    if (run.finished() && !tape_->kept_checked && dep && dep->finish_record) {
        tape_->kept_checked = true;
        if (dep->finish_record->new_best) keep_best(w);
    }
}

std::optional<RunRecord> Race::current_run() const {
    if (!tape_) return std::nullopt;
    RunRecord run = tape_->run;
    run.script = tape_->recorder->text();
    return run;
}

void Race::keep_best(World& w) {
    if (!storage_) return;
    RunRecord run = *current_run();
    const std::string name = best_run_name(run.level);
    std::string why;
    if (!run_checks_out(run, &why)) {
        w.debug("best run not kept: " + why);
        return;
    }
    // Under the save folder's lock, as the save file and the records store: what a store of
    // this file that never finished left behind goes first.
    std::string err;
    const LockStatus lock = storage_->lock(SaveFile::kName, &err);
    if (lock == LockStatus::Held) storage_->remove_stale_temporaries(name);
    if (!storage_->replace(name, run_text(run), &err)) w.debug("best run not kept: " + err);
    if (lock == LockStatus::Held) storage_->unlock(SaveFile::kName);
}

void Race::set_ghost(bool on) {
    ghost_on_ = on;
    if (world_) world_->records.set_value(kGhostSection, kGhostShownKey, on ? "1" : "0");
}

void Race::show_notice(std::string title, std::string text) {
    notice_title_ = std::move(title);
    notice_text_ = std::move(text);
}

void Race::paint(World& w, DrawList& field) {
    if (!notice_title_.empty()) paint_notice(w.overlay(), notice_title_, notice_text_);
    if (ghost_on_ && ghost_) paint_ghost(w, *ghost_, field);
    switch_shown_ = tape_ && pause_menu_shown(w);
    if (switch_shown_) paint_ghost_switch(w.overlay(), ghost_on_, ghost_skin_);
    share_shown_ = tape_ && tape_->run.finished() && on_share && finish_shown(w);
    if (share_shown_) paint_share_button(w.overlay(), share_label_);
}

}  // namespace velkoran

namespace velkoran {

// After the finish, a second on the end panel before the offer: the result is seen first.
constexpr std::int64_t kOfferAfterFrames = 60;

Watch::Watch(RunRecord run) : run_(std::move(run)) {
    std::string err;
    auto script = InputScript::parse(run_.script, &err);
    script_ = std::make_unique<InputScript>(script ? std::move(*script) : InputScript{});
}

void Watch::attach(World& w) {
    start_like(w, run_);
    w.set_underlay([this](World& world, DrawList&) {
        offered_ = flight_offered(world);
        paint_watch_banner(world.overlay(), run_.level, offered_);
    });
}

bool Watch::flight_offered(World& w) const {
    return w.frame() >= run_.finish_frame + kOfferAfterFrames;
}

void Watch::take_input(const std::vector<InputEvent>& events) {
    if (offered_ && on_fly && is_tap_in(events, kFlyArea)) on_fly(run_.level);
}

}  // namespace velkoran
