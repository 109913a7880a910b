#pragma once
// The full-screen ad as interface objects in the current scene: a backdrop that keeps the
// pointer from the game beneath, the ad's picture (pressing it is a click on the ad), a bar
// and a countdown, and a close button that works once the countdown is over. The AdService
// owns it and drives its countdown; destroying it removes the objects.

#include <functional>
#include <memory>
#include <string>

namespace bh {

class Button;
class GameObject;
class Image;
class Scene;
class Text;

class AdOverlay {
public:
    AdOverlay(Scene& scene, const std::string& title, std::function<void()> onClose,
              std::function<void()> onPicture);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // False once the objects are gone (their scene was unloaded, or someone destroyed them).
    bool alive() const { return !life_.expired(); }
    // Shows the time left out of `total` seconds; at zero the close button starts to work.
    void showCountdown(double secondsLeft, double totalSeconds);

    GameObject* root() const { return alive() ? root_ : nullptr; }
    Button* closeButton() const { return alive() ? close_ : nullptr; }
    Button* pictureButton() const { return alive() ? picture_ : nullptr; }

private:
    GameObject* root_ = nullptr;
    std::weak_ptr<const void> life_;
    Button* close_ = nullptr;
    Text* closeLabel_ = nullptr;
    Button* picture_ = nullptr;
    Image* bar_ = nullptr;
};

}  // namespace bh
