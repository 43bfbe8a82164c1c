#include "game/audio/music.h"

#include "core/world.h"

namespace velkoran {

void musica(World&) {}
void start_level_music(World&, int) {}
void band_operation(World&, int) {}

}  // namespace velkoran
