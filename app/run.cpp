#include "app/run.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "assets/sound/sound.h"
#include "core/frame_clock.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/storage.h"

namespace velkoran {
namespace {

int complain(int status, const std::string& msg) {
    std::fprintf(stderr, "velkoran: %s\n", msg.c_str());
    return status;
}

bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text << '\n';
    return static_cast<bool>(out);
}

// The desktop: one frame loop that sleeps between frames, runs whole 60 Hz steps whatever
// the display's refresh rate, and stands still while the window is minimised or hidden.
void desktop_loop(Session& session, SdlWindow& window, SdlAudio* audio, const InputScript* script,
                  std::optional<std::int64_t> max_frames) {
    World& w = session.world();
    FrameClock clock;
    std::vector<InputEvent> events;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool was_visible = true;
    while (!w.ended()) {
        if (!window.poll(events)) break;
        if (!window.visible()) {
            was_visible = false;
            window.wait_event(100);
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / freq;
        last = now;
        if (!was_visible) {  // back from minimised: no backlog
            was_visible = true;
            clock.reset();
            elapsed = 0;
        }
        const int steps = clock.advance(elapsed);
        for (int i = 0; i < steps && !w.ended(); ++i) {
            if (script)
                for (const auto& e : script->events(w.frame() + 1)) events.push_back(e);
            session.step(events);
            events.clear();
            if (audio) audio->queue(w.audio.frame_samples());
            if (max_frames && w.frame() >= *max_frames) return;
        }
        if (steps > 0) window.present(w.draw_list());
        const double wait_ms = clock.until_next() * 1000.0;
        if (wait_ms >= 1.0) SDL_Delay(static_cast<Uint32>(wait_ms));
    }
}

}  // namespace

int run_program(const Options& o) {
    if (o.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    std::string err;

    std::optional<InputScript> script;
    if (!o.input_file.empty()) {
        std::string text;
        if (!read_file(o.input_file, text))
            return complain(2, "cannot read input file " + o.input_file);
        script = InputScript::parse(text, &err);
        if (!script) return complain(2, o.input_file + ": " + err);
    }

    SessionOptions so;
    so.screen = o.screen;
    so.seed = o.seed;
    so.invincible = o.invincible;
    // Until the menus arrive the flight screen is the way in, so it needs a level.
    const std::string first = o.screen.empty() ? game_screens().screens.front().name : o.screen;
    so.level = o.level.value_or(first == "n1" ? 1 : 0);
    Session session(so);
    if (!o.trace_file.empty()) {
        if (!session.trace().open(o.trace_file, &err)) return complain(2, err);
        session.attach_trace();
    }
    FolderStorage storage(o.save_dir.empty() ? FolderStorage::default_folder() : o.save_dir);
    session.world().save.use(&storage);

    if (o.headless) {
        session.world().audio.set_mixing(false);
        session.run_until(o.frames.value_or(600), script ? &*script : nullptr);
    } else {
        if (SDL_Init(0) != 0)
            return complain(1, std::string("cannot start SDL: ") + SDL_GetError());
        {
            auto window = SdlWindow::open(&err);
            if (!window) {
                SDL_Quit();
                return complain(1, err);
            }
            auto audio = SdlAudio::open(&err);
            if (!audio) {
                std::fprintf(stderr, "velkoran: %s; playing without sound\n", err.c_str());
                session.world().audio.set_mixing(false);
            }
            for (auto name : known_sounds()) session.world().audio.preload(name);
            desktop_loop(session, *window, audio.get(), script ? &*script : nullptr, o.frames);
        }
        SDL_Quit();
    }

    int status = 0;
    if (!o.dump_file.empty() && !write_file(o.dump_file, session.world().dump_json()))
        status = complain(1, "cannot write dump file " + o.dump_file);
    if (!o.screenshot_file.empty() &&
        !save_screenshot(session.world().draw_list(), o.screenshot_file, &err))
        status = complain(1, err);
    return status;
}

}  // namespace velkoran
