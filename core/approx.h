#pragma once
// Comparisons on reals. Seconds counters add 1/60 per frame and never land exactly on whole
// seconds, so every comparison of a counter or a position treats values at most 0.00001 apart
// as equal: a counter then equals 5 on its 300th frame and on no other.
#include <cmath>

namespace velkoran {

inline constexpr double kTolerance = 0.00001;

inline bool eq(double a, double b) {
    return std::fabs(a - b) <= kTolerance;
}
inline bool ne(double a, double b) {
    return !eq(a, b);
}
inline bool lt(double a, double b) {
    return a < b && !eq(a, b);
}
inline bool le(double a, double b) {
    return a < b || eq(a, b);
}
inline bool gt(double a, double b) {
    return a > b && !eq(a, b);
}
inline bool ge(double a, double b) {
    return a > b || eq(a, b);
}

inline constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace velkoran
