// What signals do to a program. RTS keys the transmitter, so no way out and
// no stop may leave it high, nor leave the terminal raw.
//
// - An ending signal (every signal whose default action ends the process,
//   the crash signals aside) drops RTS and DTR on every registered line at
//   once and becomes a pending exit, which the machine takes at its next wait
//   (ProcessExit with 128 + n). A program busy away from its waits is ended
//   by the handler itself when another ending signal arrives or a second has
//   passed (an alarm, whose SIGALRM is that other signal): lines dropped,
//   terminal restored, _exit(128 + n) with the first signal's n.
// - SIGTSTP drops the lines, restores the terminal and stops the process as
//   the default action would; once it runs again the machine drops the lines
//   through its UARTs and takes the terminal back (Suspensions). SIGCONT
//   after any stop has the terminal taken back too (Continuations).
// - A crash signal drops the lines and restores the terminal from the
//   handler, then dies as it would have.
//
// The handlers read fixed records registered here; they allocate nothing
// and call only async-signal-safe functions.
#pragma once

struct termios;

namespace platform {

void InstallSignalHandlers();

// The signal that asked to end the program, given once; 0 if none (or it
// was taken already).
int TakeExitSignal();
// An end has been asked for (taken or not).
bool ExitRequested();
// Asks for the end as the ending signal sig would (a terminal that went
// away without a SIGHUP ends as if it had sent one).
void RequestExit(int sig);

// Stops by SIGTSTP that dropped the lines and gave the terminal back, and
// SIGCONTs received, since the program started.
unsigned Suspensions();
unsigned Continuations();

// A serial device whose RTS and DTR the handlers drop with TIOCMBIC.
void RegisterSerialFd(int fd);
void UnregisterSerialFd(int fd);
// A record of a line's modem outputs (for tests): the handlers append text
// (at most 63 bytes) whenever they drop the lines.
void RegisterLineRecord(int fd, const char* text);
void UnregisterLineRecord(int fd);
// The terminal to put back: its descriptor, its saved modes and a byte
// sequence that resets colours, cursor and the alternate screen.
void RegisterTerminal(int fd, const termios& saved, const char* resetSequence);
void UnregisterTerminal();

// Drops the lines and puts the terminal back, as the handlers do (callable
// directly: tests, fatal paths).
void EmergencyRestore();

}  // namespace platform
