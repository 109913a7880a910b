/*
 * Fills in the first-run defaults, then looks for a resumable job and hands its scene to the
 * loading panel. With no such job it does nothing more, and the splash goes on to the menu.
 */
#include "game/profile/gameStartup.h"

#include "game/profile/DefaultBlocks.h"
#include "game/profile/LoadingScreenBarSystem.h"
#include "game/profile/SavedJob.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void gameStartup::describe(ComponentType<gameStartup>& t) { t.field("load", &gameStartup::load).required(); }

void gameStartup::onStart() {
    KeyValueStore& store = runtime().service<KeyValueStore>();
    profile::runDefaultBlockA(store);
    const auto saved = profile::savedJobScene(store, runtime().sceneSource(), &runtime().log());
    if (!saved) return;
    if (!load) {
        runtime().log().write("gameStartup: no loading screen is set, so the saved job cannot be resumed");
        return;
    }
    // The panel must be active before its loading routine is started on it.
    load->gameObject().setActive(true);
    load->loadingScreen(*saved);
}

}  // namespace bh
