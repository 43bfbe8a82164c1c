#include "platform/sdl/art_prefetch.h"

#include <algorithm>
#ifdef __linux__
#include <sched.h>
#endif

namespace velkoran {

ArtPrefetch::ArtPrefetch(int scale) : scale_(scale) {
    const auto count = static_cast<std::size_t>(Art::Count);
    first_of_art_.resize(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        first_of_art_[i] = slots_.size();
        const Art art = static_cast<Art>(i);
        const int frames = art == Art::None ? 0 : art_info(art).frames;
        for (int f = 0; f < frames; ++f) slots_.push_back(Slot{art, f, kWaiting, {}, nullptr, 0});
    }
    first_of_art_[count] = slots_.size();
}

ArtPrefetch::~ArtPrefetch() {
    stop_ = true;
    for (std::thread& t : workers_) t.join();
}

void ArtPrefetch::start() {
    if (!workers_.empty() || slots_.empty()) return;
    // Leave a core to the game's own thread; three are plenty for a few seconds' work. The
    // cores counted are those this program may run on (a machine's others do not help it).
    unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    running_ = n;
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { run(); });
}

void ArtPrefetch::hurry(const std::vector<std::pair<Art, int>>& frames) {
    {
        std::lock_guard lock(mu_);
        // Taken from the back: the list's first frames are made first.
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            const std::size_t i = index(it->first, it->second);
            if (i < slots_.size() && slots_[i].state == kWaiting &&
                std::find(urgent_.begin(), urgent_.end(), i) == urgent_.end())
                urgent_.push_back(i);
        }
    }
    start();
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

namespace {
// Large enough that the C library maps each block from the system on its own.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
}  // namespace

const std::uint8_t* ArtPrefetch::keep(const std::vector<std::uint8_t>& code) {
    bytes_ += code.size();
    std::uint8_t* at = nullptr;
    if (code.size() > kBlockBytes / 4) {  // a large one has a block to itself
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(code.size()));
        at = blocks_.back().get();
    } else {
        if (code.size() > block_left_) {
            blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes));
            fill_ = blocks_.back().get();
            block_left_ = kBlockBytes;
        }
        at = fill_;
        fill_ += code.size();
        block_left_ -= code.size();
    }
    std::copy(code.begin(), code.end(), at);
    return at;
}

Image ArtPrefetch::expand_slot(std::size_t i) const {
    const Slot& s = slots_[i];
    Image img(s.head.w, s.head.h);
    if (!s.head.like) {
        expand(s.code, s.size, false, nullptr, img.px.data());
        return img;
    }
    const Image first = expand_slot(first_of_art_[static_cast<std::size_t>(s.art)]);
    expand(s.code, s.size, true, &first, img.px.data());
    return img;
}

Image ArtPrefetch::make(std::size_t i) {
    Image img = generate_sprite_frame(slots_[i].art, slots_[i].frame, scale_);
    // A later frame is kept as what differs from the first, when the first is made already.
    Image first;
    {
        std::lock_guard lock(mu_);
        const std::size_t f0 = first_of_art_[static_cast<std::size_t>(slots_[i].art)];
        if (f0 != i && slots_[f0].state == kReady) first = expand_slot(f0);
    }
    thread_local std::vector<std::uint8_t> code;  // each thread's room, reused
    code.clear();
    CompactPicture head;
    compact_into(img, first.w > 0 ? &first : nullptr, head, code);
    {
        std::lock_guard lock(mu_);
        Slot& s = slots_[i];
        s.head = std::move(head);
        s.code = keep(code);
        s.size = code.size();
        s.state = kReady;
    }
    made_.notify_all();
    return img;
}

void ArtPrefetch::run() {
    while (!stop_) {
        std::size_t i = 0;
        {
            std::lock_guard lock(mu_);
            // The first picture's frames first, then the next frame nobody has made yet (the
            // draw path may have made some already).
            while (!urgent_.empty() && slots_[urgent_.back()].state != kWaiting) urgent_.pop_back();
            if (!urgent_.empty()) {
                i = urgent_.back();
                urgent_.pop_back();
            } else {
                while (next_ < slots_.size() && slots_[next_].state != kWaiting) ++next_;
                if (next_ >= slots_.size()) break;
                i = next_++;
            }
            slots_[i].state = kMaking;
        }
        make(i);
    }
    std::lock_guard lock(mu_);
    if (--running_ == 0 && next_ >= slots_.size()) finished_ = true;
}

Image ArtPrefetch::take(Art art, int frame) {
    const std::size_t i = index(art, frame);
    if (i >= slots_.size()) return generate_sprite_frame(art, frame, scale_);
    std::unique_lock lock(mu_);
    // Being made this very moment: wait for it rather than make it twice.
    made_.wait(lock, [&] { return slots_[i].state != kMaking; });
    Slot& s = slots_[i];
    if (s.state == kReady) return expand_slot(i);
    s.state = kMaking;  // not reached yet: make it here
    lock.unlock();
    return make(i);
}

bool ArtPrefetch::finished() {
    std::lock_guard lock(mu_);
    return finished_;
}

std::size_t ArtPrefetch::bytes() {
    std::lock_guard lock(mu_);
    return bytes_;
}

}  // namespace velkoran
