#include "vrt/interrupt.h"

#include <algorithm>

#include "net/network.h"

namespace {

// Set by the SIGINT handler, read between pieces of work: a signal handler can only reach a
// flag of this kind, at file scope.
volatile sig_atomic_t interrupt_requested = 0;

void note_interrupt(int) { interrupt_requested = 1; }

}  // namespace

void stop_on_interrupt(struct sigaction& previous) {
    interrupt_requested = 0;
    struct sigaction action = {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previous);
}

void restore_interrupt(const struct sigaction& previous) {
    sigaction(SIGINT, &previous, nullptr);
    interrupt_requested = 0;
}

bool interrupt_was_requested() { return interrupt_requested != 0; }

int32_t band_rows(const Network& network, int32_t width, int32_t rows) {
    const int64_t cells = kBandMultiplyAdds / std::max<int64_t>(network.weight_count, 1);
    return static_cast<int32_t>(std::clamp<int64_t>(cells / std::max(width, 1), 1, std::max(rows, 1)));
}
