#pragma once
// The logo animation: two light streaks sweep across the logo, then the main menu loads, unless
// a saved job is being resumed by the start-up component.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneLoading.h"

namespace bh {

template <class C>
class ComponentType;
class RectTransform;

class SplashScreen : public Component {
public:
    static void describe(ComponentType<SplashScreen>& t);

    static constexpr int kMenuScene = 1;
    static constexpr float kStreakEndX = 500.0f;

    std::shared_ptr<SceneLoad> async;  // the menu's load, once it started
    RectTransform* Shine1 = nullptr;
    RectTransform* Shine2 = nullptr;

    void onStart() override;

private:
    Routine logo();
};

}  // namespace bh
