// Exit paths that do not unwind: a signal that asks the program to end is
// turned into a pending exit the machine acts on at its next wait; a crash
// signal drops RTS and DTR on every registered serial device and restores the
// terminal from the signal handler itself, then dies as it would have.
// RTS keys the transmitter, so no way out may leave it high.
#pragma once

struct termios;

namespace platform {

// SIGINT, SIGTERM and SIGHUP set a pending exit; SIGSEGV, SIGBUS, SIGFPE,
// SIGILL and SIGABRT run the emergency restore.
void InstallSignalHandlers();
// The signal that asked to end the program, 0 if none; clears it.
int TakeExitSignal();

void RegisterSerialFd(int fd);
void UnregisterSerialFd(int fd);
// The terminal to put back on a crash: its descriptor, its saved modes and a
// byte sequence that resets colours, cursor and the alternate screen.
void RegisterTerminal(int fd, const termios& saved, const char* resetSequence);
void UnregisterTerminal();

// What the crash handler does, callable directly (tests, fatal paths).
void EmergencyRestore();

}  // namespace platform
