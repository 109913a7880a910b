#include "platform/content/ContentError.h"

namespace bh {

namespace {

// A path this long is deep inside nested objects: its end says where, and the line stays short.
constexpr std::size_t kLongestWhere = 200;

std::string join(std::string_view file, std::string_view where, std::string_view what) {
    std::string m(file);
    if (where.size() > kLongestWhere) {
        std::size_t from = where.size() - kLongestWhere;
        while (from < where.size() && (static_cast<unsigned char>(where[from]) & 0xC0) == 0x80) ++from;
        m.append(": …").append(where.substr(from));
    } else if (!where.empty()) {
        m.append(": ").append(where);
    }
    m.append(": ").append(what);
    return m;
}
}  // namespace

ContentError::ContentError(std::string_view file, std::string_view where, std::string_view what)
    : std::runtime_error(join(file, where, what)) {}

}  // namespace bh
