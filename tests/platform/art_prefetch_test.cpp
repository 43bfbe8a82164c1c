// The art made ahead of need: every frame comes back as the very pixels drawing it directly
// gives, whether the workers made it or the draw path got there first, however often it is
// taken; kept compact, a run of one colour or what a frame shares with its first costs little.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/sdl/art_prefetch.h"
#include "platform/sdl/compact_picture.h"

namespace velkoran {
namespace {

TEST(ArtPrefetch, EveryFrameComesBackWithTheSamePixels) {
    ArtPrefetch prefetch(1);
    // Before the workers start, what the draw path needs is made at once.
    EXPECT_TRUE(prefetch.take(Art::Star, 1).px == generate_sprite_frame(Art::Star, 1, 1).px);
    // The first picture's frames go first and start the workers: one made already, one twice,
    // no art at all, and a frame number past the art's last (it wraps, as drawing does).
    prefetch.hurry({{Art::ShopCard, 0},
                    {Art::Star, 1},
                    {Art::None, 0},
                    {Art::ShopCard, 0},
                    {Art::Star, art_info(Art::Star).frames + 1}});
    // Taken while the workers are busy: theirs or made here, the same either way.
    EXPECT_TRUE(prefetch.take(Art::ShopCard, 0).px ==
                generate_sprite_frame(Art::ShopCard, 0, 1).px);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!prefetch.finished() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(prefetch.finished());
    std::size_t full = 0;
    for (int i = 1; i < static_cast<int>(Art::Count); ++i) {
        const Art art = static_cast<Art>(i);
        for (int f = 0; f < art_info(art).frames; ++f) {
            const Image want = generate_sprite_frame(art, f, 1);
            full += want.px.size() * 4;
            const Image got = prefetch.take(art, f);
            ASSERT_EQ(got.w, want.w) << art_name(art) << " " << f;
            ASSERT_TRUE(got.px == want.px) << art_name(art) << " " << f;
        }
    }
    // Taken again, the same again (the star was made on the spot).
    EXPECT_TRUE(prefetch.take(Art::Star, 1).px == generate_sprite_frame(Art::Star, 1, 1).px);
    EXPECT_LT(prefetch.bytes() * 2, full);
}

Image picture(int w, int h, Rgba fill) {
    Image img(w, h);
    std::fill(img.px.begin(), img.px.end(), fill);
    return img;
}

TEST(CompactPicture, ExpandsToTheSamePixels) {
    Image noise(300, 300);  // no two neighbours alike: one literal run past the longest
    for (std::size_t i = 0; i < noise.px.size(); ++i)
        noise.px[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                       static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i >> 3)};
    Image sprite = picture(40, 30, {});  // a clear rim round a patch, a see-through clear colour
    for (int y = 10; y < 20; ++y)
        for (int x = 5; x < 35; ++x) sprite.at(x, y) = {200, static_cast<std::uint8_t>(x), 9, 255};
    sprite.at(0, 0) = {255, 255, 255, 0};
    const struct {
        std::string what;
        Image img;
    } cases[] = {
        {"nothing", Image{}},
        {"one pixel", picture(1, 1, {1, 2, 3, 4})},
        {"all clear, past the longest run", picture(400, 400, {})},
        {"one opaque colour", picture(257, 3, {9, 8, 7, 255})},
        {"noise", noise},
        {"a sprite", sprite},
    };
    for (const auto& c : cases) {
        const CompactPicture pic = compact(c.img);
        EXPECT_TRUE(expand(pic).px == c.img.px) << c.what;
        EXPECT_EQ(pic.opaque, c.what == "one opaque colour") << c.what;
    }
    EXPECT_LT(compact(picture(400, 400, {})).code.size(), 64u);
}

TEST(CompactPicture, AFrameKeepsOnlyWhatDiffersFromTheOneItIsLike) {
    Image first(64, 64);
    for (std::size_t i = 0; i < first.px.size(); ++i)
        first.px[i] = {static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(i * 5), 40,
                       255};
    Image later = first;
    later.at(10, 10) = {1, 1, 1, 255};
    for (int x = 20; x < 30; ++x) later.at(x, 40) = {0, 0, 0, 0};
    const CompactPicture alone = compact(later), like = compact(later, &first);
    EXPECT_TRUE(expand(like, &first).px == later.px);
    EXPECT_LT(like.code.size() * 20, alone.code.size());
    // A picture of another size is no help: it is kept alone.
    const Image other = picture(8, 8, {});
    const CompactPicture apart = compact(later, &other);
    EXPECT_FALSE(apart.like);
    EXPECT_TRUE(expand(apart).px == later.px);
}

}  // namespace
}  // namespace velkoran
