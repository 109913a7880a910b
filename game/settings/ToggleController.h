#pragma once
// The animated on/off switch of the settings (menu sounds, image effect). A tap stores the new
// choice at once; the handle then slides, the background colour and the two icons cross-fade,
// and `isOn` flips when the animation ends. It runs on real time, so it also moves while paused.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Image;
class RectTransform;

class ToggleController : public Component {
public:
    static void describe(ComponentType<ToggleController>& t);

    bool isOn = true;  // flips at the end of each switching animation
    Color onColorBg;
    Color offColorBg;
    Image* toggleBgImage = nullptr;
    RectTransform* toggle = nullptr;  // the track; its width sets the handle's travel
    GameObject* handle = nullptr;     // anchored at the track's centre
    RectTransform* handleTransform = nullptr;  // taken at creation
    float handleSize = 0.0f;                   // computed at creation
    float onPosX = 0.0f;                       // computed at creation
    float offPosX = 0.0f;                      // computed at creation
    float handleOffset = 0.0f;                 // margin between the handle and the track's end
    GameObject* onIcon = nullptr;              // each icon fades by its CanvasGroup
    GameObject* offIcon = nullptr;
    float speed = 0.0f;
    float t = 0.0f;  // animation progress
    bool switching = false;
    bool isSoundBtn = false;  // true: the menu-sound switch, false: the image-effect switch

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void Switching();
    void ToggleSounds();  // stores isOn (1 or 0) under "isSoundMute"
    void ToggleEffect();  // stores isOn (1 or 0) under "isEffectEnable"
    // One frame of the animation away from `toggleStatus`.
    void Toggle(bool toggleStatus);

private:
    void placeHandle(float x);
    void store(bool soundKey);
};

}  // namespace bh
