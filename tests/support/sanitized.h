#pragma once
// Whether this build runs under AddressSanitizer: its heaviest tests take a shorter sample
// there (the release build runs them whole).
namespace velkoran::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace velkoran::testing
