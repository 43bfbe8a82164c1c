#include "platform/sdl/sound_thread.h"

namespace velkoran {
namespace {
char letter(std::string_view op) {
    if (op == "play") return 'p';
    if (op == "loop") return 'l';
    if (op == "stop") return 's';
    if (op == "stop_all") return 'a';
    if (op == "pause") return 'z';
    if (op == "resume") return 'r';
    if (op == "frame") return 'f';
    return 0;
}
}  // namespace

SoundThread::SoundThread() : thread_([this] { run(); }) {}

SoundThread::~SoundThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

Audio::Tap SoundThread::tap() {
    return [this](std::string_view op, std::string_view name, int priority) {
        if (const char c = letter(op)) push(c, name, priority);
    };
}

void SoundThread::set_sink(Sink sink) {
    std::lock_guard<std::mutex> lock(sink_mutex_);
    sink_ = std::move(sink);
}

void SoundThread::prepare_effects() {
    push('e', {}, 0);
}
void SoundThread::stop_mixing() {
    push('m', {}, 0);
}

void SoundThread::push(char op, std::string_view name, int priority) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(Call{op, priority, std::string(name)});
    }
    // A frame's calls are replayed together, at its advance.
    if (op == 'f' || op == 'e' || op == 'm') wake_.notify_one();
}

void SoundThread::run() {
    std::vector<Call> calls;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !pending_.empty(); });
            if (quit_) return;
            calls.swap(pending_);
        }
        for (const Call& c : calls) replay(c);
        calls.clear();
    }
}

void SoundThread::replay(const Call& c) {
    switch (c.op) {
        case 'p':
            audio_.play(c.name, c.priority, false);
            break;
        case 'l':
            audio_.play(c.name, c.priority, true);
            break;
        case 's':
            audio_.stop(c.name);
            break;
        case 'a':
            audio_.stop_all();
            break;
        case 'z':
            audio_.pause(c.name);
            break;
        case 'r':
            audio_.resume(c.name);
            break;
        case 'e':
            audio_.prepare_in_background();
            break;
        case 'm':
            audio_.set_mixing(false);
            break;
        case 'f': {
            audio_.advance_frame();
            std::lock_guard<std::mutex> lock(sink_mutex_);
            if (sink_ && audio_.mixing()) sink_(audio_.frame_samples());
            break;
        }
        default:
            break;
    }
}

}  // namespace velkoran
