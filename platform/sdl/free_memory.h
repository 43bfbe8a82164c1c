#pragma once
// Hands memory the program has freed back to the system. The C library keeps freed blocks for
// reuse, each thread's arena its own: pictures made on the art workers and let go later would
// otherwise stay resident for good.
namespace velkoran {

// Returns the free pages of every arena (a fraction of a millisecond): after letting go of
// pictures, never in a hurry.
void release_free_memory();
// Keeps what is freed returnable: every thread allocates from the one heap (a worker's own
// arena keeps its free top for good), and large blocks (pictures) come straight from the
// system and go back to it when freed. Call once, before any thread is started.
void keep_freed_memory_returnable();

}  // namespace velkoran
