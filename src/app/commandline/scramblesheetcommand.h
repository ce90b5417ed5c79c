#pragma once

namespace tovo {

// Whether the command line asks for a scramble sheet rather than the window.
bool wantsScrambleSheet(int argc, char *argv[]);

// Prints the sheet the command line asks for, one scramble per line, with
// no window and no display: tovotimer --scramble 333 --count 100
// [--random-state] [--seed N] [--length L]. Returns the exit code: 0, or 1
// with the fault on standard error.
int runScrambleSheet(int argc, char *argv[]);

}  // namespace tovo
