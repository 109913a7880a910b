#pragma once
// Where the game's content is: the folder given with --content, else the first of `content`
// beside the executable (a build tree, or a game unpacked into one folder) and
// `../share/backhaul/content` from it (an installed game: bin/backhaul).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bh::app {

struct ContentFolder {
    std::filesystem::path folder;  // empty when none was found
    std::string error;             // then: what was looked for, and what to do

    // The folders looked at beside an executable in `exeDir`, in order.
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& exeDir);
    static ContentFolder find(const std::optional<std::string>& given, const std::filesystem::path& exeDir);
    // The folder of the running executable (/proc/self/exe); empty when it cannot be told.
    static std::filesystem::path executableDir();
};

}  // namespace bh::app
