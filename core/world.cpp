#include "core/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velkoran {

World::World(const ScreenMap& screens, std::uint64_t seed)
    : random(seed), particles(seed ^ 0x5DEECE66Dull), screens_(screens) {
    audio.set_listener([this](std::string_view op, std::string_view name) {
        if (!tracing()) return;
        auto o = event("sound");
        o.str("op", op);
        if (!name.empty()) o.str("name", name);
        emit(std::move(o));
    });
    save.set_listener([this](const SaveEvent& e) {
        if (!tracing()) return;
        if (e.kind == SaveEvent::Kind::Error) {
            emit(std::move(event("save_error").str("file", SaveFile::kName).str("msg", e.text)));
            return;
        }
        if (e.kind == SaveEvent::Kind::HeldBack) {
            trace_->flush();  // writes waiting for the lock are in the trace before they land
            return;
        }
        if (e.kind == SaveEvent::Kind::Restored) {
            emit(std::move(event("restore").str("file", SaveFile::kName)));
            return;
        }
        if (e.kind == SaveEvent::Kind::Stored) {
            // What the trace says was stored is on disk before the program can lose it.
            emit(std::move(event("saved").str("file", SaveFile::kName)));
            trace_->flush();
            return;
        }
        auto o = event("save");
        o.str("section", e.section).str("key", e.key);
        if (e.is_text)
            o.str("value", e.text);
        else
            o.num("value", e.number);
        emit(std::move(o));
    });
    records.set_error_listener([this](const std::string& message) {
        if (tracing())
            emit(std::move(event("save_error").str("file", Records::kName).str("msg", message)));
    });
}

World::~World() {
    for (auto& e : slots_)
        if (e->ops_->removed) e->removed(*this);
}

// --- entities -------------------------------------------------------------------------------

Entity& World::adopt(std::unique_ptr<Entity> e, double x, double y) {
    e->x = x;
    e->y = y;
    if (!e->ops_) e->ops_ = &ops_of<Entity>();
    if (e->ops_->tap) e->tappable = true;
    Entity& ref = insert(std::move(e));
    draw_order_.push_back(&ref);
    ref.create(*this);
    // Only a leave-screen handler asks whether the entity was outside.
    if (ref.ops_->leave_screen)
        if (auto b = ref.bbox()) ref.outside_ = !b->overlaps(Rect{0, 0, kRoomWidth, kRoomHeight});
    trace_entity("create", ref);
    return ref;
}

void World::remove(Entity& e) {
    if (!mark_removed(e)) return;
    removal_handlers_due_ |= e.ops_->removed;
    trace_entity("remove", e);
}

void World::sweep() {
    if (swept_clean()) return;
    if (removal_handlers_due_) {
        removal_handlers_due_ = false;
        for (auto& e : slots_)
            if (e->dead_ && e->ops_->removed) e->removed(*this);
    }
    std::erase_if(draw_order_, [](const Entity* e) { return e->dead(); });
    EntityStore::sweep();
}

// --- screens --------------------------------------------------------------------------------

void World::goto_screen(const std::string& name) {
    if (!screens_.find(name)) {
        debug("no screen named " + name);
#ifndef NDEBUG
        // A name that is no screen is a slip in the code: a player's build notes it and stays
        // where it is, a build with checks (the tests under the sanitizers) stops there.
        throw std::logic_error("goto_screen: no screen named '" + name + "'");
#endif
        return;
    }
    pending_ = name;
}

void World::next_screen() {
    const int i = screens_.index_of(screen_);
    if (i >= 0 && i + 1 < static_cast<int>(screens_.screens.size()))
        pending_ = screens_.screens[static_cast<std::size_t>(i + 1)].name;
}

void World::previous_screen() {
    const int i = screens_.index_of(screen_);
    if (i > 0) pending_ = screens_.screens[static_cast<std::size_t>(i - 1)].name;
}

void World::restart_screen() {
    pending_ = screen_;
}

void World::restart_game() {
    if (screens_.screens.empty()) return;
    // The game begins again on its first screen. What lives for the whole run of the program
    // (the sound toggles, with the mute the player chose) stays, as on any change of screen.
    pending_ = screens_.screens.front().name;
}

