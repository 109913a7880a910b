#pragma once
// Opens web addresses in the player's browser through xdg-open. Only http and https addresses
// are opened; anything else (a file, a script, a custom scheme) is refused with a log line.
// The address reaches xdg-open as one argument of its own, never through a shell, so nothing
// in it can run as a command.

#include <string>
#include <string_view>

#include "platform/services/WebAddresses.h"

namespace bh {

class DebugLog;
class ProcessSpawner;

class WebLinks {
public:
    WebLinks(DebugLog& log, ProcessSpawner& spawner, WebAddresses addresses);

    // True when the address was handed to the browser opener.
    bool openUrl(const std::string& url);
    bool openStorePage() { return openUrl(addresses_.storePage); }
    bool openWebPage() { return openUrl(addresses_.webPage); }
    bool openSocialPage() { return openUrl(addresses_.socialPage); }

    const WebAddresses& addresses() const { return addresses_; }

    // Why an address is not opened, or "" when it would be: it must be http:// or https:// with
    // a host, and hold no spaces or control characters.
    static std::string refusal(std::string_view url);

private:
    DebugLog& log_;
    ProcessSpawner& spawner_;
    WebAddresses addresses_;
};

}  // namespace bh
