#include "app/run.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/ad_settings.h"
#include "app/export_audio.h"
#include "app/interrupt.h"
#include "app/output_file.h"
#include "app/session.h"
#include "app/share_link.h"
#include "game/game.h"
#include "game/screen_names.h"
#include "platform/headless/headless.h"
#include "platform/sdl/free_memory.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sound_thread.h"
#include "platform/storage.h"

namespace velkoran {
namespace {

int complain(int status, const std::string& msg) {
    std::fprintf(stderr, "velkoran: %s\n", msg.c_str());
    return status;
}

// Reads the whole script, refusing folders, files that cannot be read to the end and anything
// over the script size limit; *error gets the reason.
bool read_input(const std::string& path, std::string& out, std::string* error) {
    const auto fail = [&](const std::string& why) {
        *error = "cannot read input file " + path + ": " + why;
        return false;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(std::strerror(EISDIR));
    }
    out.clear();
    // Room for the whole file at once: a growing string would hold two copies for a while.
    if (st.st_size > 0)
        out.reserve(std::min(static_cast<std::size_t>(st.st_size), InputScript::kMaxBytes));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > InputScript::kMaxBytes) {
            ::close(fd);
            return fail("larger than " + std::to_string(InputScript::kMaxBytes >> 20) + " MiB");
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Fills in what the command line left open from a recording's start. The flags only add:
// a recording made --invincible or --no-ads replays so unless told more.
// A header naming a screen the game does not have is not read at all.
void started_from(const std::optional<RecordingStart>& start, Options& o) {
    if (!start || (!start->screen.empty() && !game_screens().find(start->screen))) return;
    if (!o.seed_given && start->seed) {
        o.seed = *start->seed;
        o.seed_given = true;
    }
    if (!o.level) o.level = start->level;
    if (o.screen.empty()) o.screen = start->screen;
    o.invincible = o.invincible || start->invincible;
    o.no_ads = o.no_ads || start->no_ads;
}

// What a recording says of the save file its run started from: FNV-1a of its text, "none"
// when there was none.
std::string save_digest(Storage& storage) {
    std::string text;
    if (storage.load(SaveFile::kName, text, nullptr) != ReadStatus::Ok) return "none";
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A seed from the system for a game a player launches: every game draws its own waves, drops
// and boxes. 53 bits, so a JSON reader's double keeps it exactly.
std::uint64_t fresh_seed() {
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed))
        seed = static_cast<std::uint64_t>(SDL_GetPerformanceCounter()) * 0x9E3779B97F4A7C15ull ^
               static_cast<std::uint64_t>(::getpid());
    return seed & ((std::uint64_t{1} << 53) - 1);
}

// How to start the same session again, with every option that changes the run.
std::string session_header(const SessionOptions& so, const std::string& first_screen, bool ads,
                           const std::string& save_digest) {
    RecordingStart start;
    start.seed = so.seed;
    if (so.level != 0) start.level = so.level;
    start.screen = first_screen;
    start.invincible = so.invincible;
    start.no_ads = !ads;
    start.ads_on = ads;
    start.save_digest = save_digest;
    const std::string_view program = version_text();
    return recording_header(program.substr(0, program.size() - 1), start);
}

const char* signal_name(int sig) {
    return sig == SIGINT    ? "SIGINT"
           : sig == SIGTERM ? "SIGTERM"
           : sig == SIGHUP  ? "SIGHUP"
                            : "a signal";
}

// Why the frame loop should stop before its end: a signal, or a trace that can no longer be
// written.
bool must_stop(Session& session) {
    return interrupt_signal() != 0 || session.trace().failed();
}

// The desktop: one frame loop that sleeps between frames, runs whole 60 Hz steps whatever
// the display's refresh rate, and stands still while the window is minimised or hidden.
// `after_first_frame` runs once the first frame is on screen: whatever the first picture does
// not need waits until then.
void desktop_loop(Session& session, SdlWindow& window, const InputScript* script,
                  std::optional<std::int64_t> max_frames,
                  const std::function<void()>& after_first_frame) {
    World& w = session.world();
    std::vector<InputEvent> events;
    AdvanceHooks hooks;
    // A replay is the script's input alone, so it runs exactly as recorded; the window still
    // closes and goes fullscreen.
    hooks.script = script;
    hooks.last_frame = max_frames;
    hooks.must_stop = [&session] { return must_stop(session); };
    hooks.after_step = [&] { window.buzz(w.draw_list().buzz_ms); };
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool shown = false;
    while (!w.ended() && !must_stop(session)) {
        if (!window.poll(events)) break;
        w.set_view(window.view());  // the window may have changed shape
        // The player looked away: a run under way pauses itself before anything can hit.
        if (window.take_focus_lost()) {
            InputEvent lost;
            lost.type = InputEvent::Type::FocusLost;
            events.push_back(lost);
        }
        if (!window.visible()) {
            session.restart_clock();  // back from minimised: a frame at once
            window.wait_event(100);
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / freq;
        last = now;
        const int steps = session.advance(elapsed, events, hooks);
        if (steps > 0) {
            window.present(w.draw_list());
            if (!shown) {
                shown = true;
                after_first_frame();
            }
        }
        if (max_frames && w.frame() >= *max_frames) return;  // the last frame has been shown
        // The next frame is due a step after this one began, however long the steps and the
        // present took: the clock is read again now, after the present.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        const double wait = session.wait_after(spent);
        // To the microsecond: a whole-millisecond sleep wakes early and spins, or late.
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

}  // namespace

int run_program(const Options& o) {
    if (o.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(version_text(), stdout);
        return 0;
    }
    std::string err;
    if (!o.export_audio_dir.empty())
        return export_audio(o.export_audio_dir, &err) ? 0 : complain(1, err);

    // No two of the files may be the same one: a dump over a trace tears both, and a trace
    // over the input script destroys it.
    const std::pair<const char*, const std::string*> files[] = {
        {"--input", &o.input_file},   {"--trace", &o.trace_file},
        {"--dump", &o.dump_file},     {"--screenshot", &o.screenshot_file},
        {"--record", &o.record_file},
    };
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (!files[i].second->empty() && !files[j].second->empty() &&
                same_file(*files[i].second, *files[j].second))
                return complain(2, std::string(files[i].first) + " and " + files[j].first +
                                       " name the same file " + *files[j].second);

    // A watched run is the run's own input alone, and writes nothing.
    std::optional<RunRecord> watched;
    if (!o.watch.empty()) {
        if (!o.input_file.empty() || !o.record_file.empty() || o.level || !o.screen.empty())
            return complain(2,
                            "--watch plays a shared run as it was flown: it takes no --input, "
                            "--record, --level or --screen");
        watched = run_to_watch(o.watch, &err);
        if (watched && !run_checks_out(*watched, &err)) watched.reset();
        if (!watched) return complain(2, "cannot watch this run: " + err);
    }

    std::optional<InputScript> script;
    std::optional<RecordingStart> recorded;  // the start a recording names in its header
    if (!o.input_file.empty()) {
        std::string text;
        if (!read_input(o.input_file, text, &err)) return complain(2, err);
        script = InputScript::parse(text, &err);
        if (!script) return complain(2, o.input_file + ": " + err);
        recorded = read_recording_start(text);
    }  // the text goes: the script holds what the run needs

    // Every output is opened before the first frame, so a bad path fails now.
    OutputFile dump, shot;
    if (!o.dump_file.empty() && !dump.open(o.dump_file, "dump file", &err)) return complain(2, err);
    if (!o.screenshot_file.empty() && !shot.open(o.screenshot_file, "screenshot", &err))
        return complain(2, err);

    FolderStorage storage(o.save_dir.empty() ? FolderStorage::default_folder() : o.save_dir);

    // A recording names the seed, level, screen and options it started with; the command line
    // wins.
    Options started = o;
    started_from(recorded, started);
    // Headless runs are tests and tools: seed 1 unless told. A player's window gets its own.
    if (!started.seed_given && !o.headless) started.seed = fresh_seed();

    OutputFile record;
    if (!o.record_file.empty() && !record.open(o.record_file, "recording", &err))
        return complain(2, err);

    // A window's sound is mixed on a thread of its own; the game keeps the books.
    std::optional<SoundThread> sound;
    SessionOptions so;
    if (!o.headless) {
        keep_freed_memory_returnable();  // before the first thread
        sound.emplace();
        so.mixing = false;
        so.sound_tap = sound->tap();
    }
    so.screen = started.screen;
    so.seed = started.seed;
    so.invincible = started.invincible;
    AdSettings ads = read_ad_settings(load_ad_settings_file(storage), [](const char* name) {
        return static_cast<const char*>(std::getenv(name));
    });
    if (started.no_ads) ads.enabled = false;
    // --level N alone flies level N; --screen n1 alone flies level 1.
    so.level = started.level.value_or(started.screen == kFlightScreen ? 1 : 0);
    if (watched) {
        so.level = watched->level;
        so.screen = kFlightScreen;
        ads.enabled = false;
    }
    // The window's "Fly it yourself" starts a session of the player's own in place of a watch.
    std::optional<Session> session_slot(std::in_place, so, ads);
    Session* live = &*session_slot;
    std::optional<int> fly_level;
    const auto set_up = [&](Session& s, bool watching) {
        if (watching) {
            s.watch(*watched);
            s.watching()->on_fly = [&fly_level, &s](int level) {
                fly_level = level;
                s.world().end_game();
            };
            return;
        }
        s.world().save.use(&storage);
        s.world().records.use(&storage);
        s.world().player_files.use(&storage);
        s.enable_race(&storage, !o.no_ghost);
        // The link is printed (and in a window copied): the desktop has no share sheet.
        s.race()->on_share = [headless = o.headless](const RunRecord& run) {
            const std::string link = run_link(run, std::getenv("VELKORAN_PAGE_URL"));
            std::printf("velkoran: a link to this run: %s\n", link.c_str());
            std::fflush(stdout);
            if (!headless && SDL_SetClipboardText(link.c_str()) == 0)
                return std::string("Link copied");
            return std::string("Link printed");
        };
    };
    set_up(*live, watched.has_value());
    Session& session = *live;
    std::optional<InputRecorder> recorder;
    if (record.is_open()) {
        const std::string first = !so.screen.empty() ? so.screen
                                  : so.level != 0    ? std::string(kFlightScreen)
                                                     : game_screens().screens.front().name;
        recorder.emplace(session_header(so, first, ads.enabled, save_digest(storage)));
        session.record_input(&*recorder);
    }
    if (!o.trace_file.empty()) {
        if (!session.trace().open(o.trace_file, &err)) return complain(2, err);
        session.attach_trace();
    }
    session.world().save.use(&storage);
    session.world().records.use(&storage);
    session.world().player_files.use(&storage);
    // A replay in other surroundings than its recording's plays another run: say so.
    if (recorded) {
        auto differs = [&](const char* what, const std::string& then, const std::string& now,
                           const std::string& why) {
            std::fprintf(stderr,
                         "velkoran: %s: recorded with %s, replayed with %s%s: the run may differ\n",
                         o.input_file.c_str(), then.c_str(), now.c_str(), why.c_str());
            World& w = session.world();
            if (w.tracing())
                w.emit(std::move(w.event("replay_differs")
                                     .str("what", what)
                                     .str("recorded", then)
                                     .str("now", now)));
        };
        if (recorded->ads_on && !ads.enabled)
            differs("ads", "ads on", "ads off",
                    started.no_ads ? " (--no-ads)" : " (ads.ini or VELKORAN_ADS)");
        const std::string digest = save_digest(storage);
        if (!recorded->save_digest.empty() && recorded->save_digest != digest)
            differs("save", "save " + recorded->save_digest, "save " + digest,
                    " (another save file)");
    }

    catch_interrupts();
    if (o.headless) {
        World& w = session.world();
        w.audio.set_mixing(false);
        // A watch runs to its end panel and the offer to fly it; anything else 600 frames.
        const std::int64_t frames = o.frames.value_or(watched ? watched->last_frame + 2 * 60 : 600);
        while (w.frame() < frames && !w.ended() && !must_stop(session))
            session.step_script(script ? &*script : nullptr);
    } else {
        // Our own handlers end the run at the end of a frame; SDL's would only post a quit.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(0) != 0)
            return complain(1, std::string("cannot start SDL: ") + SDL_GetError());
        {
            const RendererChoice renderer = o.renderer == "gpu"        ? RendererChoice::Gpu
                                            : o.renderer == "software" ? RendererChoice::Software
                                                                       : RendererChoice::Auto;
            // The window opens as it was last closed (the file beside the save file).
            const std::string settings_path = window_settings_path(
                o.save_dir.empty() ? FolderStorage::default_folder() : o.save_dir);
            auto window = SdlWindow::open(renderer, &err, load_window_settings(settings_path));
            if (!window) {
                SDL_Quit();
                return complain(1, err);
            }
            // Like the system setting of a phone's browser: some players need a still picture.
            const char* still = std::getenv("VELKORAN_REDUCED_MOTION");
            window->set_reduced_motion(o.reduced_motion ||
                                       (still && std::string_view(still) == "1"));
            // The first picture comes first: the sound device opens once it is on screen (the
            // first frames' sound is not heard), on a thread of its own (a real driver takes
            // 20 ms and more: the frames go on meanwhile), then the effects are made on a
            // worker; music needs no making.
            std::unique_ptr<SdlAudio> audio;
            std::thread opening;
            const auto open_sound = [&] {
                opening = std::thread([&] {
                    // SDL keeps per-thread data (its error text) that only its own threads
                    // free on their way out.
                    struct TlsCleanup {
                        ~TlsCleanup() { SDL_TLSCleanup(); }
                    } cleanup;
                    std::string why;
                    auto device = SdlAudio::open(&why);
                    if (!device) {
                        std::fprintf(stderr, "velkoran: %s; playing without sound\n", why.c_str());
                        sound->stop_mixing();
                        return;
                    }
                    sound->set_sink([d = device.get()](const std::vector<std::int16_t>& samples) {
                        d->queue(samples);
                    });
                    sound->prepare_effects();
                    audio = std::move(device);
                });
            };
            // A store's flush and rename never make a frame late.
            session.world().save.store_in_background(true);
            desktop_loop(session, *window, script ? &*script : nullptr, o.frames, open_sound);
            if (fly_level && !must_stop(session)) {
                // From watching to flying: the player's own session, on the level watched.
                session.world().audio.stop_all();
                SessionOptions own = so;
                own.level = *fly_level;
                own.seed = fresh_seed();
                AdSettings own_ads = read_ad_settings(
                    load_ad_settings_file(storage),
                    [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
                session.world().save.finish_stores();
                session_slot.emplace(own, own_ads);
                set_up(*session_slot, false);
                session_slot->world().save.store_in_background(true);
                desktop_loop(*session_slot, *window, nullptr, std::nullopt, [] {});
            }
            if (opening.joinable()) opening.join();
            sound->set_sink({});  // the device goes at the end of this block
            // A watch writes nothing, the window's place included.
            if (!watched || fly_level) {
                if (!save_window_settings(settings_path, window->settings()))
                    std::fprintf(stderr, "velkoran: cannot remember the window in %s\n",
                                 settings_path.c_str());
            }
        }
        SDL_Quit();
    }

    session.world().save.finish_stores();
    session.world().records.finish_stores();
    int status = 0;
    if (!session.trace().close(&err)) status = complain(1, err);
    if (recorder && !record.replace(recorder->text() + "# ended after frame " +
                                        std::to_string(session.world().frame()) + "\n",
                                    &err))
        status = complain(1, err);
    if (dump.is_open() && !dump.replace(session.world().dump_json() + "\n", &err))
        status = complain(1, err);
    if (shot.is_open()) {
        std::vector<char> png;
        if (!screenshot_png(session.world().draw_list(), png, &err))
            status = complain(1, "cannot make screenshot " + o.screenshot_file + ": " + err);
        else if (!shot.replace(std::string_view(png.data(), png.size()), &err))
            status = complain(1, err);
    }
    // Progress that could not be stored is no success, though play went on without it.
    if (session.world().save.unsaved())
        status = complain(1, "progress not saved: " + session.world().save.last_error());
    if (session.world().records.unsaved())
        status = complain(1, "records not saved: " + session.world().records.last_error());
    if (const int sig = interrupt_signal(); sig != 0) {
        complain(0, std::string("interrupted by ") + signal_name(sig) + " at frame " +
                        std::to_string(session.world().frame()));
        status = 128 + sig;
    }
    return status;
}

}  // namespace velkoran
