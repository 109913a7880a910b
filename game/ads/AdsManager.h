#pragma once
// The ad facade other components call, on the scene object named "AdsManager": each operation
// forwards to the scene's ad manager.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class MediantAdsManager;

class AdsManager : public Component {
public:
    static void describe(ComponentType<AdsManager>& t);

    MediantAdsManager* ads = nullptr;  // empty: the one on this object

    void RequestRewardAD();
    void ShowRewardAD();
    void RequestInterstitialAD();
    void ShowInterstitialAD();

    void onCreate() override;

private:
    // The manager, or null with a log line naming this object.
    MediantAdsManager* target(const char* operation);
};

}  // namespace bh
