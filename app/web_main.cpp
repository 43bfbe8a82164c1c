// velkoran in the browser: the same session as the desktop program, stepped on the page's
// animation frame at the fixed 60 Hz clock, drawn into the canvas and heard through Web Audio.
// The page address's query takes the run's options (?level=20&seed=7).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/options.h"
#include "app/other_tab_card.h"
#include "app/page_query.h"
#include "app/session.h"
#include "assets/art/art.h"
#include "assets/fonts/font_set.h"
#include "assets/sound/sound.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "core/run_record.h"
#include "game/game.h"
#include "game/race/ghost.h"
#include "game/screen_names.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"
#include "platform/web/web_js.h"
#include "platform/web/web_storage.h"

namespace velkoran {
namespace {

// What one animation frame costs the main thread, for the page's budget checks.
struct FrameStats {
    // The last kKeep callbacks that ran a step: all of it, and the painting alone.
    std::vector<double> ms, paint_ms;
    static constexpr std::size_t kKeep = 1200;
    std::int64_t callbacks = 0, steps = 0;
    void add(double total, double paint) {
        if (ms.size() == kKeep) {
            ms.erase(ms.begin());
            paint_ms.erase(paint_ms.begin());
        }
        ms.push_back(total);
        paint_ms.push_back(paint);
    }
};

// How the page starts: the game, or a shared run to watch (whose save stays in memory: a watch
// writes nothing of the watcher's), and a word about a link that could not be watched.
struct PageStart {
    SessionOptions so;
    AdSettings ads;
    bool ghost = true;
    std::optional<RunRecord> watch;
    std::string notice;
};

class WebApp {
  public:
    explicit WebApp(const PageStart& start)
        : audio_(kSampleRate),
          session_(with_sound(start.so), start.ads),
          input_(canvas_.letterbox()) {
        World& w = session_.world();
        if (start.watch) {
            session_.watch(*start.watch);
            session_.watching()->on_fly = [](int level) { velk_fly_level(level); };
        } else {
            w.save.use(&storage_);
            w.records.use(&storage_);
            w.player_files.use(&storage_);
            session_.enable_race(&storage_, start.ghost);
            // The page packs the link (the browser's own deflate) and offers it; the button
            // says how that went once it has.
            session_.race()->on_share = [](const RunRecord& run) {
                const std::string text = run_text(run);
                velk_share_run(text.c_str(), static_cast<int>(text.size()));
                return std::string("Share");
            };
            if (!start.notice.empty())
                session_.race()->show_notice("This run cannot be watched", start.notice);
        }
        // The lesson's words name the controls at hand: a phone's touch screen, else the keys
        // (until the player uses something else).
        const bool coarse = EM_ASM_INT(
            { return window.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0; });
        w.input.assume_device(coarse ? InputDevice::Touch : InputDevice::Keyboard);
        // A page cannot close itself: EXIT thanks the player on a card and the game stands
        // still, silent, until its "Play again" (an installed app may close instead).
        w.set_end_game([this](World& world) {
            world.audio.stop_all();
            ended_ = true;
            velk_end_game();
        });
        emscripten_set_visibilitychange_callback(this, true, on_visibility);
        hooks_.after_step = [this] {
            World& world = session_.world();
            if (const int ms = world.draw_list().buzz_ms) velk_buzz(ms);
            const auto& samples = world.audio.frame_samples();
            audio_.queue(samples,
                         std::max<int>(1, static_cast<int>(samples.size()) / kSamplesPerFrame));
        };
    }

    bool start() {
        if (!canvas_.sync_size()) return false;
        emscripten_request_animation_frame_loop(on_frame, this);
        return true;
    }

    Session& session() { return session_; }
    const FrameStats& stats() const { return stats_; }
    void reset_stats() { stats_ = {}; }
    bool hidden() const { return hidden_; }
    bool ended() const { return ended_; }
    // "plays", "card" while another tab plays ("asked" once its "Play here" was pressed), or
    // "starting" until the page knows.
    const char* tab() const {
        return tab_ == 1 ? "plays" : tab_ == 2 ? "asked" : tab_ == 0 ? "card" : "starting";
    }

