// Requests to end from outside: SIGTERM (kill, a shutdown) and SIGHUP (the
// terminal went away). While a termination hook is set, such a signal does
// not end the program where it stands: the program goes on to its next look
// at the keyboard or the mouse (every wait for a key is one, and every
// long piece of work checks for a pause key), runs the hook there (vlr
// writes a recovery copy of a changed document), gives the terminal back
// and then ends by that signal. A second request, or a program that does
// not come by a key check within kEndGraceSeconds, ends at once.
// Without a hook (and for every other signal) nothing waits.
#pragma once
#include <functional>
#include <string>

namespace vlr {

constexpr unsigned kEndGraceSeconds = 5;

// The hook that runs before a requested end; nullptr for none. What it
// returns is printed on standard error once the terminal is given back
// (nothing when it is empty).
void setTerminationHook(std::function<std::string()> hook);

// For the consoles' signal handlers (async-signal-safe): true when sig is
// a request to end that now waits for the next key check.
bool deferEndRequest(int sig);
// Ends the process by sig now (async-signal-safe): its default action put
// back and unblocked, then raised.
[[noreturn]] void endBySignal(int sig);
// The consoles' async-signal-safe terminal restore, used when the grace
// time runs out (nullptr: nothing to restore).
void setSignalRestore(void (*restore)());
// Installs handler for sig (no other signal blocked while it runs, and
// sig itself not either, so that the handler can raise it again) unless
// sig is ignored: a signal ignored by whoever started the program (nohup),
// or by the program itself, stays ignored.
void catchUnlessIgnored(int sig, void (*handler)(int));
// Handlers for SIGTERM and SIGHUP where no console installs its own (the
// headless console): requests wait as above, else the default action.
void installEndRequestHandlers();

// The terminal itself went away (its input reports a hang-up) while
// SIGHUP was ignored or never came: the same end as for SIGHUP, at the
// next key check, hook and all. Without a terminal nothing more can be
// typed, so this ends the program even when nothing else would.
void requestEndForLostTerminal();

// Called at every key check: a waiting request runs the hook, closes the
// console and ends the program by its signal; otherwise does nothing.
void endIfRequested();
bool endRequested();  // a request is waiting

}  // namespace vlr
