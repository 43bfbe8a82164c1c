/*
 * Entities whose kind overrides no draw handler add just their own sprite, or nothing without art.
 */
#include "core/entity.h"

namespace velkoran {

void Entity::draw(World&, DrawList& out) {
    draw_self(out);
}

}  // namespace velkoran