    // The card's "Play again": the menu afresh, with no backlog of the time the card stood.
    void play_again() {
        if (!ended_) return;
        ended_ = false;
        World& w = session_.world();
        const ScreenMap& screens = game_screens();
        w.goto_screen(screens.find(kMenuScreen) ? kMenuScreen : screens.screens.front().name);
        input_.release_all();
        (void)input_.take();  // what was touched under the card is no play
        last_ms_ = -1;
        session_.restart_clock();
    }
    int art_scale() const { return canvas_.fonts() ? canvas_.fonts()->scale() : 0; }
    const Letterbox& letterbox() const { return canvas_.letterbox(); }

  private:
    // Where a sound worker mixes, the game's mixer here keeps the books and tells it each call.
    SessionOptions with_sound(SessionOptions so) {
        so.mixing = !audio_.mixes_elsewhere();
        so.sound_tap = audio_.tap();
        return so;
    }

    static EM_BOOL on_frame(double now_ms, void* self) {
        static_cast<WebApp*>(self)->frame(now_ms);
        return EM_TRUE;
    }

    static EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<WebApp*>(self)->set_hidden(e->hidden);
        return EM_FALSE;
    }

    void set_hidden(bool hidden) {
        if (hidden == hidden_) return;
        hidden_ = hidden;
        // Hidden as a window loses focus on the desktop: a run under way pauses.
        if (hidden) session_.focus_lost();
        input_.release_all();
        last_ms_ = -1;  // back from hidden: no backlog
        session_.restart_clock();
    }

    void frame(double now_ms) {
        ++stats_.callbacks;
        if (hidden_ || ended_) return;  // a hidden page stands still, and so does the card
        // Another tab of the game plays: this one runs no frame, so it stores nothing, and
        // what is touched under its card is no play. A run under way pauses, as when hidden.
        tab_ = velk_tab_playing();
        if (tab_ == 3) return;  // the page has just asked whether another tab plays
        if (tab_ != 1) {
            away(tab_ == 2);
            return;
        }
        if (away_) came_back();
        session_.held_sideways(velk_sideways() != 0);
        if (first_frame_held(now_ms)) return;
        if (first_drawn_ && !rest_started_) start_the_rest();
        const double t0 = emscripten_get_now();
        // The first frame (and the first after a pause) runs at once: the session's clock
        // starts afresh then.
        const double elapsed = last_ms_ < 0 ? FrameClock::kStep : (now_ms - last_ms_) / 1000.0;
        last_ms_ = now_ms;
        canvas_.sync_size();
        World& w = session_.world();
        w.set_view(canvas_.letterbox().view);
        for (InputEvent& e : input_.take()) events_.push_back(e);
        const int steps = session_.advance(elapsed, events_, hooks_);
        audio_.send_calls();
        stats_.steps += steps;
        if (steps > 0) {
            const double t_paint = emscripten_get_now();
            canvas_.draw(w.draw_list());
            if (!first_drawn_ && !canvas_.holding()) first_frame_drawn();
            const double t_end = emscripten_get_now();
            stats_.add(t_end - t0, t_end - t_paint);
        }
        if (rest_started_) warm_up();
    }

    // The card of a tab that does not play, drawn when it comes, when "Play here" lights its
    // button and when the page changes its size; the tab's frames stand still meanwhile.
    void away(bool asked) {
        if (!away_) {
            session_.focus_lost();
            away_ = true;
            card_shown_ = false;
        }
        input_.release_all();
        const std::vector<InputEvent> touched = input_.take();
        last_ms_ = -1;
        session_.restart_clock();
        if (!asked && play_here_pressed(touched)) {
            velk_tab_play_here();
            return;  // the card comes again lit
        }
        canvas_.sync_size();
        const Letterbox& box = canvas_.letterbox();
        if (card_shown_ && asked == card_asked_ && box.view == card_view_) {
            if (canvas_.holding() && canvas_.ready_to_paint()) canvas_.paint_held();
            return;
        }
        card_shown_ = true;
        card_asked_ = asked;
        card_view_ = box.view;
        // A page that has played shows its last picture behind the card.
        canvas_.draw(other_tab_card(first_drawn_ ? &session_.world().draw_list() : nullptr,
                                    box.view, asked));
    }

