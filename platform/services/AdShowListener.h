#pragma once
// Told what happens to a full-screen ad asked for with AdService::show: it started, the player
// pressed the ad, it ended (with how), or it could not be shown. Called from the frame loop,
// never from inside the call.

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/ListenerLifetime.h"

namespace bh {

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void onShowStart(const std::string& placement) = 0;
    virtual void onShowClick(const std::string& placement) = 0;
    virtual void onShowComplete(const std::string& placement, AdShowCompletion completion) = 0;
    virtual void onShowFailed(const std::string& placement, AdShowError error, const std::string& message) = 0;

    std::weak_ptr<const void> showListenerLife() const { return life_.watch(); }

private:
    ListenerLifetime life_;
};

}  // namespace bh
