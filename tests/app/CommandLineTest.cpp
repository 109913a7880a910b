/*
 * Feeds argument lists to parseCommandLine and reads the ParseResult: the options it filled in,
 * and an error text that is empty when the arguments were accepted. The lists start at the first
 * argument, with no program name in front. A refusal shows only as error text, so the accepting
 * tests look at the error before they trust the options. Several options are also looked up in
 * usage(), so dropping them from the help text fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace bh::app {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    auto r = parseCommandLine(
        {"--headless", "--seconds", "8", "--fixed-dt", "--profile", "/tmp/p.db", "--scene", "2", "--autopilot"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autopilot);
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.autopilot);
    EXPECT_NE(usage().find("--autopilot"), std::string::npos);
    EXPECT_EQ(r.options.seconds, 8.0);
    // --fixed-dt has no number here because another flag follows it, so the step falls back to
    // 1/60 s. The check of 0.02 below passes one.
    EXPECT_NEAR(*r.options.fixedDelta, 1.0 / 60.0, 1e-12);
    EXPECT_EQ(r.options.profile, "/tmp/p.db");
    EXPECT_EQ(r.options.scene, 2);
    EXPECT_EQ(parseCommandLine({"--fixed-dt", "0.02"}).options.fixedDelta, 0.02);
    // An option that was not given stays empty, which keeps it apart from a given camera 0.
    EXPECT_FALSE(r.options.camera.has_value());
    EXPECT_EQ(parseCommandLine({"--camera", "1"}).options.camera, 1);
    EXPECT_NE(usage().find("--camera"), std::string::npos);
    EXPECT_FALSE(r.options.script.has_value());
    EXPECT_EQ(parseCommandLine({"--script", "steps.json", "--autopilot"}).options.script, "steps.json");
    EXPECT_NE(usage().find("--script"), std::string::npos);
    EXPECT_FALSE(r.options.stats);
    EXPECT_TRUE(parseCommandLine({"--scene", "3", "--stats", "--autopilot"}).options.stats);
    EXPECT_NE(usage().find("--stats"), std::string::npos);
}

TEST(CommandLine, ProfileCommandKeepsItsOperandsAndTakesFlagsAfterThem) {
    // The -5 begins with a dash yet stays an operand of set, while --profile after it is read as a
    // flag.
    auto r = parseCommandLine({"profile", "set", "PlayerMoney", "int", "-5", "--profile", "x.db"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.profileCommand, (std::vector<std::string>{"profile", "set", "PlayerMoney", "int", "-5"}));
    EXPECT_EQ(r.options.profile, "x.db");
}

TEST(CommandLine, JobsPrintsTheTableOfJobsAndTakesTheContentFolder) {
    const ParseResult r = parseCommandLine({"jobs", "--content", "elsewhere"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.jobsTable);
    EXPECT_EQ(r.options.contentDir, "elsewhere");
    EXPECT_TRUE(r.options.profileCommand.empty());
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.jobsTable);
    EXPECT_NE(usage().find("backhaul jobs"), std::string::npos);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
    // The 5 after --fixed-dt is a number but is still refused, where 0.02 was taken: the step has
    // an upper limit.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"}, {"--scene", "1.5"}, {"--scene", "x"},
        {"--fixed-dt", "5"}, {"--bogus"}, {"profile"}, {"--profile"}, {"--camera"}, {"--camera", "-1"}, {"--camera", "cab"},
        {"--script"},
    };
    for (const auto& args : bad) EXPECT_NE(parseCommandLine(args).error, "") << args[0];
}

TEST(CommandLine, AWholeNumberPastTheIntRangeIsRefusedNeverWrapped) {
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would quietly give scene or camera 1.
    const std::vector<std::vector<std::string>> beyond = {
        {"--scene", "1e10"}, {"--scene", "2147483648"}, {"--scene", "4294967297"}, {"--camera", "4294967297"},
        {"--camera", "1e300"},
    };
    for (const auto& args : beyond) {
        const ParseResult r = parseCommandLine(args);
        // The message is rebuilt from the case, so each case must be a flag followed by its value,
        // quoted as it was typed.
        EXPECT_NE(r.error.find(args[0] + " needs "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(" from 0 to 2147483647, not \"" + args[1] + "\""), std::string::npos) << r.error;
    }
    EXPECT_EQ(parseCommandLine({"--scene", "2147483647"}).options.scene, 2147483647);
    // A decimal point alone is no reason to refuse: 2.0 is whole, unlike the 1.5 refused above.
    EXPECT_EQ(parseCommandLine({"--scene", "2.0"}).options.scene, 2);
}

}  // namespace
}  // namespace bh::app
