// Ctrl-C in the companion's long commands: the first SIGINT only asks the work to stop at its
// next look (between batches of training, between bands of a picture); later ones act as SIGINT
// normally does, ending the process (status 130 in the shell), whose output files are then left
// as they were.
#ifndef VARENTIS_VRT_INTERRUPT_H
#define VARENTIS_VRT_INTERRUPT_H

#include <csignal>
#include <cstdint>

struct Network;

// Installs that handler, keeping the previous one in previous, and clears the request.
void stop_on_interrupt(struct sigaction& previous);

// Puts the previous handler back and clears the request.
void restore_interrupt(const struct sigaction& previous);

// Runs work() with that handler installed, the previous one put back after; returns its result.
template <typename Work>
auto run_interruptible(Work work) {
    struct sigaction previous;
    stop_on_interrupt(previous);
    const auto result = work();
    restore_interrupt(previous);
    return result;
}

// Whether a Ctrl-C came after stop_on_interrupt.
bool interrupt_was_requested();

// Multiply-adds of the forward passes of one band of a picture, between two looks at Ctrl-C:
// about a tenth of a second on a slow core, so a wide network stops as soon as a narrow one.
constexpr int64_t kBandMultiplyAdds = int64_t{1} << 27;

// Rows of `width` pixels, one forward pass of the network each, in one band: at least 1, at
// most `rows`.
int32_t band_rows(const Network& network, int32_t width, int32_t rows);

#endif
