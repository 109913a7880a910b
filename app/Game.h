#pragma once
// Runs the game: opens the profile and the content, starts at a build index and steps frames
// until told to stop.

#include <iosfwd>

#include "app/CommandLine.h"

namespace bh::app {

// Returns the process exit status.
int runGame(const Options& options, std::ostream& out, std::ostream& err);

// Opens the profile the options name (or the default one) and runs a `profile` command on it.
int runProfileTool(const Options& options, std::ostream& out, std::ostream& err);

// Prints the table of the build list's jobs (JobTable) from the content the options name.
int runJobsTool(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace bh::app
