#include "platform/sdl/free_memory.h"

#include <cstdlib>  // says whether this is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velkoran {

void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void keep_freed_memory_returnable() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // A fixed threshold: glibc would otherwise raise it each time a large block is freed, and
    // the next pictures would be carved from the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace velkoran
