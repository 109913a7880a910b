/*
 * Runs the logo's two light sweeps on a timed routine and then loads the menu. The saved-job test
 * comes last and must agree with the start-up component's, or two scene loads would compete.
 */
#include "game/profile/SplashScreen.h"

#include "game/profile/SavedJob.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace bh {

void SplashScreen::describe(ComponentType<SplashScreen>& t) {
    t.field("Shine1", &SplashScreen::Shine1).required().field("Shine2", &SplashScreen::Shine2).required();
}

void SplashScreen::onStart() { startRoutine(logo()); }

Routine SplashScreen::logo() {
    Tweens& tweens = runtime().service<Tweens>();
    co_await wait(1.0f);
    if (Shine1) tweenAnchoredX(tweens, *Shine1, kStreakEndX, 2.0f).ease(Ease::InCirc);
    co_await wait(1.6f);
    if (Shine2) tweenAnchoredX(tweens, *Shine2, kStreakEndX, 1.0f).ease(Ease::InCirc);
    // The second sweep runs from 2.6 to 3.6 s, so this wait ends just as it does.
    co_await wait(1.0f);
    if (profile::savedJobScene(runtime().service<KeyValueStore>(), runtime().sceneSource())) co_return;
    async = runtime().loadSceneAsync(kMenuScene);
}

}  // namespace bh
