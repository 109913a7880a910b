/*
 * Drops postponed references and refuses every template name, so only self-contained field values
 * can be read.
 */
#include "platform/content/NullLoadContext.h"

namespace bh {

void NullLoadContext::resolveLater(std::string, std::function<std::string(GameObject*)>) {}

const ObjectTemplate* NullLoadContext::findTemplate(std::string_view, std::string& error) {
    error = "no templates here";
    return nullptr;
}

}  // namespace bh
