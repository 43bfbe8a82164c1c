#include "core/entity_store.h"

#include <atomic>
#include <typeinfo>

namespace velkoran {

EntityStore::KindKey EntityStore::next_kind_key() {
    static std::atomic<KindKey> next{0};
    return next++;
}

// The one place a kind is tested: once per concrete kind and list, never per frame.
const EntityStore::Membership& EntityStore::membership(const Entity& e) {
    Membership& m = memberships_[std::type_index(typeid(e))];
    for (; m.decided < made_.size(); ++m.decided) {
        const KindKey key = made_[m.decided];
        if (lists_[key]->is(e)) m.joins.push_back(key);
    }
    return m;
}

EntityStore::KindList& EntityStore::make_list(KindKey key, KindTest is) {
    if (key >= lists_.size()) lists_.resize(key + 1);
    lists_[key] = std::make_unique<KindList>();
    KindList& list = *lists_[key];
    list.is = is;
    made_.push_back(key);
    // The newest list is the last one each membership decides.
    for (auto& e : slots_) {
        const auto& joins = membership(*e).joins;
        if (!joins.empty() && joins.back() == key) list.members.push_back(e.get());
    }
    return list;
}

Entity& EntityStore::insert(std::unique_ptr<Entity> e) {
    Entity& ref = *e;
    ref.id = next_id_++;
    ref.order_ = next_order_++;
    for (KindKey key : membership(ref).joins) lists_[key]->members.push_back(&ref);
    slots_.push_back(std::move(e));
    // The entity lives on in its slot; cppcheck takes the moved-from pointer for a local.
    // cppcheck-suppress returnReference
    return ref;
}

bool EntityStore::mark_removed(Entity& e) {
    if (e.dead_) return false;
    e.dead_ = true;
    swept_clean_ = false;
    return true;
}

Entity* EntityStore::find(EntityId id) {
    for (auto& e : slots_)
        if (e->id == id && !e->dead()) return e.get();
    return nullptr;
}

void EntityStore::sweep() {
    if (swept_clean_) return;
    swept_clean_ = true;
    const auto gone = [](const Entity* e) { return e->dead(); };
    for (KindKey key : made_) std::erase_if(lists_[key]->members, gone);
    std::erase_if(slots_, [](const std::unique_ptr<Entity>& e) { return e->dead(); });
}

}  // namespace velkoran
