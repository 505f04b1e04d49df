// The programs a benchmark measures, started as processes of their own:
// the simulator behind a pseudo-terminal and keldra in an 80 x 25 one.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>

namespace bench {

// Starts ft980sim --pty; the path of its pseudo-terminal, empty when it did
// not start.
std::string StartSimulatorPty(pid_t& pid);

// Starts keldra with the arguments in a pseudo-terminal of 80 x 25 that
// claims to be an xterm; its pid, -1 when it could not start.
pid_t StartKeldraInPty(int& master, std::initializer_list<const char*> arguments);

// Ends a started process and waits for it.
void Stop(pid_t pid);

}  // namespace bench
