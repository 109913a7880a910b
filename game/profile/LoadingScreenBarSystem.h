#pragma once
// Loads a scene behind a loading panel: holds the switch back while the scene is built, shows
// the progress on the bar (its horizontal scale) and as a percentage, then lets the new scene
// take over.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneLoading.h"
#include "platform/tween/Ease.h"

namespace bh {

template <class C>
class ComponentType;
class Text;

class LoadingScreenBarSystem : public Component {
public:
    static void describe(ComponentType<LoadingScreenBarSystem>& t);

    GameObject* bar = nullptr;   // the bar's fill: its x scale is the progress
    Text* loadingText = nullptr; // the percentage; may be left out
    std::shared_ptr<SceneLoad> async;
    Ease ease = kDefaultEase;    // chosen on the panel; no step uses it

    // Starts loading the scene with this build index; the caller shows the panel first.
    void loadingScreen(int sceneNo);

    // The percentage label for a bar scale: whole digits, nothing for 0, then " %".
    static std::string percentText(float barScale);

private:
    Routine load(int sceneNo);
};

}  // namespace bh
