#pragma once
// The entity store: every entity of the world in creation order, and a list per kind the game
// asks about. It keeps the books only; the world runs the handlers and the phases over it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/entity.h"

namespace velkoran {

// Every kind the game asks about (all, first, count, remove_all, a collision pair) has a list
// of its entities, derived kinds included, in creation order. A list is made the first time its
// kind is asked about and from then on kept as entities come and go: a new entity joins the
// lists of its kinds at once, a removed one leaves them when it is swept at the end of the
// frame. Which lists an entity joins is decided once per concrete kind, so no frame tests an
// entity's type; all<Entity>() walks every entity.
class EntityStore {
  public:
    EntityStore() = default;
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;

    Entity* find(EntityId id);
    template <typename T>
    T* first();
    template <typename T>
    std::vector<T*> all();
    template <typename T>
    int count();
    // Calls f(T&) for every entity all<T>() would list, without making the list: one made
    // meanwhile is not visited, one removed meanwhile is passed over.
    template <typename T, typename F>
    void each(F&& f);

  protected:
    // Kinds are numbered program-wide on first use; a store keeps its lists by that number.
    using KindKey = std::size_t;
    static KindKey next_kind_key();
    template <typename T>
    static KindKey kind_key() {
        static const KindKey key = next_kind_key();
        return key;
    }
    using KindTest = bool (*)(const Entity&);
    struct KindList {
        KindTest is = nullptr;
        std::vector<Entity*> members;  // creation order; removed ones stay until the sweep
    };

    template <typename T>
    KindList& list_of();
    // Takes in a new entity: its id and creation order, its slot and its kinds' lists.
    Entity& insert(std::unique_ptr<Entity> e);
    // Marks the entity removed; false if it already was.
    bool mark_removed(Entity& e);
    // No entity removed since the last sweep.
    bool swept_clean() const { return swept_clean_; }
    // The removed entities leave their slots and lists, and are destroyed.
    void sweep();

    std::vector<std::unique_ptr<Entity>> slots_;    // every entity, in creation order
    std::vector<std::unique_ptr<KindList>> lists_;  // by kind key; null until asked for
    std::uint64_t next_order_ = 0;

  private:
    // What the lists made so far say about one concrete kind: the first `decided` of made_
    // have been tested, and `joins` holds those it belongs to.
    struct Membership {
        std::size_t decided = 0;
        std::vector<KindKey> joins;
    };
    KindList& make_list(KindKey key, KindTest is);
    const Membership& membership(const Entity& e);

    std::vector<KindKey> made_;  // the lists made, in the order they were
    std::unordered_map<std::type_index, Membership> memberships_;
    bool swept_clean_ = true;
    EntityId next_id_ = 1;
};

// --- templates ----------------------------------------------------------------------------

template <typename T>
EntityStore::KindList& EntityStore::list_of() {
    static_assert(std::is_base_of_v<Entity, T>);
    const KindKey key = kind_key<T>();
    if (key < lists_.size() && lists_[key]) return *lists_[key];
    return make_list(key, [](const Entity& e) { return dynamic_cast<const T*>(&e) != nullptr; });
}

template <typename T>
T* EntityStore::first() {
    if constexpr (std::is_same_v<T, Entity>) {
        for (auto& e : slots_)
            if (!e->dead()) return e.get();
    } else {
        for (Entity* e : list_of<T>().members)
            if (!e->dead()) return static_cast<T*>(e);
    }
    return nullptr;
}

template <typename T>
std::vector<T*> EntityStore::all() {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, Entity>) {
        for (auto& e : slots_)
            if (!e->dead()) out.push_back(e.get());
    } else {
        for (Entity* e : list_of<T>().members)
            if (!e->dead()) out.push_back(static_cast<T*>(e));
    }
    return out;
}

template <typename T, typename F>
void EntityStore::each(F&& f) {
    static_assert(!std::is_same_v<T, Entity>, "every entity: all<Entity>()");
    const KindList& list = list_of<T>();
    const std::size_t n = list.members.size();
    for (std::size_t i = 0; i < n; ++i)  // the list may grow meanwhile: by index
        if (Entity* e = list.members[i]; !e->dead()) f(static_cast<T&>(*e));
}

template <typename T>
int EntityStore::count() {
    int n = 0;
    if constexpr (std::is_same_v<T, Entity>) {
        for (auto& e : slots_) n += !e->dead();
    } else {
        for (Entity* e : list_of<T>().members) n += !e->dead();
    }
    return n;
}

}  // namespace velkoran
