#include "app/interrupt.h"

#include <csignal>
#include <initializer_list>

namespace velkoran {
namespace {

// A signal handler can only reach the program through a flag of this type.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void on_signal(int sig) {
    if (g_signal == 0) g_signal = sig;
}

}  // namespace

void catch_interrupts() {
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
    // A write past the file-size limit (ulimit -f) then fails with EFBIG, which the save file
    // and the outputs report, instead of killing the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
}

int interrupt_signal() {
    return g_signal;
}

}  // namespace velkoran
