// The direction of the code, read off the sources: app -> game -> platform, the game folders in
// one order without cycles, and Bullet seen by the physics layer alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot{BACKHAUL_SOURCE_DIR};

struct Include {
    std::string file;  // relative to the repository, "game/ads/adTrigger.cpp"
    int line = 0;
    std::string header;  // as written between the quotes or brackets
};

// Every #include of the C++ sources under `top` (a folder of the repository).
std::vector<Include> includesUnder(const std::string& top) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> out;
    if (!fs::exists(kRoot / top)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(entry.path(), kRoot).generic_string(), n, m[1].str()});
        }
    }
    return out;
}

std::string where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.header; }

// "game/ads/adTrigger.cpp" -> "ads"; "" when the path is not inside a game folder.
std::string gameFolder(const std::string& path) {
    static const std::regex kGame(R"(^game/([^/]+)/)");
    std::smatch m;
    return std::regex_search(path, m, kGame) ? m[1].str() : std::string{};
}

TEST(Layering, ThePlatformNeverIncludesTheGameOrTheAppAndTheGameNeverIncludesTheApp) {
    std::vector<std::string> wrong;
    for (const auto& inc : includesUnder("platform"))
        if (inc.header.starts_with("game/") || inc.header.starts_with("app/")) wrong.push_back(where(inc));
    for (const auto& inc : includesUnder("game"))
        if (inc.header.starts_with("app/")) wrong.push_back(where(inc));
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(Layering, NoGameFolderIncludesAFolderThatDependsOnIt) {
    // folder -> folder it includes -> the first include that says so
    std::map<std::string, std::map<std::string, Include>> uses;
    for (const auto& inc : includesUnder("game")) {
        const std::string from = gameFolder(inc.file), to = gameFolder(inc.header);
        if (!from.empty() && !to.empty() && from != to) uses[from].emplace(to, inc);
    }
    // A depth-first walk that reports the first cycle it closes, with one include per step.
    std::set<std::string> done;
    std::vector<std::string> path;
    std::string cycle;
    std::function<void(const std::string&)> walk = [&](const std::string& folder) {
        if (!cycle.empty() || done.count(folder)) return;
        path.push_back(folder);
        for (const auto& [next, inc] : uses[folder]) {
            auto seen = std::find(path.begin(), path.end(), next);
            if (seen != path.end()) {
                for (auto it = seen; it != path.end(); ++it) {
                    const std::string& to = (it + 1 != path.end()) ? *(it + 1) : next;
                    cycle += where(uses[*it].at(to)) + "\n";
                }
                return;
            }
            walk(next);
            if (!cycle.empty()) return;
        }
        path.pop_back();
        done.insert(folder);
    };
    for (const auto& [folder, _] : uses) walk(folder);
    EXPECT_TRUE(cycle.empty()) << "the game folders include each other in a circle:\n" << cycle;
}

TEST(Layering, OnlyThePhysicsLayerSeesBullet) {
    static const std::regex kBullet(R"(^(bt[A-Z]|Bullet|LinearMath/|BulletCollision/|BulletDynamics/))");
    std::vector<std::string> wrong;
    for (const char* top : {"platform", "game", "app", "bench", "tests"})
        for (const auto& inc : includesUnder(top)) {
            const bool physics = inc.file.starts_with("platform/physics/") || inc.file.starts_with("tests/platform/physics/");
            if (!physics && std::regex_search(inc.header, kBullet)) wrong.push_back(where(inc));
        }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
