// The game finds its content beside itself (a build tree, an unpacked or an installed game) from
// any working folder, takes --content over that, and says what it looked for when it finds none.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ContentFolder.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace bh::app {
namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::runCommand;

struct FindCase {
    const char* what;
    std::vector<const char*> folders;  // made under the temp folder
    std::optional<std::string> given;  // --content
    const char* found;                 // relative to the temp folder; null: none is found
};

TEST(ContentFolder, TheGivenFolderElseTheOneBesideTheGameElseTheInstalledOne) {
    const FindCase cases[] = {
        {"a build tree or an unpacked game", {"bin/content"}, std::nullopt, "bin/content"},
        {"an installed game", {"share/backhaul/content"}, std::nullopt, "share/backhaul/content"},
        {"beside the game comes first", {"bin/content", "share/backhaul/content"}, std::nullopt, "bin/content"},
        {"--content wins, looked at as it is", {"bin/content"}, "elsewhere", "elsewhere"},
        {"none", {"bin/contents", "share/content"}, std::nullopt, nullptr},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir root;
        for (const char* folder : c.folders) fs::create_directories(root / folder);
        const ContentFolder f = ContentFolder::find(c.given, root / "bin");
        if (c.found) {
            EXPECT_EQ(f.error, "");
            EXPECT_EQ(f.folder, c.given ? fs::path(*c.given) : root / c.found);
        } else {
            EXPECT_TRUE(f.folder.empty());
            EXPECT_EQ(f.error, "no content folder found: neither " + (root / "bin/content").string() + " nor " +
                                   (root / "share/backhaul/content").string() +
                                   " is a folder; give one with --content DIR");
        }
    }
    EXPECT_NE(ContentFolder::find(std::nullopt, fs::path()).error.find("--content DIR"), std::string::npos);
}

// Runs `exe` with `args` from the working folder `cwd`. `env` goes before the command.
GameRun runFrom(const fs::path& cwd, const fs::path& exe, const std::string& args, const std::string& env = "") {
    return runCommand("cd '" + cwd.string() + "' && " + env + " '" + exe.string() + "' " + args);
}

class GameOnDisk : public ::testing::Test {
protected:
    std::string quickRun() { return "--headless --fixed-dt --seconds 1 --profile '" + (dir / "p.db").string() + "'"; }
    // A copy of the executable at `where` under the temp folder, with nothing beside it.
    fs::path copyOfTheGame(const std::string& where) {
        const fs::path exe = dir / where / "backhaul";
        fs::create_directories(exe.parent_path());
        fs::copy_file(BACKHAUL_EXE, exe);
        return exe;
    }
    const fs::path repositoryContent = fs::path(BACKHAUL_SOURCE_DIR) / "content";
    test::TempDir dir;
};

TEST_F(GameOnDisk, TheBuiltGameFindsTheContentBesideItFromAnyWorkingFolder) {
    const GameRun r = runFrom(dir.path(), BACKHAUL_EXE, quickRun());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene 0 Splash"), std::string::npos) << r.output;
}

TEST_F(GameOnDisk, AnInstalledGameFindsItsSharedContent) {
    const fs::path exe = copyOfTheGame("usr/bin");
    fs::create_directories(dir / "usr/share/backhaul");
    fs::create_directory_symlink(repositoryContent, dir / "usr/share/backhaul/content");
    const GameRun r = runFrom(fs::temp_directory_path(), exe, quickRun());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene 0 Splash"), std::string::npos) << r.output;
}

TEST_F(GameOnDisk, AGameWithoutContentSaysWhereItLookedAndThatContentTakesAFolder) {
    const fs::path exe = copyOfTheGame("lonely");
    const GameRun r = runFrom(dir.path(), exe, quickRun());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output, "no content folder found: neither " + (dir / "lonely/content").string() + " nor " +
                            (dir / "share/backhaul/content").string() + " is a folder; give one with --content DIR\n");

    // Given one, it reads that.
    const GameRun given = runFrom(dir.path(), exe, quickRun() + " --content '" + repositoryContent.string() + "'");
    EXPECT_EQ(given.status, 0) << given.output;
    EXPECT_NE(given.output.find("scene 0 Splash"), std::string::npos) << given.output;
}

TEST_F(GameOnDisk, TheFontsAreTheGivenContentsOwn) {
    // A copy of the content without its fonts: the texts of a drawn frame say which file is missing.
    const fs::path copy = dir / "content-without-fonts";
    fs::copy(repositoryContent, copy, fs::copy_options::recursive);
    fs::remove_all(copy / "fonts");
    const fs::path shot = dir / "shot.png";
    // A sanitized game that draws leaks in the GL and sound drivers it loads: those leaks are not
    // this test's (the game's own are caught by the in-process tests).
    const GameRun r = runFrom(dir.path(), BACKHAUL_EXE,
                              "--fixed-dt --seconds 0.5 --profile '" + (dir / "p.db").string() + "' --content '" +
                                  copy.string() + "' --screenshot '" + shot.string() + "'",
                              "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"");
    if (r.output.find("screenshot written") == std::string::npos) GTEST_SKIP() << "no GL here: " << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no font for the interface's texts: " + (copy / "fonts/DejaVuSans.ttf").string() +
                            ": cannot open the font file"),
              std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace bh::app
