#include "platform/sdl/art_prefetch.h"

#include <algorithm>

namespace velkoran {

ArtPrefetch::ArtPrefetch(int scale) : scale_(scale) {
    const auto count = static_cast<std::size_t>(Art::Count);
    first_of_art_.resize(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        first_of_art_[i] = slots_.size();
        const Art art = static_cast<Art>(i);
        const int frames = art == Art::None ? 0 : art_info(art).frames;
        for (int f = 0; f < frames; ++f) slots_.push_back(Slot{art, f, kWaiting, {}});
    }
    first_of_art_[count] = slots_.size();
}

ArtPrefetch::~ArtPrefetch() {
    stop_ = true;
    for (std::thread& t : workers_) t.join();
}

void ArtPrefetch::start() {
    if (!workers_.empty() || slots_.empty()) return;
    // Leave a core to the game's own thread; three are plenty for a few seconds' work.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { run(); });
}

std::size_t ArtPrefetch::index(Art art, int frame) const {
    const auto a = static_cast<std::size_t>(art);
    if (a >= first_of_art_.size() - 1) return slots_.size();
    const std::size_t begin = first_of_art_[a], n = first_of_art_[a + 1] - begin;
    if (n == 0) return slots_.size();
    const auto f = static_cast<std::size_t>(((frame % static_cast<int>(n)) + static_cast<int>(n)) %
                                            static_cast<int>(n));
    return begin + f;
}

void ArtPrefetch::run() {
    while (!stop_) {
        std::size_t i = 0;
        {
            std::lock_guard lock(mu_);
            // The next frame nobody has made yet (the draw path may have made some already).
            while (next_ < slots_.size() && slots_[next_].state != kWaiting) ++next_;
            if (next_ >= slots_.size()) return;
            i = next_++;
            slots_[i].state = kMaking;
        }
        Image img = generate_sprite_frame(slots_[i].art, slots_[i].frame, scale_);
        {
            std::lock_guard lock(mu_);
            slots_[i].img = std::move(img);
            slots_[i].state = kReady;
        }
        made_.notify_all();
    }
}

Image ArtPrefetch::take(Art art, int frame) {
    const std::size_t i = index(art, frame);
    if (i >= slots_.size()) return generate_sprite_frame(art, frame, scale_);
    std::unique_lock lock(mu_);
    // Being made this very moment: wait for it rather than make it twice.
    made_.wait(lock, [&] { return slots_[i].state != kMaking; });
    Slot& s = slots_[i];
    if (s.state == kReady) {
        s.state = kTaken;
        return std::move(s.img);
    }
    s.state = kTaken;
    lock.unlock();
    // Not reached yet (or taken once already, by a drawer that lost its texture): make it.
    return generate_sprite_frame(art, frame, scale_);
}

bool ArtPrefetch::take_ready(Art& art, int& frame, Image& out) {
    std::lock_guard lock(mu_);
    // Frames handed over for good are passed by from then on.
    while (ready_from_ < slots_.size() && slots_[ready_from_].state == kTaken) ++ready_from_;
    for (std::size_t i = ready_from_; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // The workers go in order: past the first frame none has taken up, none is ready.
        if (s.state == kWaiting) return false;
        if (s.state != kReady) continue;  // being made, or taken already
        art = s.art;
        frame = s.frame;
        out = std::move(s.img);
        s.state = kTaken;
        return true;
    }
    return false;
}

}  // namespace velkoran
