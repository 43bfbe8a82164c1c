// The art made ahead of need: every frame is handed over exactly once, made by the workers or,
// when the draw path gets there first, on the spot, and always the same pixels as drawing it
// directly.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <utility>

#include "platform/sdl/art_prefetch.h"

namespace velkoran {
namespace {

TEST(ArtPrefetch, EveryFrameIsHandedOverOnceWithTheSamePixels) {
    ArtPrefetch prefetch(1);
    // Before the workers start, what the draw path needs is made at once.
    const Image star = prefetch.take(Art::Star, 1);
    EXPECT_TRUE(star.px == generate_sprite_frame(Art::Star, 1, 1).px);
    prefetch.start();
    // Taken while the workers are busy: theirs or made here, the same either way.
    const Image card = prefetch.take(Art::ShopCard, 0);
    EXPECT_TRUE(card.px == generate_sprite_frame(Art::ShopCard, 0, 1).px);

    std::set<std::pair<int, int>> handed{{static_cast<int>(Art::Star), 1},
                                         {static_cast<int>(Art::ShopCard), 0}};
    std::size_t total = 0;
    for (int i = 1; i < static_cast<int>(Art::Count); ++i)
        total += static_cast<std::size_t>(art_info(static_cast<Art>(i)).frames);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    int checked = 0;
    while (handed.size() < total && std::chrono::steady_clock::now() < give_up) {
        Art art = Art::None;
        int frame = 0;
        Image img;
        if (!prefetch.take_ready(art, frame, img)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        EXPECT_TRUE(handed.insert({static_cast<int>(art), frame}).second)
            << art_name(art) << " " << frame << " handed over twice";
        if (++checked % 25 == 0) {
            EXPECT_TRUE(img.px == generate_sprite_frame(art, frame, 1).px) << art_name(art);
        }
    }
    EXPECT_EQ(handed.size(), total);
}

}  // namespace
}  // namespace velkoran
