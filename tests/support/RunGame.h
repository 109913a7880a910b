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

inline GameRun runGame(const std::string& args) {
    const std::string cmd = std::string(BACKHAUL_EXE) + " " + args + " 2>&1";
    GameRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace bh::test
