#pragma once
// The flags of the `backhaul` executable.

#include <optional>
#include <string>
#include <vector>

namespace bh::app {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::string> screenshot;  // written when --seconds runs out
    std::optional<std::string> gallery;     // the contact sheet of every truck and trailer
    bool help = false;
    std::optional<double> seconds;     // stop after this much game time
    std::optional<double> fixedDelta;  // step frames of this length instead of the wall clock
    std::optional<std::string> profile;
    std::optional<std::string> contentDir;
    int scene = 0;
    // The computer player drives the job of the level it reaches, then the game exits.
    bool autopilot = false;
    // A scripted player taps through the menu by this file's steps; the run ends with the script.
    std::optional<std::string> script;
    // The view the player's truck starts in (0 the chase camera, 1 the cabin); none: its first.
    std::optional<int> camera;
    // A debug view straight down from this many metres above the player's truck, without fog
    // or the HUD: the map from above.
    std::optional<int> topDown;
    // At exit, print the run's frame-time figures and the graphics it was drawn at.
    bool stats = false;
    // `backhaul profile dump | get KEY | set KEY TYPE VALUE`
    std::vector<std::string> profileCommand;
    // `backhaul jobs`: print the table of the build list's jobs and exit.
    bool jobsTable = false;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: a message for the user, then exit with status 2
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace bh::app
