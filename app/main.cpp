// backhaul: the game, headless or in a window, the profile tool and the table of jobs.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bh::app::ParseResult parsed = bh::app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "backhaul: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        std::cout << bh::app::usage();
        return 0;
    }
    if (!parsed.options.profileCommand.empty()) return bh::app::runProfileTool(parsed.options, std::cout, std::cerr);
    if (parsed.options.jobsTable) return bh::app::runJobsTool(parsed.options, std::cout, std::cerr);
    return bh::app::runGame(parsed.options, std::cout, std::cerr);
}
