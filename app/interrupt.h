#pragma once
// SIGINT, SIGTERM and SIGHUP ask the run to end at the end of the current frame, so the trace
// is whole up to that frame and the dump and screenshot are written. A second signal of the
// same kind ends the program at once. SIGXFSZ is ignored: the write that went too far fails.
namespace velkoran {

// Installs the handlers (once, before the first frame).
void catch_interrupts();
// 0, or the number of the first signal received.
int interrupt_signal();

}  // namespace velkoran
