#include "game/profile/LoadingScreenBarSystem.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace bh {

void LoadingScreenBarSystem::describe(ComponentType<LoadingScreenBarSystem>& t) {
    t.field("bar", &LoadingScreenBarSystem::bar).required()
        .field("loadingText", &LoadingScreenBarSystem::loadingText)
        .field("ease", &LoadingScreenBarSystem::ease)
        .op("loadingScreen", &LoadingScreenBarSystem::loadingScreen);
}

std::string LoadingScreenBarSystem::percentText(float barScale) {
    // Rounded half away from zero; a zero shows no digits at all.
    const long whole = std::lround(static_cast<double>(barScale) * 100.0);
    return (whole == 0 ? std::string() : std::to_string(whole)) + " %";
}

void LoadingScreenBarSystem::loadingScreen(int sceneNo) { startRoutine(load(sceneNo)); }

Routine LoadingScreenBarSystem::load(int sceneNo) {
    co_await wait(1.0f);
    async = runtime().loadSceneAsync(sceneNo);
    async->setAllowSceneActivation(false);
    while (!async->isDone()) {
        const float progress = async->progress();
        bar->transform().setLocalScale({progress, 0.9f, 1.0f});
        if (loadingText && bar) loadingText->setText(percentText(bar->transform().localScale().x));
        // 0.9 is where a held load stops: the scene is built and waits for the switch.
        if (progress == 0.9f) {
            bar->transform().setLocalScale({1.0f, 0.9f, 1.0f});
            async->setAllowSceneActivation(true);
        }
        co_await nextFrame();
    }
}

}  // namespace bh