void World::enter_screen(const std::string& name) {
    const ScreenDef* def = screens_.find(name);
    if (!def) return;
    for (auto& e : slots_)
        if (!e->persistent) remove(*e);
    sweep();
    input.clear_regions();
    particles.clear();
    jolt.clear();
    if (screen_listener_) screen_listener_(*this, name);
    screen_ = name;
    if (tracing()) emit(std::move(event("screen").str("name", name)));
    for (const auto& p : def->placed) adopt(p.make(), p.x, p.y);
    if (def->setup) def->setup(*this);
}

// --- the frame ------------------------------------------------------------------------------

void World::run_frame(const std::vector<InputEvent>& events) {
    ++frame_;
    save.poll();
    if (screen_.empty() && pending_) {
        const std::string first = *pending_;
        pending_.reset();
        enter_screen(first);
    }

    input.begin_frame();
    for (const auto& e : events) input.apply(e);
    input.claim_taps([this](double x, double y) {
        for (const auto& p : slots_) {
            const Entity& e = *p;
            if (e.dead_ || !e.tappable) continue;
            if (auto b = e.bbox(); b && b->contains(x, y)) return true;
        }
        return false;
    });
    input.end_events();

    // A full-screen ad (a rewarded video) is up: the game stands still and the ad has the
    // screen.
    covered_ = cover_ && cover_->takes_frame(*this);
    if (covered_) {
        draw_.clear();
        draw_.view = view_;
        draw_.shake_x = draw_.shake_y = 0;
        draw_.buzz_ms = 0;
        ads_->frame(events, draw_);
        audio.advance_frame();  // the pauses ramp down; paused voices keep their place
        return;
    }

    // The phases, each for every entity before the next one starts. A value written in a
    // collision handler is first seen by step handlers in the next frame; a value written in a
    // step handler is already seen by this frame's collisions and drawing.
    phase_alarms();      // 1. frame timers
    phase_input();       // 2. taps, keys held, keys pressed
    phase_step();        // 3. step handlers
    phase_motion();      // 4. speed and heading, animation, leaving the screen
    phase_collisions();  // 5. every overlapping couple of a registered pair
    particles.update();
    phase_draw();                // 6. by depth, the screen-space overlay last
    ads_->frame(events, draw_);  // an ad drawn in the game's picture goes over everything
    jolt.update();
    audio.advance_frame();

    sweep();
    if (pending_) {
        const std::string next = *pending_;
        pending_.reset();
        enter_screen(next);
    }
}

// Entities created during a phase join from the next phase on: each phase walks the
// entities that existed when it began.
void World::phase_alarms() {
    // Counts an entity's timers down and fires those that run out; disarms the entity when they
    // all stand still.
    const auto tick = [this](Entity& e) {
        static_assert(kAlarmCount == 4);
        auto& t = e.alarms.t_;
        if (std::max({t[0], t[1], t[2], t[3]}) <= 0) {
            e.alarms.armed_ = false;
            return;
        }
        for (int a = 0; a < kAlarmCount; ++a) {
            if (e.dead_) break;
            int& left = t[static_cast<std::size_t>(a)];
            if (left > 0 && --left == 0) {
                left = -1;
                e.alarm(*this, a);
            }
        }
    };
    // Most run no timer at all: passed over at a glance, and not looked at again until one is
    // set.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (slots_[i]->alarms.armed_) tick(*slots_[i]);
}

