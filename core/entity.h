#pragma once
// An entity: one thing on a screen, with a position, motion, a look, frame timers and
// handlers. A kind is a C++ class; a derived kind gains its base's handlers and is matched
// by collisions registered for the base.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/art.h"
#include "core/geometry.h"
#include "platform/draw_list.h"
#include "platform/keys.h"

namespace velkoran {

class World;
struct KindOps;

// Creates an entity of kind T that the world knows as exactly T: its frames call only the
// handlers T has, directly. An entity made any other way (std::make_unique and adopt) works
// the same, through its virtual handlers. Defined with the world.
template <typename T>
std::unique_ptr<T> make_entity();

using EntityId = std::uint32_t;  // never reused within a run of the program

// The kind's own named fields, for the state dump and tests.
class FieldSink {
  public:
    virtual ~FieldSink() = default;
    virtual void num(std::string_view name, double v) = 0;
    virtual void text(std::string_view name, std::string_view v) = 0;
    virtual void list(std::string_view name, const std::vector<double>& v) = 0;
};

struct SpriteLook {
    Art art = Art::None;
    double frame = 0;       // real: a fractional frame shows its whole part
    double anim_speed = 1;  // frames advanced per frame
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees, counter-clockwise
    Rgba color{255, 255, 255, 255};
    double alpha = 1;
};

inline constexpr int kAlarmCount = 4;

// An entity's frame timers: frames left, -1 off. Setting one (any write through []) arms the
// set; the frame's alarm phase passes over an entity whose set is not armed, whose timers then
// all stand still, and disarms a set it finds standing still. A reference to a timer is for
// the moment only: one kept and written later would miss the arming.
class Alarms {
  public:
    int& operator[](std::size_t i) {
        armed_ = true;
        return t_[i];
    }
    int operator[](std::size_t i) const { return t_[i]; }

  private:
    friend class World;
    std::array<int, kAlarmCount> t_{-1, -1, -1, -1};
    bool armed_ = false;
};

class Entity {
  public:
    virtual ~Entity() = default;

    // The kind's name, as the trace and the dump show it ("meteorito").
    virtual std::string_view kind() const = 0;

    // Handlers. The world calls them in the frame's phases; none is required.
    virtual void create(World&) {}
    virtual void alarm(World&, int /*index*/) {}
    virtual void tap(World&) {}
    virtual void key_held(World&, Key) {}
    virtual void key_pressed(World&, Key) {}
    virtual void step(World&) {}
    virtual void leave_screen(World&) {}
    // The entity leaves the world: at the sweep after its removal (a change of screen
    // included), or when the world itself ends. For what it holds outside the world, such as a
    // sound; it creates and removes nothing.
    virtual void removed(World&) {}
    // Default: the sprite at the entity's position.
    virtual void draw(World& w, DrawList& out);
    virtual void fields(FieldSink&) const {}

    // Draws the entity's own sprite with its current look. Inline: the stars draw nothing else.
    void draw_self(DrawList& out) const {
        if (sprite.art == Art::None) return;
        const int frames = art_info(sprite.art).frames;
        // The motion keeps an animated frame within [0, frames): then it is the whole part.
        int f = sprite.frame >= 0 ? static_cast<int>(sprite.frame)
                                  : static_cast<int>(std::floor(sprite.frame));
        if (f < 0 || f >= frames) {
            f %= frames;
            if (f < 0) f += frames;
        }
        out.add(SpriteCmd{sprite.art, f, static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(sprite.xscale), static_cast<float>(sprite.yscale),
                          static_cast<float>(sprite.angle), sprite.color,
                          static_cast<float>(sprite.alpha)});
    }

    EntityId id = 0;
    double x = 0, y = 0;
    double speed = 0;
    double direction = 0;  // degrees, 0 = right, 90 = up (y grows downward)
    int depth = 0;         // a lower depth is drawn later, on top
    bool visible = true;
    bool persistent = false;  // lives across screens
    // A button: a touch that lands on it is its tap alone and never also acts as a touch
    // region's key. Set by the world for every kind with a tap handler of its own (made with
    // make_entity or spawn); an entity the world knows only as an Entity sets it itself.
    bool tappable = false;
    // Drawn after every other entity of its depth: a HUD over whatever shares it.
    bool last_of_depth = false;
    SpriteLook sprite;
    // Collision and tap box relative to (x, y); none means the art's box at its scale.
    std::optional<Rect> hitbox;
    Alarms alarms;

    bool dead() const { return dead_; }
    // The box in screen coordinates, or nothing for an entity without art or hitbox.
    // Asked for every entity in most phases: inline, so the box stays in registers.
    std::optional<Rect> bbox() const {
        if (hitbox)
            return Rect{x + hitbox->left, y + hitbox->top, x + hitbox->right, y + hitbox->bottom};
        if (sprite.art == Art::None) return std::nullopt;
        const ArtInfo& a = art_info(sprite.art);
        const double sx = std::fabs(sprite.xscale), sy = std::fabs(sprite.yscale);
        return Rect{x - a.origin_x * sx, y - a.origin_y * sy, x + (a.w - a.origin_x) * sx,
                    y + (a.h - a.origin_y) * sy};
    }

  private:
    friend class EntityStore;
    friend class World;
    template <typename T>
    friend std::unique_ptr<T> make_entity();
    // What the world knows of the entity's concrete kind; set by make_entity, else by adopt.
    const KindOps* ops_ = nullptr;
    bool dead_ = false;
    bool outside_ = false;  // was outside the screen after the last motion
    std::uint64_t order_ = 0;
};

}  // namespace velkoran
