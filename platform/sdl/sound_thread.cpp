/*
 * Replays the game's sound calls into a second mixer on a worker thread. The tap and the flag
 * setters leave their work under one mutex; run() takes it in a quick swap and works on it with
 * that mutex free, so a tapped call does not wait for synthesis. The sink has a separate mutex,
 * held while samples are made and handed over.
 */
#include "platform/sdl/sound_thread.h"

#include <utility>

namespace velkoran {

// thread_ is declared last in the class, so the mutexes, the queue and the mixer are built before
// run() can touch them.
SoundThread::SoundThread() : thread_([this] { run(); }) {}

SoundThread::~SoundThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// The tap holds a bare pointer to this object, so it must not be called once the object is gone.
Audio::Tap SoundThread::tap() {
    return [this](std::string_view op, std::string_view name, int priority) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.push_back(Call{std::string(op), std::string(name), priority});
        }
        // A frame's calls are replayed together, at its advance.
        if (op == "frame") wake_.notify_one();
    };
}

void SoundThread::set_sink(Sink sink) {
    std::lock_guard<std::mutex> lock(sink_mutex_);
    sink_ = std::move(sink);
}

void SoundThread::prepare_effects() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        make_effects_ = true;
    }
    wake_.notify_one();
}

void SoundThread::stop_mixing() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_mixing_ = true;
    }
    wake_.notify_one();
}

void SoundThread::run() {
    std::vector<Call> calls;
    for (;;) {
        bool make_effects = false, stop_mixing = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] {
                return quit_ || !pending_.empty() || make_effects_ || stop_mixing_;
            });
            if (quit_) return;
            // calls is empty here, so the swap empties the queue and gives it back the room of an
            // earlier batch.
            calls.swap(pending_);
            std::swap(make_effects, make_effects_);
            std::swap(stop_mixing, stop_mixing_);
        }
        if (make_effects) audio_.prepare_in_background();
        if (stop_mixing) audio_.set_mixing(false);
        for (const Call& c : calls) {
            audio_.replay(c.op, c.name, c.priority);
            if (c.op != "frame") continue;
            std::lock_guard<std::mutex> lock(sink_mutex_);
            if (sink_ && audio_.mixing()) sink_(audio_.frame_samples());
        }
        calls.clear();
    }
}

}  // namespace velkoran