    // Back from the card: the save's next block reads what the other tab stored. A screen
    // made from the old save (the shop's counts, the inventory's skins) is made again from
    // the new one; a run under way stays as it was, paused.
    void came_back() {
        away_ = false;
        World& w = session_.world();
        const bool changed = velk_tab_changed() != 0;
        if (first_drawn_ && changed && w.screen() != kFlightScreen) w.restart_screen();
    }

    // The first frame is made but waits for its text and art (the art worker makes the glyph
    // atlas and that art while the page starts): no more steps until it is on the page.
    bool first_frame_held(double now_ms) {
        if (!canvas_.holding()) return false;
        if (canvas_.ready_to_paint()) {
            canvas_.paint_held();
            first_frame_drawn();
            last_ms_ = now_ms;  // the wait is no backlog
        }
        return true;
    }

    void first_frame_drawn() {
        first_drawn_ = true;
        velk_first_frame_drawn();
    }

    // From the frame after the first picture went up: the rest of the art, and the sound
    // (nothing of it holds that picture back).
    void start_the_rest() {
        rest_started_ = true;
        canvas_.start_art_worker();
        audio_.open();
    }

    // After the first picture, one piece a frame: the art (when no worker makes it) and the
    // sound effects (when the page mixes) are made ahead of their first use, so the start
    // stays fast and play never waits for them. (The page has no threads for the mixer's own
    // background worker.)
    void warm_up() {
        if (canvas_.prepare_next_art()) return;
        if (!audio_.mixes_elsewhere()) session_.world().audio.prepare_next_effect();
    }

    WebAudio audio_;  // before the session: it hears the session's first sound calls
    Session session_;
    LocalStorage storage_;
    WebCanvas canvas_;
    WebInput input_;
    AdvanceHooks hooks_;
    std::vector<InputEvent> events_;  // the page's input since the last step
    FrameStats stats_;
    double last_ms_ = -1;
    bool hidden_ = false;
    bool ended_ = false;  // EXIT's card is up
    bool away_ = false;   // another tab plays
    int tab_ = 3;         // what velk_tab_playing last said
    bool card_shown_ = false, card_asked_ = false;
    View card_view_;
    bool first_drawn_ = false;
    bool rest_started_ = false;
};

// The race as the page's tests see it: the ghost's place, the switch, a watch.
std::string race_state(Session& s) {
    std::string out = "{";
    if (Watch* watch = s.watching()) {
        out += "\"watching\":" + std::to_string(watch->run().level) +
               ",\"offered\":" + (watch->flight_offered(s.world()) ? "true" : "false") + "}";
        return out;
    }
    Race* race = s.race();
    if (!race) return "null";
    out += std::string("\"ghost_on\":") + (race->ghost_on() ? "true" : "false");
    out += std::string(",\"notice\":") + (race->notice_shown() ? "true" : "false");
    if (const GhostPath* path = race->ghost())
        if (const auto place = ghost_place(s.world(), *path)) {
            char buf[160];
            std::snprintf(buf, sizeof buf, ",\"ghost\":{\"x\":%.2f,\"y\":%.2f,\"side\":\"%s\"}",
                          place->x, place->y,
                          place->side == GhostPlace::Side::OnField    ? "field"
                          : place->side == GhostPlace::Side::AboveTop ? "above"
                                                                      : "below");
            out += buf;
        }
    if (const auto run = race->current_run(); run && run->finished()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, ",\"finished\":%.17g", run->time);
        out += buf;
    }
    return out + "}";
}

