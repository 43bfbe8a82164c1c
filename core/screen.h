#pragma once
// Screens are data: a name, the entities placed on it, and a setup that runs once they have
// all been created (button texts and frames). The game's screens form one ordered list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/entity.h"

namespace velkoran {

class World;

struct Placement {
    std::function<std::unique_ptr<Entity>()> make;
    double x = 0, y = 0;
};

struct ScreenDef {
    std::string name;
    std::vector<Placement> placed;
    std::function<void(World&)> setup;  // may be empty
};

struct ScreenMap {
    std::vector<ScreenDef> screens;  // in the screen order

    const ScreenDef* find(const std::string& name) const {
        for (const auto& s : screens)
            if (s.name == name) return &s;
        return nullptr;
    }
    int index_of(const std::string& name) const {
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (screens[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

// A placement for kind T at (x, y).
template <typename T>
Placement place(double x, double y) {
    return Placement{[] { return make_entity<T>(); }, x, y};
}

}  // namespace velkoran
