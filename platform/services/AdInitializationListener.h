#pragma once
// Told how AdService::initialize ended. Called from the frame loop, never from inside the call.

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/ListenerLifetime.h"

namespace bh {

class AdInitializationListener {
public:
    virtual ~AdInitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(AdInitializationError error, const std::string& message) = 0;

    std::weak_ptr<const void> initializationListenerLife() const { return life_.watch(); }

private:
    ListenerLifetime life_;
};

}  // namespace bh