// The texts the last frame showed (not wholly faded), as a JSON array: what the player reads.
std::string drawn_texts(World& w) {
    std::string out = "[";
    for (const auto& c : w.draw_list().cmds)
        if (const auto* t = std::get_if<TextCmd>(&c); t && t->style.alpha > 0.01f) {
            if (out.size() > 1) out += ',';
            json_string(out, t->text);
        }
    return out + "]";
}

// The one program instance, for the functions the page calls.
WebApp* g_app = nullptr;
// How the page was asked to start, kept while a shared run is unpacked.
std::optional<PageStart> g_start;

void start_page(PageStart start) {
    static std::optional<WebApp> app;  // lives as long as the page
    app.emplace(start);
    g_app = &*app;
    app->start();
}
std::string g_reply;
int g_art_w = 0, g_art_h = 0;

}  // namespace
}  // namespace velkoran

extern "C" {

// The game's state as JSON: the dump of the desktop's --dump plus the page's own figures.
EMSCRIPTEN_KEEPALIVE const char* velkoran_state() {
    using velkoran::g_app;
    if (!g_app) return "null";
    auto& w = g_app->session().world();
    const velkoran::Letterbox& box = g_app->letterbox();
    char fit[320];
    std::snprintf(
        fit, sizeof fit, "{\"scale\":%.6f,\"x\":%.3f,\"y\":%.3f,\"view\":[%.3f,%.3f,%.3f,%.3f]}",
        box.scale, box.x, box.y, box.view.left, box.view.top, box.view.right, box.view.bottom);
    // The house ads as the player sees them: the banner drawn, the clip over the game.
    velkoran::HouseAds* house = g_app->session().house_ads();
    const std::string ads = std::string("{\"on\":") + (house ? "true" : "false") +
                            ",\"banner\":" + (house && house->banner_showing() ? "true" : "false") +
                            ",\"covered\":" + (w.covered() ? "true" : "false") + "}";
    velkoran::g_reply =
        "{\"dump\":" + w.dump_json() + ",\"race\":" + velkoran::race_state(g_app->session()) +
        ",\"hidden\":" + (g_app->hidden() ? "true" : "false") +
        ",\"ended\":" + (g_app->ended() ? "true" : "false") + ",\"tab\":\"" + g_app->tab() +
        "\",\"play_here\":[" + std::to_string(velkoran::kPlayHereArea.left) + "," +
        std::to_string(velkoran::kPlayHereArea.top) + "," +
        std::to_string(velkoran::kPlayHereArea.right) + "," +
        std::to_string(velkoran::kPlayHereArea.bottom) + "]" +
        ",\"art_scale\":" + std::to_string(g_app->art_scale()) + ",\"letterbox\":" + fit +
        ",\"ads\":" + ads + ",\"seed\":" + std::to_string(g_app->session().seed()) +
        ",\"texts\":" + velkoran::drawn_texts(w) + "}";
    return velkoran::g_reply.c_str();
}

// Main-thread milliseconds of the recent animation frames that ran a step.
EMSCRIPTEN_KEEPALIVE const char* velkoran_frame_stats() {
    using velkoran::g_app;
    if (!g_app) return "null";
    const auto& s = g_app->stats();
    std::string out =
        "{\"callbacks\":" + std::to_string(s.callbacks) + ",\"steps\":" + std::to_string(s.steps);
    const auto list = [&out](const char* name, const std::vector<double>& v) {
        out += std::string(",\"") + name + "\":[";
        char num[32];
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::snprintf(num, sizeof num, "%s%.3f", i ? "," : "", v[i]);
            out += num;
        }
        out += "]";
    };
    list("ms", s.ms);
    list("paint_ms", s.paint_ms);
    velkoran::g_reply = out + "}";
    return velkoran::g_reply.c_str();
}