void World::phase_input() {
    if (cover_) cover_->deliver(*this);  // the ad events, in the order they arrived
    // The keys held and pressed stay as they are for the whole phase: listed once, in key order.
    held_keys_.clear();
    pressed_keys_.clear();
    for (int k = 0; k < kKeyCount; ++k) {
        if (input.held(static_cast<Key>(k))) held_keys_.push_back(static_cast<Key>(k));
        if (input.pressed(static_cast<Key>(k))) pressed_keys_.push_back(static_cast<Key>(k));
    }
    const bool taps = !input.taps().empty();
    if (!taps && held_keys_.empty() && pressed_keys_.empty()) return;
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entity& e = *slots_[i];
        if (e.dead_ || !e.ops_->input) continue;
        if (taps) {
            if (auto b = e.bbox()) {
                for (const auto& [tx, ty] : input.taps())
                    if (!e.dead_ && b->contains(tx, ty)) {
                        e.tap(*this);
                        break;
                    }
            }
        }
        for (Key k : held_keys_) {
            if (e.dead_) break;
            e.key_held(*this, k);
        }
        for (Key k : pressed_keys_) {
            if (e.dead_) break;
            e.key_pressed(*this, k);
        }
    }
}

// Row by row of entities of one kind, in creation order.
void World::phase_step() {
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n;) i = slots_[i]->ops_->step_run(*this, i, n);
}

namespace {
// Exact on the four axis headings, so an entity flying right at 8 px lands on x 120 exactly.
void heading_vector(double deg, double& cx, double& sy) {
    double d = deg >= 0 && deg < 360 ? deg : std::fmod(deg, 360.0);  // fmod keeps those as they are
    if (d < 0) d += 360;
    if (d == 0) {
        cx = 1;
        sy = 0;
    } else if (d == 90) {
        cx = 0;
        sy = 1;
    } else if (d == 180) {
        cx = -1;
        sy = 0;
    } else if (d == 270) {
        cx = 0;
        sy = -1;
    } else {
        const double r = d * 3.14159265358979323846 / 180.0;
        cx = std::cos(r);
        sy = std::sin(r);
    }
}
}  // namespace

void World::phase_motion() {
    const Rect room{0, 0, kRoomWidth, kRoomHeight};
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entity& e = *slots_[i];
        if (e.dead_) continue;
        if (e.speed != 0) {
            double cx, sy;
            heading_vector(e.direction, cx, sy);
            e.x += e.speed * cx;
            e.y -= e.speed * sy;  // y grows downward
        }
        if (e.sprite.art != Art::None && e.sprite.anim_speed != 0) {
            const double frames = art_info(e.sprite.art).frames;
            const double next = e.sprite.frame + e.sprite.anim_speed;
            if (next >= 0 && next < 2 * frames) {
                // fmod, without its cost: within two laps of the frames it is the value itself
                // or one lap less, both exact. Written as a choice of two values, which the
                // compiler makes without a branch (the stars' random speeds would make one a
                // coin toss).
                const double lap_less = next - frames;
                e.sprite.frame = lap_less >= 0 ? lap_less : next;
            } else {
                e.sprite.frame = std::fmod(next, frames);
                if (e.sprite.frame < 0) e.sprite.frame += frames;
            }
        }
        if (!e.ops_->leave_screen) continue;
        if (auto b = e.bbox()) {
            const bool outside = !b->overlaps(room);
            if (outside && !e.outside_) {
                e.outside_ = true;
                e.leave_screen(*this);
            }
            e.outside_ = outside;
        }
    }
}

// Each pair tests its two kinds' lists against each other, in creation order on both sides.
// Entities created by a handler in this phase wait for the next frame's collisions.
void World::phase_collisions() {
    const std::uint64_t born_before = next_order_;
    for (const CollisionPair& pair : pairs_) {
        // The lists may grow while a handler runs, so they are read by index, not held.
        const KindList& la = *lists_[pair.a];
        const KindList& lb = *lists_[pair.b];
        const std::size_t na = la.members.size(), nb = lb.members.size();
        if (na == 0 || nb == 0) continue;
        // Side B's boxes, taken once for the pair; a handler may move anything, so once one
        // has run they are taken again.
        auto take_boxes = [&] {
            boxes_.clear();
            for (std::size_t j = 0; j < nb; ++j) boxes_.push_back(lb.members[j]->bbox());
        };
        take_boxes();
        for (std::size_t i = 0; i < na; ++i) {
            Entity& a = *la.members[i];
            if (a.dead_ || a.order_ >= born_before) continue;
            auto ba = a.bbox();
            for (std::size_t j = 0; j < nb && ba && !a.dead_; ++j) {
                Entity& b = *lb.members[j];
                if (&a == &b || b.dead_ || b.order_ >= born_before) continue;
                if (boxes_[j] && ba->overlaps(*boxes_[j])) {
                    pair.run(*this, a, b);
                    ba = a.bbox();
                    take_boxes();
                }
            }
        }
    }
}

