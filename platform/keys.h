#pragma once
// The keys the game reads. Every touch control has one of these as its keyboard equivalent.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velkoran {

enum class Key : std::uint8_t { Left, Right, Up, Space, Enter, P, S, E, Q, F1, Count };

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Script names: left right up space enter p s e q f1.
std::string_view key_name(Key key);
std::optional<Key> key_from_name(std::string_view name);

// What the platform reports: keys going down and up, fingers (or the mouse) touching the
// screen at logical coordinates.
struct InputEvent {
    enum class Type : std::uint8_t { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
    Type type = Type::KeyDown;
    Key key = Key::Left;
    std::int64_t finger = 0;
    double x = 0, y = 0;
};

}  // namespace velkoran
