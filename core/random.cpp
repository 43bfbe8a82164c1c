/*
 * Expands one 64-bit seed into four state words, then derives every draw from next, so results
 * depend on the seed and on the order and number of calls.
 */
#include "core/random.h"

namespace velkoran {
namespace {

// Advances x itself, so repeated calls give different words and even seed 0 leaves a nonzero
// state.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::seed_with(std::uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

void Random::reseed() {
    seed_with(next());
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::whole(int lo, int hi) {
    // An empty or single-value range uses up no draw.
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 6 the limit is UINT64_MAX - 3, a multiple of 6; the four values from there up
    // are drawn again.
    std::uint64_t v;
    do v = next();
    while (v >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
}

double Random::real(double lo, double hi) {
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
    return lo + (hi - lo) * unit;
}

}  // namespace velkoran
