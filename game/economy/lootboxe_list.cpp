#include "game/economy/lootboxe_list.h"

namespace velkoran {

namespace {

// The first art of each series; the other nine follow it in the Art list, except that the
// starter looks (index 1) of the shot and the buttons are drawn apart from the other nine.
struct SeriesArt {
    Art first, second;
};
constexpr SeriesArt kSeriesArt[4] = {
    {Art::Ship1001, Art::Ship1002},
    {Art::DisparoNave2001, Art::DisparoNave2002},
    {Art::BotonAcelerar3001, Art::BotonAcelerar3002},
    {Art::BotonDisparo4001, Art::BotonDisparo4002},
};

int slot(int skin) {
    return (skin / 1000 - 1) * kSkinsPerSeries + skin % 1000 - 1;
}

}  // namespace

SkinTable::SkinTable() {
    for (int s = 1; s <= 4; ++s) {
        const SeriesArt& a = kSeriesArt[s - 1];
        art_[static_cast<std::size_t>(slot(s * 1000 + 1))] = a.first;
        for (int i = 2; i <= kSkinsPerSeries; ++i) {
            art_[static_cast<std::size_t>(slot(s * 1000 + i))] =
                static_cast<Art>(static_cast<int>(a.second) + i - 2);
        }
    }
}

Art SkinTable::operator[](int skin) const {
    return is_skin(skin) ? art_[static_cast<std::size_t>(slot(skin))] : Art::None;
}

const SkinTable& lootboxe_list() {
    static const SkinTable table;
    return table;
}

}  // namespace velkoran
