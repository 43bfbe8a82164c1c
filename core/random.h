#pragma once
// The game's one random source. Our own generator and our own mapping to ranges, so the same
// seed gives the same run on every compiler and platform (std distributions differ between
// standard libraries).
#include <array>
#include <cstdint>
#include <initializer_list>

namespace velkoran {

class Random {
  public:
    // The generator's whole state: a run recorded from the middle of a session starts its
    // replay from it.
    using State = std::array<std::uint64_t, 4>;

    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }

    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void set_state(const State& s) {
        for (std::size_t i = 0; i < s.size(); ++i) s_[i] = s[i];
    }

    void seed_with(std::uint64_t seed);
    // A fresh seed drawn from the source's own stream: the patterns that reseed before every
    // wave keep their fresh start, while a run stays reproducible from its start seed.
    void reseed();

    std::uint64_t next();
    // Uniform whole number in [lo, hi], both included.
    int whole(int lo, int hi);
    // Uniform real in [lo, hi).
    double real(double lo, double hi);
    // Uniform choice among a few values.
    template <typename T>
    T choose(std::initializer_list<T> values) {
        return *(values.begin() + whole(0, static_cast<int>(values.size()) - 1));
    }

  private:
    std::uint64_t s_[4]{};
};

}  // namespace velkoran
