#pragma once
// Runs the real `backhaul` executable (BACKHAUL_EXE) with arguments, as a player's machine would,
// and hands back its exit status and everything it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace bh::test {

struct GameRun {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string output;
};

// Runs a shell command line and collects what it printed (stderr too).
inline GameRun runCommand(const std::string& commandLine) {
    GameRun r;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline GameRun runGame(const std::string& args) { return runCommand(std::string(BACKHAUL_EXE) + " " + args); }

}  // namespace bh::test
