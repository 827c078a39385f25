/*
 * Turns termination signals into a flag that stays set once raised, for Received to poll.
 */
#include "engine/core/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace engine::StopSignal {
namespace {
// The standard lets a handler write this type without a data race.
volatile std::sig_atomic_t s_received = 0;

void OnSignal(int) {
    s_received = 1;
}
}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Received() {
    return s_received != 0;
}

}  // namespace engine::StopSignal
