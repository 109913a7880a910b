/*
 * Settles where the content is read from: a given path is returned unchecked, otherwise the first
 * candidate that is a folder wins, and the error names the places tried.
 */
#include "app/ContentFolder.h"

namespace bh::app {

namespace fs = std::filesystem;

std::vector<fs::path> ContentFolder::candidates(const fs::path& exeDir) {
    // The ".." is folded by text alone: /opt/bin gives /opt/share/backhaul/content.
    return {exeDir / "content", (exeDir / ".." / "share" / "backhaul" / "content").lexically_normal()};
}

ContentFolder ContentFolder::find(const std::optional<std::string>& given, const fs::path& exeDir) {
    if (given) return {fs::path(*given), {}};
    if (exeDir.empty())
        return {{}, "the game's own folder cannot be told, so its content is not found: give it with --content DIR"};
    std::string looked;
    for (const fs::path& candidate : candidates(exeDir)) {
        std::error_code ec;
        // With the error code a missing path does not throw and simply counts as no folder.
        if (fs::is_directory(candidate, ec)) return {candidate, {}};
        looked += (looked.empty() ? "" : " nor ") + candidate.string();
    }
    return {{}, "no content folder found: neither " + looked + " is a folder; give one with --content DIR"};
}

fs::path ContentFolder::executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace bh::app
