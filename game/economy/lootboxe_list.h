#pragma once
// The skin catalogue: every skin number (series x 1000 + index 1 to 10) and its art. Series 1
// dresses the ship, 2 its shot, 3 the accelerate button and 4 the fire button. The catalogue
// holds nothing else: no names, prices or rarities; all skins of a series stand equal.
#include <array>

#include "assets/art/art.h"

namespace velkoran {

enum class SkinSeries { Ship = 1, Blaster = 2, Button = 3, Button2 = 4 };

inline constexpr int kSkinsPerSeries = 10;

constexpr int skin_number(SkinSeries s, int index) {
    return static_cast<int>(s) * 1000 + index;
}
constexpr int first_skin(SkinSeries s) {
    return skin_number(s, 1);
}
// Whether n is one of the 40 skin numbers.
constexpr bool is_skin(int n) {
    const int series = n / 1000, index = n % 1000;
    return series >= 1 && series <= 4 && index >= 1 && index <= kSkinsPerSeries;
}

// Skin number -> art for all 40 skins. One constant table shared by every caller.
class SkinTable {
  public:
    SkinTable();
    // The skin's art; Art::None for a number that is not a skin.
    Art operator[](int skin) const;

  private:
    std::array<Art, 4 * kSkinsPerSeries> art_{};
};

const SkinTable& lootboxe_list();

}  // namespace velkoran
