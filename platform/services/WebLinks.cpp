/*
 * Checks a web address and hands it to xdg-open through the ProcessSpawner. The page helpers go
 * through openUrl, which asks refusal first, then spawns, and logs one line whichever way it ends.
 * Since refusal needs no instance, the settings loader applies the same rules.
 */
#include "platform/services/WebLinks.h"

#include <cctype>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/services/ProcessSpawner.h"

namespace bh {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address as a log line can carry it: control characters would break the line.
std::string printable(std::string_view url) {
    std::string out(url);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

WebLinks::WebLinks(DebugLog& log, ProcessSpawner& spawner, WebAddresses addresses)
    : log_(log), spawner_(spawner), addresses_(std::move(addresses)) {}

std::string WebLinks::refusal(std::string_view url) {
    std::size_t schemeEnd = 0;
    if (startsWithNoCase(url, "https://")) schemeEnd = 8;
    else if (startsWithNoCase(url, "http://")) schemeEnd = 7;
    else return "expected an http or https address";
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "expected an address without spaces or control characters";
    }
    const std::string_view rest = url.substr(schemeEnd);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return "expected an address with a host name";
    return {};
}

bool WebLinks::openUrl(const std::string& url) {
    if (const std::string why = refusal(url); !why.empty()) {
        // The raw address may hold a line break here, since that is one reason for refusal; past
        // this check it can be logged as it is.
        log_.write("Not opening \"" + printable(url) + "\": " + why);
        return false;
    }
    if (const std::string error = spawner_.spawn({"xdg-open", url}); !error.empty()) {
        log_.write("Could not open " + url + ": " + error);
        return false;
    }
    log_.write("Opening " + url);
    return true;
}

}  // namespace bh
