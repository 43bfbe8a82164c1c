#include "game/economy/equipped_skin.h"

#include <cmath>

#include "core/world.h"

namespace velkoran {

std::string_view selection_key(SkinSeries s) {
    switch (s) {
        case SkinSeries::Ship:
            return "selected_ship";
        case SkinSeries::Blaster:
            return "selected_blaster";
        case SkinSeries::Button:
            return "selected_button";
        case SkinSeries::Button2:
            return "selected_button2";
    }
    return "selected_ship";
}

int skin_in_series(SkinSeries s, double stored) {
    const int first = first_skin(s);
    // Only a whole number of this series' ten counts; anything else (another series, 1003.5,
    // a huge value) would read outside the catalogue.
    if (!(stored >= first && stored <= first + kSkinsPerSeries - 1)) return first;
    if (stored != std::floor(stored)) return first;
    return static_cast<int>(stored);
}

int equipped_skin(World& w, SkinSeries s) {
    SaveFile::Block b = w.save.open();
    return skin_in_series(s, b.num("Memoria", selection_key(s), first_skin(s)));
}

Art equipped_art(World& w, SkinSeries s) {
    return lootboxe_list()[equipped_skin(w, s)];
}

}  // namespace velkoran
