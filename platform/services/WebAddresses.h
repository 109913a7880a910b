#pragma once
// The three web addresses the game opens, from the settings file.

#include <string>

namespace bh {

struct WebAddresses {
    std::string storePage;   // the game's page in the store (rate the game)
    std::string webPage;     // the game's web page (share, and its privacy policy)
    std::string socialPage;  // the maker's social page (follow)
    friend bool operator==(const WebAddresses&, const WebAddresses&) = default;
};

}  // namespace bh
