#pragma once
// Starts a program and lets it run on its own; the game does not wait for it. The arguments are
// handed to the program exactly as given, one element each, and never pass through a shell.

#include <string>
#include <vector>

namespace bh {

class ProcessSpawner {
public:
    virtual ~ProcessSpawner() = default;
    // argv[0] is the program, looked up on PATH unless it holds a '/'. Returns "" once the
    // program runs, or why it could not be started.
    virtual std::string spawn(const std::vector<std::string>& argv) = 0;
};

}  // namespace bh
