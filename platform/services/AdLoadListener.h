#pragma once
// Told how AdService::load ended. Called from the frame loop, never from inside the call.

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/ListenerLifetime.h"

namespace bh {

class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void onAdLoaded(const std::string& placement) = 0;
    virtual void onAdLoadFailed(const std::string& placement, AdLoadError error, const std::string& message) = 0;

    std::weak_ptr<const void> loadListenerLife() const { return life_.watch(); }

private:
    ListenerLifetime life_;
};

}  // namespace bh
