#pragma once
// The banner as interface objects in the current scene: a strip at one of the screen's edges
// or corners, above the game's interface. The AdService owns it; destroying it removes the
// objects.

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"

namespace bh {

class GameObject;
class RectTransform;
class Scene;

class AdBanner {
public:
    AdBanner(Scene& scene, const std::string& title, BannerPosition position);
    ~AdBanner();
    AdBanner(const AdBanner&) = delete;
    AdBanner& operator=(const AdBanner&) = delete;

    bool alive() const { return !life_.expired(); }
    void place(BannerPosition position);

    GameObject* root() const { return alive() ? root_ : nullptr; }
    // The strip itself (its rect is where the banner is on the screen).
    RectTransform* strip() const { return alive() ? strip_ : nullptr; }

private:
    GameObject* root_ = nullptr;
    std::weak_ptr<const void> life_;
    RectTransform* strip_ = nullptr;
};

}  // namespace bh
