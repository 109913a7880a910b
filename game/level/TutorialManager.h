#pragma once
// The first-time tutorial of a level that carries one: on a profile that has not seen it, the
// tutorial panel opens and the profile marks it seen at once. The panel's start control runs the
// guided sequence on real time (pausing does not hold it): the camera hint for 4 s, the zoom hint
// for 5 s, then, 12.5 s in, the HUD's tutorial prompt.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class UIManager;

class TutorialManager : public Component {
public:
    static void describe(ComponentType<TutorialManager>& t);

    GameObject* TutorialPanel = nullptr;
    GameObject* CameraTutorialPanel = nullptr;
    GameObject* ZoomTutorialPanel = nullptr;
    UIManager* ui = nullptr;

    void onStart() override;
    void ShowCameraTut();

private:
    Routine guidedSequence();
};

}  // namespace bh
