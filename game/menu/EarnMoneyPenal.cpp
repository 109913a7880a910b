#include "game/menu/EarnMoneyPenal.h"

#include "game/menu/MenuManager.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/services/WebLinks.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"

namespace bh {

void EarnMoneyPenal::describe(ComponentType<EarnMoneyPenal>& t) {
    t.field("followBtn", &EarnMoneyPenal::followBtn).required()
        .field("rateBtn", &EarnMoneyPenal::rateBtn).required()
        .field("menu", &EarnMoneyPenal::menu).required()
        .op("RateGame", &EarnMoneyPenal::RateGame)
        .op("FollowInstgram", &EarnMoneyPenal::FollowInstgram)
        .op("ShareGame", &EarnMoneyPenal::ShareGame);
}

void EarnMoneyPenal::onEnable() { hideDone(); }

void EarnMoneyPenal::hideDone() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    if (rateBtn && store.getInt(profile::RateGame) == profile::kDone) rateBtn->gameObject().setActive(false);
    if (followBtn && store.getInt(profile::followInstagram) == profile::kDone) followBtn->gameObject().setActive(false);
}

bool EarnMoneyPenal::open(Page page) {
    WebLinks* links = runtime().services().find<WebLinks>();
    if (!links) {
        runtime().log().write("EarnMoneyPenal at " + gameObject().path() + ": no web links service, so nothing is opened");
        return false;
    }
    // A refused address is logged by the links themselves.
    switch (page) {
        case Page::Store: return links->openStorePage();
        case Page::Social: return links->openSocialPage();
        case Page::Web: return links->openWebPage();
    }
    return false;
}

// The flag is written once the address is handed over; nobody can tell whether the player rated.
// A page that could not be opened keeps its offer, so the player is not cut off from it.
void EarnMoneyPenal::RateGame() {
    if (!open(Page::Store)) return;
    runtime().service<KeyValueStore>().setInt(profile::RateGame, profile::kDone);
    rateBtn->gameObject().setActive(false);
}

void EarnMoneyPenal::FollowInstgram() {
    if (!open(Page::Social)) return;
    runtime().service<KeyValueStore>().setInt(profile::followInstagram, profile::kDone);
    followBtn->gameObject().setActive(false);
}

void EarnMoneyPenal::ShareGame() { open(Page::Web); }

}  // namespace bh
