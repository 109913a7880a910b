// `backhaul jobs` prints the table of the build list's jobs, and the README holds exactly what
// it prints; a level it cannot read is named and the command fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines between the README's two markers of the table.
std::string readmeTable() {
    const std::string readme = readFile(fs::path(BACKHAUL_SOURCE_DIR) / "README.md");
    const std::string open = "<!-- backhaul jobs -->\n", close = "<!-- end of backhaul jobs -->";
    const std::size_t from = readme.find(open);
    const std::size_t to = readme.find(close);
    if (from == std::string::npos || to == std::string::npos || to < from) return "(no table between the markers)";
    return readme.substr(from + open.size(), to - from - open.size());
}

TEST(JobsCommand, TheReadmesTableIsWhatItPrintsForTheGamesContent) {
    const test::GameRun r = test::runGame("jobs --content " + (fs::path(BACKHAUL_SOURCE_DIR) / "content").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(readmeTable(), r.output) << "paste the output of `backhaul jobs` into the README";
    // A row per job of the three worlds and the random job, each with its own build index.
    std::size_t rows = 0;
    for (std::size_t at = r.output.find("\n| "); at != std::string::npos; at = r.output.find("\n| ", at + 1)) ++rows;
    EXPECT_EQ(rows, 8u + 13u + 13u + 1u + 1u) << "the rows and the line under the heading";
    EXPECT_NE(r.output.find("| 1 | quick | 22 |"), std::string::npos);
}

TEST(JobsCommand, ALevelItCannotReadIsNamedAndTheCommandFails) {
    test::TempDir dir;
    const fs::path content = dir / "content";
    fs::copy(fs::path(BACKHAUL_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::string level = readFile(content / "levels/W1Job3.json");
    level.replace(level.find("\"reward\": 16000"), 15, "\"reward\": \"lots\"");
    std::ofstream(content / "levels/W1Job3.json") << level;
    const test::GameRun r = test::runGame("jobs --content " + content.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("levels/W1Job3.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("reward: expected a whole number"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace bh
