/*
 * Carries out one profile command on an open store. The verb and the exact number of words choose
 * the branch, and whatever matches none ends at the usage text with status 2. A value to set is
 * parsed in full before the store is touched, so a refused one changes nothing.
 */
#include "app/ProfileCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "platform/store/KeyValueStore.h"

namespace bh::app {

namespace {

// Gives the value as text and, when typeName is not null, its type in the words that set accepts.
// Floats print with the stream's six significant digits: 1234567 comes out as 1.23457e+06.
std::string describe(const StoreValue& v, std::string* typeName) {
    std::ostringstream s;
    if (auto* i = std::get_if<std::int32_t>(&v)) {
        if (typeName) *typeName = "int";
        s << *i;
    } else if (auto* f = std::get_if<float>(&v)) {
        if (typeName) *typeName = "float";
        s << *f;
    } else {
        if (typeName) *typeName = "string";
        s << std::get<std::string>(v);
    }
    return s.str();
}

// True only when the whole text is one number that fits T. For an int, "12x" and "3.5" stop early
// and 2147483648 is out of range. After a false result out may still have changed, so callers must
// not use it.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

int runProfileCommand(const std::vector<std::string>& c, KeyValueStore& store, std::ostream& out, std::ostream& err) {
    // The conditional makes a temporary string, which the reference keeps alive to the end of the
    // function.
    const std::string& verb = c.size() > 1 ? c[1] : std::string();
    if (verb == "dump" && c.size() == 2) {
        for (const StoreEntry& e : store.entries()) {
            std::string type;
            const std::string value = describe(e.value, &type);
            out << e.key << '\t' << type << '\t' << value << '\n';
        }
        return 0;
    }
    if (verb == "get" && c.size() == 3) {
        // Searches the entries so that a missing key (status 1) can be told from a stored 0.
        for (const StoreEntry& e : store.entries()) {
            if (e.key != c[2]) continue;
            out << describe(e.value, nullptr) << '\n';
            return 0;
        }
        err << "\"" << c[2] << "\" is not set in this profile (the game reads it as 0)\n";
        return 1;
    }
    if (verb == "set" && c.size() == 5) {
        const std::string& key = c[2];
        const std::string& type = c[3];
        const std::string& text = c[4];
        if (key.empty()) {
            err << "a profile key cannot be empty\n";
            return 2;
        }
        if (type == "int") {
            std::int32_t v = 0;
            if (!parseWhole(text, v)) {
                err << "\"" << text << "\" is not a whole number between -2147483648 and 2147483647\n";
                return 2;
            }
            store.setInt(key, v);
        } else if (type == "float") {
            float v = 0.0f;
            // from_chars reads "inf" and "nan" as floats, so they have to be refused separately.
            if (!parseWhole(text, v) || !std::isfinite(v)) {
                err << "\"" << text << "\" is not a number\n";
                return 2;
            }
            store.setFloat(key, v);
        } else if (type == "string") {
            // Text is stored as given, including an empty one.
            store.setString(key, text);
        } else {
            err << "the type must be int, float or string, not \"" << type << "\"\n";
            return 2;
        }
        return 0;
    }
    err << "usage: backhaul profile dump | get KEY | set KEY int|float|string VALUE [--profile PATH]\n";
    return 2;
}

}  // namespace bh::app
