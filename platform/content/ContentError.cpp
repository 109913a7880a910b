/*
 * Builds the message of a load error as "file: where: what"; an empty `where` drops out with its
 * colon, as in "build.json: no such file".
 */
#include "platform/content/ContentError.h"

namespace bh {

namespace {
std::string join(std::string_view file, std::string_view where, std::string_view what) {
    std::string m(file);
    if (!where.empty()) m.append(": ").append(where);
    m.append(": ").append(what);
    return m;
}
}  // namespace

ContentError::ContentError(std::string_view file, std::string_view where, std::string_view what)
    : std::runtime_error(join(file, where, what)) {}

}  // namespace bh