void World::phase_draw() {
    draw_.clear();
    overlay_.clear();
    draw_.view = view_;
    draw_.shake_x = jolt.shake_x();
    draw_.shake_y = jolt.shake_y();
    draw_.buzz_ms = jolt.buzz_ms();
    // The backdrop paints the field's sky first, beneath the sky's entities and everything else.
    draw_.clear_color = DrawList{}.clear_color;
    if (backdrop_) backdrop_(*this, draw_);
    // Every entity is in the draw order from its creation to its sweep; each frame sorts last
    // frame's order again. By depth, those marked last of their depth after the rest, ties in
    // creation order: that order is a total one, so sorting the nearly sorted list by
    // insertion gives exactly what a stable sort of the creation order would, without a
    // sort's buffer or its passes.
    auto& order = draw_order_;
    const auto before = [](const Entity* a, const Entity* b) {
        if (a->depth != b->depth) return a->depth > b->depth;
        if (a->last_of_depth != b->last_of_depth) return b->last_of_depth;
        return a->order_ < b->order_;
    };
    // Mostly each entity already comes after the last one so far: one comparison, nothing
    // moved. One that moves back leaves that one the last so far.
    if (!order.empty()) {
        const Entity* last = order[0];
        for (std::size_t i = 1; i < order.size(); ++i) {
            Entity* e = order[i];
            if (before(last, e)) {
                last = e;
                continue;
            }
            std::size_t j = i;
            for (; j > 0 && before(e, order[j - 1]); --j) order[j] = order[j - 1];
            order[j] = e;
        }
    }
    particles.draw(draw_, ParticleLayer::Behind);
    // The sky comes first (the deepest entities): it alone reaches beyond the field. Draw
    // handlers only draw; should one make an entity, it is drawn from the next frame on.
    const std::size_t n = order.size();
    const auto sky_end = static_cast<std::size_t>(
        std::partition_point(order.begin(), order.end(),
                             [](const Entity* e) { return e->depth >= kSkyDepth; }) -
        order.begin());
    draw_rows(0, sky_end);
    draw_.field_from = draw_.cmds.size();
    if (underlay_) underlay_(*this, draw_);
    draw_rows(sky_end, n);
    particles.draw(draw_, ParticleLayer::Front);
    for (const auto& r : input.regions()) {
        if (!r.visible) continue;
        const float x = static_cast<float>(r.area.left), y = static_cast<float>(r.area.top);
        const float w = static_cast<float>(r.area.right - r.area.left);
        const float h = static_cast<float>(r.area.bottom - r.area.top);
        draw_.add(StretchCmd{Art::Pixel, 0, x, y, w, h, Rgba{255, 255, 255, 255}, 0.08f});
    }
    for (auto& c : overlay_.cmds) draw_.add(std::move(c));
    overlay_.clear();
}

std::size_t World::pass_over_run(World& w, std::size_t i, std::size_t end) {
    const KindOps* ops = w.slots_[i]->ops_;
    while (i < end && w.slots_[i]->ops_ == ops) ++i;
    return i;
}

// A kind that draws as Entity does: its own sprite.
std::size_t World::draw_self_run(World& w, std::size_t i, std::size_t end) {
    const KindOps* ops = w.draw_order_[i]->ops_;
    for (; i < end; ++i) {
        const Entity* e = w.draw_order_[i];
        if (e->ops_ != ops) break;
        if (!e->dead_ && e->visible) e->draw_self(w.draw_);
    }
    return i;
}

// Row by row of entities of one kind, in the draw order.
void World::draw_rows(std::size_t from, std::size_t end) {
    for (std::size_t i = from; i < end;) i = draw_order_[i]->ops_->draw_run(*this, i, end);
}

}  // namespace velkoran
