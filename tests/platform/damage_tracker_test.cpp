#include "platform/sdl/damage_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velkoran {
namespace {

constexpr int kW = 480, kH = 854;

// Two frames through one tracker: the damage of the second against the first, or nothing when
// all of it is to be painted.
struct Outcome {
    bool partial = false;
    std::vector<PixelRect> damage;
};
Outcome second_frame(const std::vector<DamageItem>& first, const std::vector<DamageItem>& second,
                     std::uint64_t context2 = 1) {
    DamageTracker t;
    t.items() = first;
    EXPECT_FALSE(t.compare(1, kW, kH));  // nothing known before the first
    t.items() = second;
    Outcome o;
    o.partial = t.compare(context2, kW, kH);
    o.damage = t.damage();
    std::sort(o.damage.begin(), o.damage.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
    return o;
}

DamageItem item(int x, int y, int w, int h, std::uint64_t sig, bool whole = false) {
    return {{x, y, w, h}, sig, whole};
}

TEST(DamageTracker, RepaintsWhatCameWentOrMovedInTheOrder) {
    const DamageItem sky = item(0, 0, kW, kH, 1), ship = item(200, 600, 40, 60, 2),
                     rock = item(100, 100, 30, 30, 3), panel_a = item(300, 300, 60, 40, 4),
                     panel_b = item(320, 310, 60, 40, 5);
    struct Case {
        std::string what;
        std::vector<DamageItem> first, second;
        std::vector<PixelRect> damage;
    };
    const Case cases[] = {
        {"nothing changed", {sky, ship, rock}, {sky, ship, rock}, {}},
        {"a draw went", {sky, ship, rock}, {sky, ship}, {rock.rect}},
        {"a draw came", {sky, ship}, {sky, ship, rock}, {rock.rect}},
        // Moved: a new fingerprint, so the old place and the new one.
        {"a draw moved",
         {sky, rock},
         {sky, item(10, 500, 30, 30, 6)},
         {{10, 500, 30, 30}, rock.rect}},
        // Two overlapping panels swap places in the painting order: the one that moved
        // (against the longest run kept in order) is painted again.
        {"two draws swapped", {sky, panel_a, panel_b}, {sky, panel_b, panel_a}, {panel_b.rect}},
        // The same picture twice: the k-th pairs with the k-th, so one going is one damage.
        {"one of two equal draws went",
         {sky, item(50, 50, 10, 10, 7), item(50, 50, 10, 10, 7)},
         {sky, item(50, 50, 10, 10, 7)},
         {{50, 50, 10, 10}}},
        // Rectangles less than 4 pixels apart become one, farther ones stay apart.
        {"near damage joins",
         {sky, item(10, 10, 10, 10, 8), item(23, 10, 10, 10, 9), item(37, 10, 10, 10, 10)},
         {sky},
         {{10, 10, 23, 10}, {37, 10, 10, 10}}},
        // Empty reaches damage nothing.
        {"an empty draw", {sky}, {sky, item(5, 5, 0, 0, 11)}, {}},
    };
    for (const Case& c : cases) {
        const Outcome o = second_frame(c.first, c.second);
        EXPECT_TRUE(o.partial) << c.what;
        std::vector<PixelRect> want = c.damage;
        std::sort(want.begin(), want.end(),
                  [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
        EXPECT_EQ(o.damage, want) << c.what;
    }
}

// A draw painted whole whatever part of it shows joins every damaged rectangle it reaches into
// one, so it is painted once.
TEST(DamageTracker, ADrawPaintedWholeJoinsTheDamageItReaches) {
    const DamageItem big = item(100, 100, 200, 200, 1, true);
    const Outcome o = second_frame({big, item(110, 110, 5, 5, 2), item(280, 280, 5, 5, 3)}, {big});
    ASSERT_TRUE(o.partial);
    EXPECT_EQ(o.damage, (std::vector<PixelRect>{{110, 110, 175, 175}}));
    // Not whole, the same draw leaves the two apart.
    const DamageItem flat = item(100, 100, 200, 200, 1);
    EXPECT_EQ(second_frame({flat, item(110, 110, 5, 5, 2), item(280, 280, 5, 5, 3)}, {flat})
                  .damage.size(),
              2u);
}

// All of it is painted when the last picture is not known, when what shapes all of it changed
// (the clear colour, the shake, the size), or when too much changed to be worth the pieces.
TEST(DamageTracker, PaintsAllWhenThePictureIsNotKnownOrTooMuchChanged) {
    const DamageItem sky = item(0, 0, kW, kH, 1);
    EXPECT_FALSE(second_frame({sky}, {sky}, 2).partial);                 // another context
    EXPECT_FALSE(second_frame({sky}, {item(0, 0, kW, kH, 2)}).partial);  // over two fifths
    std::vector<DamageItem> scattered{sky};
    for (int i = 0; i < 65; ++i) scattered.push_back(item(i % 13 * 36, i / 13 * 40, 2, 2, 100 + i));
    EXPECT_FALSE(second_frame({sky}, scattered).partial);  // too many pieces
    scattered.pop_back();
    EXPECT_TRUE(second_frame({sky}, scattered).partial);

    DamageTracker t;
    t.items() = {sky};
    t.compare(1, kW, kH);
    t.items() = {sky};
    EXPECT_TRUE(t.compare(1, kW, kH));
    t.forget();  // the window was shown again: its picture may be gone
    t.items() = {sky};
    EXPECT_FALSE(t.compare(1, kW, kH));
    t.items() = {sky};
    EXPECT_TRUE(t.compare(1, kW, kH));
    EXPECT_TRUE(t.damage().empty());
}

}  // namespace
}  // namespace velkoran
