/*
 * Checks the earn-money panel end to end: each test loads the menu scene through MenuHarness,
 * shows the panel with ShowEarnMoney, clicks the scene's own buttons and reads back three things.
 * These are the commands recorded by the spawner, the flags in the profile store, and the active
 * state of the offer buttons. The store outlives a scene change inside one harness, which lets
 * leave() followed by arrive() stand for a restart.
 */
#include <string>
#include <vector>

#include "game/menu/EarnMoneyPenal.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/menu/MenuHarness.h"

namespace bh::test {
namespace {

using Requests = std::vector<std::vector<std::string>>;

// Builds the complete expected command list, one "xdg-open" plus address per URL in click order,
// so a comparison also fails on an extra or missing launch.
Requests opened(const std::vector<std::string>& urls) {
    Requests r;
    for (const std::string& u : urls) r.push_back({"xdg-open", u});
    return r;
}

void showPanel(MenuHarness& h) { h.menu().ShowEarnMoney(true); }
void hidePanel(MenuHarness& h) { h.menu().ShowEarnMoney(false); }

TEST(EarnMoneyPenal, AFreshProfileOffersBothAndRatingOrFollowingOpensItsPageOnceAndForAll) {
    struct Case {
        const char* button;
        const char* url;
        const char* key;
        const char* gone;
        const char* stays;
    };
    // In each row the clicked button is also the one that goes, and the other offer must be
    // untouched by it.
    const Case cases[] = {
        {"/Canvas/EarnMoney/Rate", "https://example.com/store", "RateGame", "/Canvas/EarnMoney/Rate",
         "/Canvas/EarnMoney/Follow"},
        {"/Canvas/EarnMoney/Follow", "https://example.com/social", "followInstagram", "/Canvas/EarnMoney/Follow",
         "/Canvas/EarnMoney/Rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new harness per case keeps the flag and the requests of the first button out of the
        // second case.
        MenuHarness h;
        h.arrive();
        showPanel(h);
        EXPECT_TRUE(h.active(c.gone));
        EXPECT_TRUE(h.active(c.stays));
        h.get<Button>(c.button).click();
        EXPECT_EQ(h.spawner.requests(), opened({c.url}));
        EXPECT_EQ(h.store.getInt(c.key), profile::kDone);
        EXPECT_FALSE(h.active(c.gone)) << "gone at once";
        EXPECT_TRUE(h.active(c.stays));

        hidePanel(h);
        showPanel(h);
        EXPECT_FALSE(h.active(c.gone)) << "and on the next showing";

        // After a restart the stored flag hides it when the panel shows.
        h.leave();
        h.arrive();
        // The scene holds the button as active, and the stored flag is applied only when the panel
        // is shown, so before that it still reads active.
        EXPECT_TRUE(h.active(c.gone)) << "the panel was never shown yet";
        showPanel(h);
        EXPECT_FALSE(h.active(c.gone));
        EXPECT_TRUE(h.active(c.stays));
    }
}

TEST(EarnMoneyPenal, SharingOpensTheWebPageEveryTimeAndHidesNothing) {
    MenuHarness h;
    h.arrive();
    showPanel(h);
    // Three clicks must give three launches; a share that stored a flag or hid its button would
    // break the count or the checks below.
    for (int i = 0; i < 3; ++i) h.get<Button>("/Canvas/EarnMoney/Share").click();
    EXPECT_EQ(h.spawner.requests(), opened({"https://example.com/web", "https://example.com/web", "https://example.com/web"}));
    EXPECT_TRUE(h.active("/Canvas/EarnMoney/Rate"));
    EXPECT_TRUE(h.active("/Canvas/EarnMoney/Follow"));
    EXPECT_FALSE(h.store.has("RateGame"));
    EXPECT_FALSE(h.store.has("followInstagram"));

    h.menu().OpenPrivacyPolicy();  // the same page
    EXPECT_EQ(h.spawner.requests().back(), (std::vector<std::string>{"xdg-open", "https://example.com/web"}));
}

TEST(EarnMoneyPenal, AnAddressThatIsNotHttpOrHttpsIsRefusedWithALogLineAndKeepsItsOffer) {
    const char* bad[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/game", "intent://store", ""};
    for (const char* url : bad) {
        SCOPED_TRACE(url);
        // The same bad address fills all three places, so whichever one a button uses, it meets
        // the refusal.
        MenuHarness h(WebAddresses{url, url, url});
        h.arrive();
        showPanel(h);
        h.get<Button>("/Canvas/EarnMoney/Rate").click();
        h.get<Button>("/Canvas/EarnMoney/Follow").click();
        h.get<Button>("/Canvas/EarnMoney/Share").click();
        h.menu().OpenPrivacyPolicy();
        EXPECT_TRUE(h.spawner.requests().empty());
        // Four refusals are expected: one each for Rate, Follow, Share and the privacy policy.
        EXPECT_EQ(h.logCount("Not opening \"" + std::string(url) + "\": expected an http or https address"), 4);
        // The player never saw the page, so the offer stays.
        EXPECT_TRUE(h.active("/Canvas/EarnMoney/Rate"));
        EXPECT_TRUE(h.active("/Canvas/EarnMoney/Follow"));
        EXPECT_FALSE(h.store.has("RateGame"));
        EXPECT_FALSE(h.store.has("followInstagram"));
    }
}

}  // namespace
}  // namespace bh::test
