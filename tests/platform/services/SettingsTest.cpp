/*
 * Checks how settings are put together from a defaults file and a user's file laid over it. Most
 * tests write JSON text to a temporary user file, load it together with the defaults from the
 * source tree, and look at two results: the merged settings and the notices about what was
 * refused. Bad input must cost only the key it concerns, or the whole user file when that cannot
 * be parsed, and yields a single notice. Tables of cases pair each refused key with checks on what
 * was kept and what still applied.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "platform/services/Settings.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

class SettingsFiles : public ::testing::Test {
protected:
    // Replaces the user file on each call, so a test can load many texts in turn without one
    // affecting the next.
    LoadedSettings loadUser(const std::string& text) {
        writeFile(user, text);
        return Settings::load(defaults, user);
    }

    TempDir dir;
    // This is the real content file, not a copy, so editing it can make these tests fail.
    const fs::path defaults = fs::path(BACKHAUL_SOURCE_DIR) / "content" / "settings.json";
    // Built from the temporary directory, so it must stay declared after it.
    const fs::path user = dir / "settings.json";
};

TEST_F(SettingsFiles, TheCommittedDefaultsAreCompleteAndMatchTheBuiltInValues) {
    // The second path does not exist. A missing user file is normal and must give no notice,
    // unlike a missing defaults file.
    const LoadedSettings loaded = Settings::load(defaults, dir / "nobody-wrote-this.json");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(loaded.notices.empty()) << loaded.notices.front();
    // The built-in values are what a player gets when the content file is missing: keep them in step.
    EXPECT_EQ(loaded.settings, Settings{});
    // Pins the actual values as well: the comparison above would still pass if the file and the
    // built-in values changed together.
    EXPECT_TRUE(loaded.settings.adTestMode);
    EXPECT_EQ(loaded.settings.adSimulation.rewardedCompletion, AdShowCompletion::Completed);
}

TEST_F(SettingsFiles, TheUsersFileOverridesKeyByKey) {
    const LoadedSettings loaded = loadUser(R"({
        "ads": {"testMode": false,
                "simulation": {"fillRate": {"rewarded": 0.25}, "rewardedCompletion": "skipped", "seed": 99}},
        "web": {"storePage": "https://example.com/elsewhere"}
    })");
    EXPECT_TRUE(loaded.notices.empty());
    const Settings& s = loaded.settings;
    EXPECT_FALSE(s.adTestMode);
    // 0.25 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(s.adSimulation.rewardedFillRate, 0.25f);
    EXPECT_EQ(s.adSimulation.rewardedCompletion, AdShowCompletion::Skipped);
    EXPECT_EQ(s.adSimulation.seed, 99u);
    EXPECT_EQ(s.web.storePage, "https://example.com/elsewhere");
    // Everything the file leaves out keeps the default, also beside an overridden key.
    const Settings d;
    EXPECT_EQ(s.adGameId, d.adGameId);
    EXPECT_EQ(s.adSimulation.interstitialFillRate, d.adSimulation.interstitialFillRate);
    EXPECT_EQ(s.adSimulation.bannerFillRate, d.adSimulation.bannerFillRate);
    EXPECT_EQ(s.web.webPage, d.web.webPage);
}

// One user file with a single bad key. The two predicates look at the loaded settings separately,
// so a loader that drops the whole file fails the second and one that accepts the bad value fails
// the first.
struct BadKeyCase {
    const char* file;
    const char* key;                                     // named in the notice
    std::function<bool(const Settings&)> keptDefault;    // the bad key kept its default
    std::function<bool(const Settings&)> goodKeyApplied; // a good key beside it still counts
};

TEST_F(SettingsFiles, ABadKeyKeepsItsDefaultWhileTheRestOfTheFileApplies) {
    // Lambdas in the table capture this by reference, so it has to outlive the cases.
    const Settings d;
    auto gameIdApplied = [](const Settings& s) { return s.adGameId == "1234567"; };
    auto seedApplied = [](const Settings& s) { return s.adSimulation.seed == 42u; };
    // The cases cover wrong types (a string or number for a boolean, true for a number), values
    // out of range, a misspelt key and unusable addresses. Key names are case-sensitive, so
    // testmode is reported as a stray key and testMode keeps its default. Where a default is
    // itself true or 1.0, the bad value differs from it, so taking it over would show. The script
    // address needs the j delimiter because its text contains a parenthesis followed by a quote,
    // which would end a plain raw string.
    const BadKeyCase cases[] = {
        {R"({"ads": {"testMode": "no", "gameId": "1234567"}})", "ads.testMode",
         [](const Settings& s) { return s.adTestMode; }, gameIdApplied},
        {R"({"ads": {"gameId": "", "testMode": false}})", "ads.gameId",
         [&](const Settings& s) { return s.adGameId == d.adGameId; }, [](const Settings& s) { return !s.adTestMode; }},
        {R"({"ads": {"gameId": 1234567, "simulation": {"seed": 42}}})", "ads.gameId",
         [&](const Settings& s) { return s.adGameId == d.adGameId; }, seedApplied},
        {R"({"ads": {"simulation": {"fillRate": {"banner": 1.5, "rewarded": 0.5}}}})", "ads.simulation.fillRate.banner",
         [](const Settings& s) { return s.adSimulation.bannerFillRate == 1.0f; },
         [](const Settings& s) { return s.adSimulation.rewardedFillRate == 0.5f; }},
        {R"({"ads": {"simulation": {"fillRate": {"interstitial": true}, "seed": 42}}})",
         "ads.simulation.fillRate.interstitial",
         [](const Settings& s) { return s.adSimulation.interstitialFillRate == 1.0f; }, seedApplied},
        {R"({"ads": {"simulation": {"loadLatencySeconds": -1, "seed": 42}}})", "ads.simulation.loadLatencySeconds",
         [&](const Settings& s) { return s.adSimulation.loadLatencySeconds == d.adSimulation.loadLatencySeconds; },
         seedApplied},
        {R"({"ads": {"simulation": {"closeCountdownSeconds": "5", "seed": 42}}})",
         "ads.simulation.closeCountdownSeconds",
         [&](const Settings& s) { return s.adSimulation.closeCountdownSeconds == d.adSimulation.closeCountdownSeconds; },
         seedApplied},
        {R"({"ads": {"simulation": {"closeCountdownSeconds": 600, "seed": 42}}})",
         "ads.simulation.closeCountdownSeconds",
         [&](const Settings& s) { return s.adSimulation.closeCountdownSeconds == d.adSimulation.closeCountdownSeconds; },
         seedApplied},
        {R"({"ads": {"simulation": {"initFailure": 1, "seed": 42}}})", "ads.simulation.initFailure",
         [](const Settings& s) { return !s.adSimulation.initFailure; }, seedApplied},
        {R"({"ads": {"simulation": {"rewardedCompletion": "half", "seed": 42}}})", "ads.simulation.rewardedCompletion",
         [](const Settings& s) { return s.adSimulation.rewardedCompletion == AdShowCompletion::Completed; },
         seedApplied},
        {R"({"ads": {"gameId": "1234567", "simulation": {"seed": -3}}})", "ads.simulation.seed",
         [&](const Settings& s) { return s.adSimulation.seed == d.adSimulation.seed; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567", "simulation": {"seed": 1.5}}})", "ads.simulation.seed",
         [&](const Settings& s) { return s.adSimulation.seed == d.adSimulation.seed; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567", "simulation": 3}})", "ads.simulation",
         [&](const Settings& s) { return s.adSimulation == d.adSimulation; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567", "testmode": false}})", "ads.testmode",
         [](const Settings& s) { return s.adTestMode; }, gameIdApplied},
        {R"j({"ads": {"gameId": "1234567"}, "web": {"socialPage": "javascript:alert(1)"}})j", "web.socialPage",
         [&](const Settings& s) { return s.web.socialPage == d.web.socialPage; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567"}, "web": {"storePage": "ftp://example.com/backhaul"}})", "web.storePage",
         [&](const Settings& s) { return s.web.storePage == d.web.storePage; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567"}, "web": {"webPage": "https://example.com/a b"}})", "web.webPage",
         [&](const Settings& s) { return s.web.webPage == d.web.webPage; }, gameIdApplied},
    };
    for (const BadKeyCase& c : cases) {
        SCOPED_TRACE(c.file);
        const LoadedSettings loaded = loadUser(c.file);
        // ASSERT rather than EXPECT, since front() is read next. A failure here ends the whole
        // test, so later cases do not run.
        ASSERT_EQ(loaded.notices.size(), 1u);
        const std::string& notice = loaded.notices.front();
        EXPECT_NE(notice.find(user.string()), std::string::npos) << notice;
        // The quotes on both sides make this match the full key: "ads.simulation" is not satisfied
        // by a notice that names "ads.simulation.seed".
        EXPECT_NE(notice.find(std::string("\"") + c.key + "\""), std::string::npos) << notice;
        EXPECT_TRUE(c.keptDefault(loaded.settings)) << notice;
        EXPECT_TRUE(c.goodKeyApplied(loaded.settings)) << notice;
        EXPECT_EQ(readFile(user), c.file) << "the player's file is never rewritten";
    }
}

// What the JSON reader leaves out (a key given twice, a number too large) and values too long to
// quote: the key keeps its default, the notice names it in a line of sane length, the rest applies.
struct UnreadableKeyCase {
    // Owns its text, unlike the literals in BadKeyCase, because some cases are joined together at
    // run time.
    std::string file;
    std::string key;  // as the notice quotes it
    std::function<bool(const Settings&)> keptDefault;
    std::function<bool(const Settings&)> goodKeyApplied;
};

TEST_F(SettingsFiles, AKeyTheReaderCannotTakeKeepsItsDefaultWhileTheRestOfTheFileApplies) {
    const Settings d;
    // 1,048,576 characters, far beyond the length a notice may have, so a value or key quoted in
    // full would break the size check below.
    const std::string huge(1 << 20, 'x');
    auto gameIdApplied = [](const Settings& s) { return s.adGameId == "1234567"; };
    auto seedApplied = [](const Settings& s) { return s.adSimulation.seed == 42u; };
    auto seedKept = [&](const Settings& s) { return s.adSimulation.seed == d.adSimulation.seed; };
    // 1e400 is beyond the range of a double and the 21-digit seed is beyond 64 bits, while 1e308
    // still fits a double and is refused all the same. A key given twice loses both values: the
    // repeated web object leaves every web setting at its default, though its first copy held a
    // usable page. The huge stray key is cut in the notice to 80 characters, "ads." plus 76 x,
    // followed by an ellipsis; it belongs to no setting, so its first predicate has nothing to
    // check.
    const UnreadableKeyCase cases[] = {
        {R"({"ads": {"gameId": "1234567", "simulation": {"seed": 1e400}}})", "ads.simulation.seed", seedKept, gameIdApplied},
        {R"({"ads": {"simulation": {"seed": 1e400, "fillRate": {"banner": -1e999}}, "gameId": "1234567"}})",
         "ads.simulation.fillRate.banner", [&](const Settings& s) { return s.adSimulation == d.adSimulation; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567", "simulation": {"seed": 123456789012345678901}}})", "ads.simulation.seed", seedKept,
         gameIdApplied},
        {R"({"ads": {"gameId": "1234567", "simulation": {"seed": -12345678901234567890}}})", "ads.simulation.seed", seedKept,
         gameIdApplied},
        {R"({"ads": {"simulation": {"loadLatencySeconds": 1e308, "seed": 42}}})", "ads.simulation.loadLatencySeconds",
         [&](const Settings& s) { return s.adSimulation.loadLatencySeconds == d.adSimulation.loadLatencySeconds; }, seedApplied},
        {R"({"ads": {"gameId": "1234567", "testMode": false, "testMode": false}})", "ads.testMode",
         [](const Settings& s) { return s.adTestMode; }, gameIdApplied},
        {R"({"ads": {"simulation": {"seed": 42}}, "web": {"storePage": "https://example.com/a"}, "web": {}})", "web",
         [&](const Settings& s) { return s.web == d.web; }, seedApplied},
        {R"({"ads": {"gameId": "1234567", "simulation": {"rewardedCompletion": ")" + huge + R"("}}})",
         "ads.simulation.rewardedCompletion",
         [](const Settings& s) { return s.adSimulation.rewardedCompletion == AdShowCompletion::Completed; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567", ")" + huge + R"(": 1}})", "ads." + std::string(76, 'x') + "…",
         [](const Settings&) { return true; }, gameIdApplied},
        {R"({"ads": {"gameId": "1234567"}, "web": {"webPage": "https://example.com/)" + huge + R"("}})", "web.webPage",
         [&](const Settings& s) { return s.web.webPage == d.web.webPage; }, gameIdApplied},
    };
    for (const UnreadableKeyCase& c : cases) {
        // Shortened so that a failing case does not print a megabyte of text.
        SCOPED_TRACE(c.file.substr(0, 120));
        const LoadedSettings loaded = loadUser(c.file);
        ASSERT_EQ(loaded.notices.size(), 1u);
        const std::string& notice = loaded.notices.front();
        EXPECT_NE(notice.find(user.string()), std::string::npos) << notice;
        EXPECT_NE(notice.find("\"" + c.key + "\""), std::string::npos) << notice;
        // The bound covers the file path as well as the key and the reason.
        EXPECT_LT(notice.size(), 700u) << notice;
        // A notice has to stay on one line, whatever the file contains.
        EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
        EXPECT_TRUE(c.keptDefault(loaded.settings)) << notice;
        EXPECT_TRUE(c.goodKeyApplied(loaded.settings)) << notice;
        EXPECT_EQ(readFile(user), c.file) << "the player's file is never rewritten";
    }
}

TEST_F(SettingsFiles, SeveralBadKeysGiveOneNoticeThatNamesEachOfThem) {
    // 0 is not accepted as a boolean, and a fill rate of 2 lies above the upper limit. With both
    // refused nothing is overridden, so the result equals the defaults.
    const LoadedSettings loaded = loadUser(R"({"ads": {"testMode": 0, "simulation": {"fillRate": {"rewarded": 2}}}})");
    ASSERT_EQ(loaded.notices.size(), 1u);
    EXPECT_NE(loaded.notices[0].find("\"ads.testMode\""), std::string::npos) << loaded.notices[0];
    EXPECT_NE(loaded.notices[0].find("\"ads.simulation.fillRate.rewarded\""), std::string::npos) << loaded.notices[0];
    EXPECT_EQ(loaded.settings, Settings{});
}

TEST_F(SettingsFiles, AFileOfThousandsOfStrayKeysNamesTenAndCountsTheRest) {
    // Left open on purpose: the loop appends more members to the ads object, and the two closing
    // braces are added at the load call.
    std::string text = R"({"ads": {"gameId": "1234567")";
    for (int i = 0; i < 5000; ++i) text += ", \"stray" + std::to_string(i) + "\": " + std::to_string(i);
    const LoadedSettings loaded = loadUser(text + "}}");
    ASSERT_EQ(loaded.notices.size(), 1u);
    EXPECT_NE(loaded.notices[0].find("\"ads.stray0\": not a setting"), std::string::npos) << loaded.notices[0];
    // 5000 stray keys less the ten named leaves 4990. The punctuation is part of the check, so
    // rewording the notice means changing this too.
    EXPECT_NE(loaded.notices[0].find("; and 4990 more."), std::string::npos) << loaded.notices[0];
    EXPECT_LT(loaded.notices[0].size(), 1200u);
    // The good key ahead of the stray ones still applies.
    EXPECT_EQ(loaded.settings.adGameId, "1234567");
}

TEST_F(SettingsFiles, AUserFileTheGameCannotReadAtAllIsLeftAloneWithOneNotice) {
    // Among these are a cut-off object, valid JSON whose top level is not an object, bytes that
    // are not UTF-8, and nesting that is too deep. The 100,000 brackets would risk exhausting the
    // stack in a reader that recurses without a limit.
    const std::string texts[] = {R"({"ads": {"testMode": false)", "[1, 2]", "\"ads\"", "", "\xff\xfe{}",
                                 // Nested past the reader's limit: refused before anything walks into it.
                                 R"({"ads": {"gameId": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
                                 R"({"ads": )" + std::string(300, '[') + std::string(300, ']') + "}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const LoadedSettings loaded = loadUser(text);
        ASSERT_EQ(loaded.notices.size(), 1u);
        EXPECT_NE(loaded.notices[0].find(user.string()), std::string::npos) << loaded.notices[0];
        EXPECT_LT(loaded.notices[0].size(), 500u) << loaded.notices[0];
        // Nothing is salvaged from such a file: the first text holds a readable testMode of false
        // before it breaks off, yet the default of true remains.
        EXPECT_EQ(loaded.settings, Settings{});
        // The player's text must survive byte for byte, so that it can still be repaired by hand.
        EXPECT_EQ(readFile(user), text);
    }
    const LoadedSettings deep = loadUser(R"({"ads": )" + std::string(300, '[') + std::string(300, ']') + "}");
    // The text before the brackets is 8 characters long, so bracket n stands at column 8 + n. The
    // outer object is level 1, which makes bracket 256 level 257, the first one over the limit, at
    // column 264.
    EXPECT_NE(deep.notices[0].find("line 1, column 264: nested deeper than 256"), std::string::npos) << deep.notices[0];
    const fs::path folder = dir / "folder.json";
    // A directory at the path exists but cannot be read as a file, so it must be reported and not
    // treated like a missing user file.
    fs::create_directory(folder);
    const LoadedSettings loaded = Settings::load(defaults, folder);
    ASSERT_EQ(loaded.notices.size(), 1u);
    EXPECT_NE(loaded.notices[0].find(folder.string()), std::string::npos) << loaded.notices[0];
}

TEST_F(SettingsFiles, AnIncompleteOrMissingDefaultsFileIsReportedAndBuiltInValuesFillTheGaps) {
    const fs::path partial = dir / "defaults.json";
    // Both values differ from the built-in ones or stand beside missing keys, so the checks below
    // can tell file values from filled-in ones.
    writeFile(partial, R"({"ads": {"gameId": "7654321", "testMode": false}})");
    // The user file is absent and gives no notice of its own, so the single notice must be about
    // the defaults.
    LoadedSettings loaded = Settings::load(partial, dir / "none.json");
    ASSERT_EQ(loaded.notices.size(), 1u);
    // Keys missing from different sections are gathered into the same notice.
    EXPECT_NE(loaded.notices[0].find("\"ads.simulation.seed\""), std::string::npos) << loaded.notices[0];
    EXPECT_NE(loaded.notices[0].find("\"web.storePage\""), std::string::npos) << loaded.notices[0];
    EXPECT_EQ(loaded.settings.adGameId, "7654321");
    EXPECT_EQ(loaded.settings.adSimulation, Settings{}.adSimulation);

    // With neither file present, only the defaults file is reported, and every value comes from
    // the built-in settings.
    loaded = Settings::load(dir / "gone.json", dir / "none.json");
    ASSERT_EQ(loaded.notices.size(), 1u);
    EXPECT_NE(loaded.notices[0].find((dir / "gone.json").string()), std::string::npos);
    EXPECT_EQ(loaded.settings, Settings{});
}

}  // namespace
}  // namespace bh::test