// The art worker's side (web/program_worker.js): one art frame at a scale, its pixels as RGBA rows
// valid until the next call. Null for an art that is not in the catalogue.
EMSCRIPTEN_KEEPALIVE const void* velkoran_make_art_frame(int art, int frame, int scale) {
    static velkoran::Image img;
    img = {};
    if (art > 0 && art < static_cast<int>(velkoran::Art::Count))
        img = velkoran::generate_sprite_frame(static_cast<velkoran::Art>(art), frame, scale);
    velkoran::g_art_w = img.w;
    velkoran::g_art_h = img.h;
    return img.w > 0 ? static_cast<const void*>(img.px.data()) : nullptr;
}
// The glyph atlas at a scale, for the art worker: RGBA rows (the size as for an art frame),
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const void* velkoran_make_atlas(int scale) {
    static std::unique_ptr<velkoran::FontSet> fonts;
    std::string err;
    fonts = velkoran::FontSet::load(scale, &err);
    const velkoran::Image* atlas = fonts ? &fonts->atlas() : nullptr;
    velkoran::g_art_w = atlas ? atlas->w : 0;
    velkoran::g_art_h = atlas ? atlas->h : 0;
    return atlas && atlas->w > 0 ? static_cast<const void*>(atlas->px.data()) : nullptr;
}
EMSCRIPTEN_KEEPALIVE int velkoran_art_frame_width() {
    return velkoran::g_art_w;
}
EMSCRIPTEN_KEEPALIVE int velkoran_art_frame_height() {
    return velkoran::g_art_h;
}

// The EXIT card's "Play again".
EMSCRIPTEN_KEEPALIVE void velkoran_play_again() {
    if (velkoran::g_app) velkoran::g_app->play_again();
}

EMSCRIPTEN_KEEPALIVE void velkoran_reset_frame_stats() {
    if (velkoran::g_app) velkoran::g_app->reset_stats();
}

// The page unpacked the address's shared run: its text, or why it could not (both malloc'd,
// freed here). The run is read with every limit of a run's text and replayed to its finish
// before it is watched; anything else starts the game with a word about the link.
EMSCRIPTEN_KEEPALIVE void velkoran_watch_unpacked(char* text, char* error) {
    using namespace velkoran;
    if (!g_start || g_app) {
        std::free(text);
        std::free(error);
        return;
    }
    PageStart start = *g_start;
    std::string why = error ? error : "";
    if (why.empty()) {
        auto run = read_run_text(text ? text : "", &why);
        if (run && run_checks_out(*run, &why)) {
            start.so.level = run->level;
            start.so.screen = kFlightScreen;
            start.ads.enabled = false;
            start.watch = std::move(run);
        }
    }
    std::free(text);
    std::free(error);
    if (!start.watch) {
        std::fprintf(stderr, "velkoran: cannot watch this run: %s\n", why.c_str());
        start.notice = why;
    }
    start_page(std::move(start));
}

// What became of a shared link ("Link copied"), for the Share button to say.
EMSCRIPTEN_KEEPALIVE void velkoran_share_done(const char* label) {
    if (velkoran::g_app && velkoran::g_app->session().race() && label)
        velkoran::g_app->session().race()->set_share_label(label);
}
}

int main() {
    using namespace velkoran;
    char* query = velk_page_query();
    const std::vector<std::string> args = args_from_query(query ? query : "");
    std::free(query);
    std::string err;
    auto options = parse_options(args, &err);
    if (!options) {
        std::fprintf(stderr, "velkoran: %s; starting with the defaults\n", err.c_str());
        options = Options{};
    }
    SessionOptions so;
    so.screen = options->screen;
    // A page opened without ?seed= plays its own game: a fresh seed from the browser.
    so.seed = options->seed_given ? options->seed : static_cast<std::uint64_t>(velk_fresh_seed());
    so.invincible = options->invincible;
    const std::string first =
        so.screen.empty() ? game_screens().screens.front().name : options->screen;
    so.level = options->level.value_or(first == kFlightScreen ? 1 : 0);
    PageStart start;
    start.so = so;
    start.ads.enabled = !options->no_ads;  // the house provider, as on the desktop
    start.ghost = !options->no_ghost;
    // ?watch=: the page inflates the run (the browser's own deflate), then the game starts.
    g_start = start;
    if (velk_unpack_watch()) return 0;
    start_page(std::move(start));
    return 0;
}
