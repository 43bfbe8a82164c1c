/*
 * Maps skin number 1001 to its art and every other number to Art::None.
 */
#include "game/economy/skin_lookup.h"

namespace velkoran {

Art skin_lookup(int number) {
    return number == 1001 ? Art::Ship1001 : Art::None;
}

}  // namespace velkoran
