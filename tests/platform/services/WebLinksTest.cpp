/*
 * Covers how web addresses are vetted and handed to xdg-open. The Links tests use a recording
 * spawner, so nothing is started and the argument lists can be compared; the PosixSpawner tests
 * start real processes. An address travels as one argument with no shell in between, and spawn()
 * reports failure as text, with an empty string for success.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "platform/core/DebugLog.h"
#include "platform/services/PosixProcessSpawner.h"
#include "platform/services/RecordingProcessSpawner.h"
#include "platform/services/WebLinks.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

class Links : public ::testing::Test {
protected:
    DebugLog log;
    RecordingProcessSpawner spawner;
    // Declared last because it is built from the two members above. The addresses are in the order
    // store, web, social.
    WebLinks links{log, spawner, {"https://example.com/store", "https://example.com/game", "http://example.com/social"}};
};

struct UrlCase {
    const char* url;
    bool opened;
};

TEST_F(Links, OnlyHttpAndHttpsAddressesAreOpened) {
    const UrlCase cases[] = {
        {"https://example.com/backhaul", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Backhaul", true},
        {"https://example.com/privacy?lang=en#top", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm -rf ~", false},
        {"--help https://example.com", false},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        spawner.clear();
        log.clear();
        EXPECT_EQ(links.openUrl(c.url), c.opened);
        if (c.opened) {
            // Compares with the address as given, so the upper-case one must not be normalized on
            // the way.
            EXPECT_EQ(spawner.requests(), (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(spawner.requests().empty());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.lines()[0].starts_with("Not opening ")) << log.lines()[0];
            EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << "one line, whatever the address holds";
        }
    }
}

TEST_F(Links, AnAddressWithShellCharactersReachesTheOpenerAsOneArgument) {
    const std::string url = "https://example.com/?q=$(touch${IFS}/tmp/pwned);id&x=`id`|cat>out;'\"\\*";
    EXPECT_TRUE(links.openUrl(url));
    EXPECT_EQ(spawner.requests(), (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
}

TEST_F(Links, TheThreePagesAreTheAddressesFromTheSettings) {
    links.openStorePage();
    links.openWebPage();
    links.openSocialPage();
    ASSERT_EQ(spawner.requests().size(), 3u);
    EXPECT_EQ(spawner.requests()[0][1], "https://example.com/store");
    EXPECT_EQ(spawner.requests()[1][1], "https://example.com/game");
    EXPECT_EQ(spawner.requests()[2][1], "http://example.com/social");
}

TEST_F(Links, AnOpenerThatCannotStartIsLogged) {
    spawner.failWith("xdg-open was not found");
    EXPECT_FALSE(links.openWebPage());
    EXPECT_TRUE(log.contains("Could not open https://example.com/game: xdg-open was not found"));
}

// Polls up to 1000 times at 10 ms, so a failing test waits about 10 seconds while a passing one
// returns as soon as the file exists.
bool appears(const fs::path& p) {
    // The program runs on its own; give it a moment to do its work.
    for (int i = 0; i < 1000 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(p);
}

TEST(PosixSpawner, HandsEveryArgumentOverUntouched) {
    TempDir dir;
    const fs::path odd = dir / "a;b $(touch x) `id` |c&d>e'f\"g";
    PosixProcessSpawner spawner;
    EXPECT_EQ(spawner.spawn({"touch", odd.string()}), "");
    EXPECT_TRUE(appears(odd));
    EXPECT_FALSE(fs::exists(dir / "x"));
    // A single entry shows that the path was not split at its spaces or semicolon. The count is
    // only meaningful after appears() has waited for the program.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(PosixSpawner, SaysWhenAProgramCannotBeStarted) {
    TempDir dir;
    const fs::path notRunnable = dir / "script";
    writeFile(notRunnable, "#!/bin/sh\n");
    PosixProcessSpawner spawner;
    // An unknown program, a file not made executable and an empty argument list must each be
    // reported by spawn() itself, since the caller gets no later word.
    EXPECT_NE(spawner.spawn({"backhaul-no-such-program"}), "");
    EXPECT_NE(spawner.spawn({notRunnable.string()}), "");
    EXPECT_NE(spawner.spawn({}), "");
}

}  // namespace
}  // namespace bh::test
