#pragma once
// The world: the entities of the current screen (and those that live across screens, kept in
// its entity store), the shared state, and the frame loop that runs their handlers. Handlers
// get the world as a parameter; there are no singletons.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "assets/sound/mixer.h"
#include "core/entity.h"
#include "core/entity_store.h"
#include "core/frame_cover.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/jolt.h"
#include "core/json.h"
#include "core/particles.h"
#include "core/player_files.h"
#include "core/random.h"
#include "core/records.h"
#include "core/save_file.h"
#include "core/screen.h"
#include "core/trace.h"
#include "platform/ad_service.h"
#include "platform/draw_list.h"

namespace velkoran {

// Entities this deep or deeper are the sky: the backdrop and the stars behind everything.
inline constexpr int kSkyDepth = 1000;

// Which handlers a kind has of its own, known from its class alone: the type of &T::step
// names the class that declares the step handler T has, so it is Entity's exactly when
// neither T nor any base between them declares one. A handler inherited from a base kind
// counts as the kind's own.
template <typename T>
inline constexpr bool kHasStep = !std::is_same_v<decltype(&T::step), decltype(&Entity::step)>;
template <typename T>
inline constexpr bool kHasLeaveScreen =
    !std::is_same_v<decltype(&T::leave_screen), decltype(&Entity::leave_screen)>;
template <typename T>
inline constexpr bool kHasRemoved =
    !std::is_same_v<decltype(&T::removed), decltype(&Entity::removed)>;
template <typename T>
inline constexpr bool kHasDraw = !std::is_same_v<decltype(&T::draw), decltype(&Entity::draw)>;
template <typename T>
inline constexpr bool kHasTap = !std::is_same_v<decltype(&T::tap), decltype(&Entity::tap)>;
template <typename T>
inline constexpr bool kHasInput =
    kHasTap<T> || !std::is_same_v<decltype(&T::key_held), decltype(&Entity::key_held)> ||
    !std::is_same_v<decltype(&T::key_pressed), decltype(&Entity::key_pressed)>;

// What the world knows of one concrete kind. The phases pass over an entity whose kind has no
// handler for them, and step and draw a row of entities of one kind with the kind's own
// handlers called directly. An entity the world knows only as an Entity has every handler
// called, through its virtual functions.
struct KindOps {
    bool input = true;  // a tap, key_held or key_pressed handler
    bool leave_screen = true;
    bool tap = false;     // a tap handler: the entity is a button (tappable) from its creation on
    bool removed = true;  // a removal handler
    // Each runs its handler for the entities from index `i` (the slots for step_run, the draw
    // order for draw_run) while they are of this kind, up to `end`; returns where it stopped.
    std::size_t (*step_run)(World&, std::size_t i, std::size_t end) = nullptr;
    std::size_t (*draw_run)(World&, std::size_t i, std::size_t end) = nullptr;
};

class World : public EntityStore {
  public:
    World(const ScreenMap& screens, std::uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameState state;
    Random random;
    Audio audio;
    Input input;
    Particles particles;
    Jolt jolt;                 // how a hit is felt: drawing only, like the particles
    SaveFile save;             // "Memoria"; in memory until save.use() gives it a storage
    Records records;           // "records.ini", the player's best times, beside the save file
    PlayerFiles player_files;  // what "Borrar" erases and its undo brings back, the two above too
    bool invincible = false;   // testing aid: obstacles cost no lives
    AdSettings ad_settings;    // the ad identifiers of this deployment

    // --- Ads ----------------------------------------------------------------------------
    // The ad service; NoAds until use_ads() hands one over (the world does not own it).
    AdService& ads() { return *ads_; }
    void use_ads(AdService* service) { ads_ = service ? service : &no_ads_; }
    // What may take whole frames from the game and hands it the ads' news (not owned; none:
    // every frame is the game's).
    void use_cover(FrameCover* cover) { cover_ = cover; }
    // True on the frames the cover took: none of the game's phases ran.
    bool covered() const { return covered_; }

    // --- Collisions -------------------------------------------------------------------
    // Registers a handler for every overlapping couple (a of kind A, b of kind B), derived
    // kinds included; it runs on every frame of the overlap.
    template <typename A, typename B>
    void on_collision(std::function<void(World&, A&, B&)> handler);

    // --- Entities -----------------------------------------------------------------------
    // The store's look-ups (find, first, all, count, each) are the world's. Creating and
    // removing go through the world, which runs the handlers and traces them.
    //
    // Creates an entity at (x, y) and runs its creation handler at once.
    template <typename T>
    T& spawn(double x, double y);
    Entity& adopt(std::unique_ptr<Entity> e, double x, double y);
    // Marks the entity removed: the running handler goes on, later phases skip it, and it is
    // swept away at the end of the frame.
    void remove(Entity& e);
    template <typename T>
    void remove_all();

    // --- Screens ------------------------------------------------------------------------
    // Screen operations take effect at the end of the frame. A name that is no screen is a
    // debug line, and in a build with checks (no NDEBUG) a std::logic_error.
    void goto_screen(const std::string& name);
    void next_screen();
    void previous_screen();
    void restart_screen();
    void restart_game();
    // EXIT: the desktop program ends. A platform that cannot close itself (a web page) sets
    // what happens instead, e.g. going back to the menu.
    void end_game() {
        if (on_end_game_)
            on_end_game_(*this);
        else
            ended_ = true;
    }
    void set_end_game(std::function<void(World&)> handler) { on_end_game_ = std::move(handler); }
    // The screen to enter before the first frame.
    void start(const std::string& name) { pending_ = name; }

    const std::string& screen() const { return screen_; }
    bool ended() const { return ended_; }

    // --- The frame ----------------------------------------------------------------------
    // Runs one frame with the input events that arrived since the last one.
    void run_frame(const std::vector<InputEvent>& events);
    std::int64_t frame() const { return frame_; }
    // What the last frame drew.
    const DrawList& draw_list() const { return draw_; }
    // Draw handlers add screen-space commands here; they are drawn after everything else.
    DrawList& overlay() { return overlay_; }
    // What the display shows around the field (the backend tells it before each frame; the
    // field alone by default). Read only by what draws the sky: the entities at kSkyDepth or
    // deeper, which are drawn over the whole display (everything else within the field).
    void set_view(const View& v) {
        view_ = v;
        view_is_field_ =
            v.left >= 0 && v.top >= 0 && v.right <= kRoomWidth && v.bottom <= kRoomHeight;
    }
    const View& view() const { return view_; }
    // The view shows the field and nothing beyond it: asked by every star as it draws.
    bool view_is_field() const { return view_is_field_; }
    // The field's sky: drawn first every frame, beneath every entity and particle, over
    // the whole view. Drawing
    // only: it reads the world and adds commands (and may set the clear colour), never state.
    void set_backdrop(std::function<void(World&, DrawList&)> painter) {
        backdrop_ = std::move(painter);
    }

    // Told the name of each screen as it is entered, before its placed entities are made (the
    // random source is then as their creations will find it): what records a run from its
    // start listens here. It must change nothing of the world.
    void set_screen_listener(std::function<void(World&, const std::string&)> listener) {
        screen_listener_ = std::move(listener);
    }
    // Painted over the sky, beneath every entity of the field: drawing only, like the backdrop
    // (a ghost of an earlier run). It may add to overlay() for what goes over everything.
    void set_underlay(std::function<void(World&, DrawList&)> painter) {
        underlay_ = std::move(painter);
    }

    // --- Observability ------------------------------------------------------------------
    void set_trace(Trace* t);
    bool tracing() const { return trace_ && trace_->enabled(); }
    // An event object with "f" and "ev" filled in; finish it and pass it to emit().
    JsonObject event(std::string_view ev) const;
    void emit(JsonObject&& obj);
    void debug(std::string_view message);
    // One JSON object: frame, screen, every GameState field, every entity.
    std::string dump_json();

  private:
    template <typename T>
    friend std::unique_ptr<T> make_entity();
    template <typename T>
    static const KindOps& ops_of();
    template <typename T>
    static std::size_t step_run(World& w, std::size_t i, std::size_t end);
    template <typename T>
    static std::size_t draw_run(World& w, std::size_t i, std::size_t end);
    // The rows of the kinds without a step, or without a draw, of their own share these.
    static std::size_t pass_over_run(World& w, std::size_t i, std::size_t end);
    static std::size_t draw_self_run(World& w, std::size_t i, std::size_t end);
    void draw_rows(std::size_t from, std::size_t end);

    struct CollisionPair {
        KindKey a, b;
        std::function<void(World&, Entity&, Entity&)> run;
    };

    void enter_screen(const std::string& name);
    void trace_entity(std::string_view ev, const Entity& e);
    void sweep();
    void phase_alarms();
    void phase_input();
    void phase_step();
    void phase_motion();
    void phase_collisions();
    void phase_draw();

    const ScreenMap& screens_;
    std::vector<CollisionPair> pairs_;
    bool removal_handlers_due_ = false;  // an entity with a removal handler awaits the sweep
    std::string screen_;
    std::optional<std::string> pending_;
    bool ended_ = false;
    std::int64_t frame_ = 0;
    DrawList draw_;
    DrawList overlay_;
    View view_;
    bool view_is_field_ = true;
    // Reused every frame, so a frame in play allocates nothing for them.
    std::vector<std::optional<Rect>> boxes_;
    std::vector<Key> held_keys_, pressed_keys_;
    std::vector<Entity*> draw_order_;  // every entity, kept sorted from frame to frame
    Trace* trace_ = nullptr;
    std::function<void(World&)> on_end_game_;
    std::function<void(World&, DrawList&)> backdrop_;
    std::function<void(World&, DrawList&)> underlay_;
    std::function<void(World&, const std::string&)> screen_listener_;
    NoAds no_ads_;
    AdService* ads_ = &no_ads_;
    FrameCover* cover_ = nullptr;
    bool covered_ = false;
};

// --- templates ----------------------------------------------------------------------------

template <typename A, typename B>
void World::on_collision(std::function<void(World&, A&, B&)> handler) {
    static_assert(std::is_base_of_v<Entity, A> && std::is_base_of_v<Entity, B>);
    list_of<A>();
    list_of<B>();
    pairs_.push_back(CollisionPair{kind_key<A>(), kind_key<B>(),
                                   [h = std::move(handler)](World& w, Entity& a, Entity& b) {
                                       h(w, static_cast<A&>(a), static_cast<B&>(b));
                                   }});
}

template <typename T>
const KindOps& World::ops_of() {
    static_assert(std::is_base_of_v<Entity, T>);
    if constexpr (std::is_same_v<T, Entity>) {
        static const KindOps every{true, true, false, true, &step_run<Entity>, &draw_run<Entity>};
        return every;
    } else {
        constexpr auto step = [] {
            if constexpr (kHasStep<T>)
                return &step_run<T>;
            else
                return &pass_over_run;
        }();
        constexpr auto draw = [] {
            if constexpr (kHasDraw<T>)
                return &draw_run<T>;
            else
                return &draw_self_run;
        }();
        static const KindOps ops{kHasInput<T>, kHasLeaveScreen<T>, kHasTap<T>, kHasRemoved<T>, step,
                                 draw};
        return ops;
    }
}

template <typename T>
std::size_t World::step_run(World& w, std::size_t i, std::size_t end) {
    const KindOps* ops = w.slots_[i]->ops_;
    for (; i < end; ++i) {
        Entity* e = w.slots_[i].get();  // read again each time: a step may spawn
        if (e->ops_ != ops) break;
        if (e->dead_) continue;
        if constexpr (std::is_same_v<T, Entity>)
            e->step(w);
        else
            static_cast<T*>(e)->T::step(w);
    }
    return i;
}

template <typename T>
std::size_t World::draw_run(World& w, std::size_t i, std::size_t end) {
    const KindOps* ops = w.draw_order_[i]->ops_;
    for (; i < end; ++i) {
        Entity* e = w.draw_order_[i];
        if (e->ops_ != ops) break;
        if (e->dead_ || !e->visible) continue;
        if constexpr (std::is_same_v<T, Entity>)
            e->draw(w, w.draw_);
        else
            static_cast<T*>(e)->T::draw(w, w.draw_);
    }
    return i;
}

template <typename T>
std::unique_ptr<T> make_entity() {
    auto e = std::make_unique<T>();
    static_cast<Entity&>(*e).ops_ = &World::ops_of<T>();
    return e;
}

template <typename T>
T& World::spawn(double x, double y) {
    return static_cast<T&>(adopt(make_entity<T>(), x, y));
}

template <typename T>
void World::remove_all() {
    for (auto* e : all<T>()) remove(*e);
}

}  // namespace velkoran
