/*
 * Exercises an event store that writes to a file and answers a dependency check on a later frame.
 * Each test builds Analytics over the fixture's runtime and a path in a temporary folder, logs
 * events, then compares events(), which covers the current run, with storedEvents(), which also
 * covers earlier runs. Tests step time through frame(), so they decide when a pending answer may
 * arrive.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "platform/core/Runtime.h"
#include "platform/services/Analytics.h"

namespace bh::test {
namespace {

namespace fs = std::filesystem;

class AnalyticsStore : public ::testing::Test {
protected:
    void frame() {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }

    // Declaration order matters: file is built from dir and runtime from clock, and members are
    // initialized from top to bottom and destroyed in reverse.
    TempDir dir;
    const fs::path file = dir / "analytics.db";
    ManualClock clock;
    Runtime runtime{clock};
};

const std::vector<AnalyticsEvent> kLevelDone = {
    {"Player Home", std::nullopt},
    {"Level Complete", AnalyticsParameter{"Parked Successfully", 2}},
    {"Purchase", AnalyticsParameter{"Truck", -1}},
};

TEST_F(AnalyticsStore, EventsAreAppendedAndReadBackAfterReopening) {
    {
        Analytics analytics(runtime, file);
        analytics.logEvent("Player Home");
        analytics.logEvent("Level Complete", "Parked Successfully", 2);
        analytics.logEvent("Purchase", "Truck", -1);
        EXPECT_EQ(analytics.events(), kLevelDone);
    }
    // The first object was destroyed at the end of the block, so the old events can only come from
    // the file.
    Analytics reopened(runtime, file);
    EXPECT_TRUE(reopened.events().empty()) << "events() holds this run's only";
    EXPECT_EQ(reopened.storedEvents(), kLevelDone);
    reopened.logEvent("Level Complete", "Skipped Parking", 3);
    std::vector<AnalyticsEvent> all = kLevelDone;
    all.push_back({"Level Complete", AnalyticsParameter{"Skipped Parking", 3}});
    EXPECT_EQ(reopened.storedEvents(), all);
    EXPECT_TRUE(runtime.log().lines().empty());
}

TEST_F(AnalyticsStore, TheDependencyCheckAnswersOnALaterFrameAndEventsNeedNotWaitForIt) {
    Analytics analytics(runtime, file);
    std::vector<AnalyticsStatus> answers;
    analytics.checkDependencies([&](AnalyticsStatus s) { answers.push_back(s); });
    analytics.logEvent("Player Home");
    EXPECT_TRUE(answers.empty()) << "never from inside the call";
    EXPECT_EQ(analytics.defaultApp(), "");
    frame();
    EXPECT_EQ(answers, (std::vector<AnalyticsStatus>{AnalyticsStatus::Available}));
    EXPECT_NE(analytics.defaultApp(), "");
    frame();
    EXPECT_EQ(answers.size(), 1u) << "answered once";
    EXPECT_EQ(analytics.storedEvents(), (std::vector<AnalyticsEvent>{{"Player Home", std::nullopt}}));
}

TEST_F(AnalyticsStore, ACheckWhoseOwnerIsGoneIsNotAnswered) {
    Analytics analytics(runtime, file);
    auto owner = std::make_shared<int>(0);
    int answers = 0;
    analytics.checkDependencies([&](AnalyticsStatus) { ++answers; }, owner);
    // Drops the test's reference before the frame that would deliver the answer. The check must
    // not keep the owner alive itself, or the callback would still run.
    owner.reset();
    frame();
    EXPECT_EQ(answers, 0);
}

TEST_F(AnalyticsStore, AStoreThatCannotBeUsedIsOnlyLoggedAndEventsStayInMemory) {
    const fs::path notAFolder = dir / "plain-file";
    writeFile(notAFolder, "not a folder");
    const fs::path notADatabase = dir / "garbage.db";
    const std::string garbage(4096, 'x');
    writeFile(notADatabase, garbage);

    // Two ways to fail: a path whose parent is a plain file, and an existing file of 4096 letters
    // that is no database. Both rounds share one runtime, hence the log is cleared each time.
    for (const fs::path& where : {notAFolder / "analytics.db", notADatabase}) {
        SCOPED_TRACE(where.string());
        runtime.log().clear();
        Analytics analytics(runtime, where);
        ASSERT_EQ(runtime.log().lines().size(), 1u);
        EXPECT_NE(runtime.log().lines()[0].find(where.string()), std::string::npos) << runtime.log().lines()[0];

        std::vector<AnalyticsStatus> answers;
        analytics.checkDependencies([&](AnalyticsStatus s) { answers.push_back(s); });
        analytics.logEvent("Player Home");
        frame();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(name(answers[0]), "UnavailableStorage");
        EXPECT_EQ(analytics.defaultApp(), "");
        EXPECT_EQ(analytics.events(), (std::vector<AnalyticsEvent>{{"Player Home", std::nullopt}}));
        // Without a usable file, storedEvents() falls back to what this run holds in memory.
        EXPECT_EQ(analytics.storedEvents(), analytics.events());
    }
    EXPECT_EQ(readFile(notADatabase), garbage) << "someone else's file is left alone";
}

TEST_F(AnalyticsStore, AnEventWithoutANameIsRefusedWithALogLine) {
    Analytics analytics(runtime, file);
    analytics.logEvent("");
    // A parameter with an empty name spoils the whole event, even though the event's own name is
    // fine.
    analytics.logEvent("Purchase", "", 5);
    analytics.logEvent("", "Truck", 5);
    EXPECT_TRUE(analytics.storedEvents().empty());
    EXPECT_EQ(runtime.log().lines().size(), 3u);
}

}  // namespace
}  // namespace bh::test
