#pragma once
// Makes the game's art ahead of need and keeps it small: a few worker threads draw every frame
// of every art at one scale, in the catalogue's order (the flight's first), and keep each in
// compact form (a later frame of an animation as what differs from its first), so any screen
// or panel draws from finished pictures at the cost of expanding them. The draw path takes what
// is ready; a frame the worker has not reached yet is made on the spot (the worker then skips
// it), and one the worker is making is waited for, never made twice.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "assets/art/art.h"
#include "assets/image.h"
#include "platform/sdl/compact_picture.h"

namespace velkoran {

class ArtPrefetch {
  public:
    explicit ArtPrefetch(int scale);
    ~ArtPrefetch();  // stops the worker between two frames and waits for it
    ArtPrefetch(const ArtPrefetch&) = delete;
    ArtPrefetch& operator=(const ArtPrefetch&) = delete;

    // Starts the workers; nothing is made before (the first picture goes first). Idempotent.
    void start();
    // The first picture's own frames: the workers start at once and make these before any
    // other, while the draw path takes its share of them too, so the first picture waits on
    // its art spread over every worker rather than on one thread making it all.
    void hurry(const std::vector<std::pair<Art, int>>& frames);
    int scale() const { return scale_; }

    // The picture of one frame: expanded from what a worker made, or made here and now if
    // none has yet (and kept, so it is never made twice). Asked again, it is expanded again.
    Image take(Art art, int frame);
    // Whether every frame is made and the workers have ended (once true, stays true).
    bool finished();
    // What the compact pictures hold, in bytes.
    std::size_t bytes();

  private:
    enum State : std::uint8_t { kWaiting, kMaking, kReady };
    struct Slot {
        Art art;
        int frame;
        State state = kWaiting;
        CompactPicture head;                 // its size and kind (its code is in a block)
        const std::uint8_t* code = nullptr;  // within blocks_
        std::size_t size = 0;
    };
    std::size_t index(Art art, int frame) const;
    void run();
    // Makes slot i's picture (the lock not held) and keeps it; returns the picture itself.
    Image make(std::size_t i);
    // Slot i's picture, expanded (the lock held, the slot ready).
    Image expand_slot(std::size_t i) const;
    // Keeps a picture's code in the blocks (the lock held).
    const std::uint8_t* keep(const std::vector<std::uint8_t>& code);

    const int scale_;
    std::vector<Slot> slots_;                // every frame of every art, in the catalogue's order
    std::vector<std::size_t> first_of_art_;  // where each art's frames begin in slots_
    // The compact pictures' code, packed into large blocks of their own: never among the
    // workers' passing allocations, so what those free goes back to the system whole.
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::uint8_t* fill_ = nullptr;  // the free end of the block being filled
    std::size_t block_left_ = 0;
    std::size_t bytes_ = 0;
    std::mutex mu_;
    std::condition_variable made_;
    std::size_t next_ = 0;             // the next frame a worker takes up
    std::vector<std::size_t> urgent_;  // frames a worker takes up before next_, last first
    unsigned running_ = 0;             // workers not yet ended
    bool finished_ = false;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace velkoran
