#pragma once
// Makes the game's art ahead of need: a few worker threads draw every frame of every art at one
// scale, in the catalogue's order (the flight's first), so the first frame of any screen or
// panel draws from finished pictures. The draw path takes what is ready; a frame the worker has
// not reached yet is made on the spot (the worker then skips it), and one the worker is making
// is waited for, never made twice.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "assets/art/art.h"
#include "assets/image.h"

namespace velkoran {

class ArtPrefetch {
  public:
    explicit ArtPrefetch(int scale);
    ~ArtPrefetch();  // stops the worker between two frames and waits for it
    ArtPrefetch(const ArtPrefetch&) = delete;
    ArtPrefetch& operator=(const ArtPrefetch&) = delete;

    // Starts the workers; nothing is made before (the first picture goes first). Idempotent.
    void start();
    int scale() const { return scale_; }

    // The picture of one frame, once: made by the worker, or here and now if it has not been.
    Image take(Art art, int frame);
    // A frame the worker has finished that nobody has taken yet (for uploading ahead of need):
    // false when there is none right now.
    bool take_ready(Art& art, int& frame, Image& out);

  private:
    enum State : std::uint8_t { kWaiting, kMaking, kReady, kTaken };
    struct Slot {
        Art art;
        int frame;
        State state = kWaiting;
        Image img;
    };
    std::size_t index(Art art, int frame) const;
    void run();

    const int scale_;
    std::vector<Slot> slots_;                // every frame of every art, in the catalogue's order
    std::vector<std::size_t> first_of_art_;  // where each art's frames begin in slots_
    std::size_t ready_from_ = 0;             // no ready frame lies before this one
    std::mutex mu_;
    std::condition_variable made_;
    std::size_t next_ = 0;  // the next frame a worker takes up
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace velkoran
