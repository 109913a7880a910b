#include "platform/content/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <new>

namespace bh {

using nlohmann::json;

namespace {

// Walks the text for the parser and remembers how far it has read, so a refusal found in the
// middle of the document can say where it stands.
class ReadingPoint {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadingPoint(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
    reference operator*() const { return *at_; }
    ReadingPoint& operator++() {
        *furthest_ = ++at_;
        return *this;
    }
    ReadingPoint operator++(int) {
        ReadingPoint before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadingPoint& other) const { return at_ == other.at_; }
    bool operator!=(const ReadingPoint& other) const { return at_ != other.at_; }

private:
    const char* at_;
    const char** furthest_;
};

constexpr int kNumberTooLarge = 406;  // the library's out_of_range id for a number beyond a double
constexpr int kMostSkippedNumbers = 16;  // a lenient read parses once more for each

std::string lineColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

// The library's message for a syntax error, "parse error at line 3, column 5: syntax error ...;
// last read: '...'", as "line 3, column 5: syntax error ...", with the token it last read cut.
std::string syntaxError(const nlohmann::detail::exception& e) {
    std::string m = JsonText::plain(e);
    const std::string marker = "parse error at ";
    if (const std::size_t at = m.find(marker); at != std::string::npos) m = m.substr(at + marker.size());
    const std::string lastRead = "; last read: '";
    if (const std::size_t at = m.find(lastRead); at != std::string::npos) {
        std::string token = m.substr(at + lastRead.size());
        if (token.ends_with('\'')) token.pop_back();
        m = m.substr(0, at) + lastRead + JsonText::cut(token) + "'";
    }
    return m;
}

// Builds the document from the parser's events, as the library's own builder does, and refuses
// what JsonText refuses. Everything is iterative: nothing here recurses with the document.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, const char* const* furthest, bool lenient)
        : text_(text), furthest_(furthest), lenient_(lenient) {}

    json root;
    std::string error;                       // the refusal, once there is one
    bool numberTooLarge = false;             // the refusal is a number beyond a double
    std::size_t offset = 0;                  // where the refusal was noticed
    std::string entry;                       // and the entry it is in
    std::string token;                       // the number too large, as written
    std::size_t tokenAt = std::string_view::npos;  // where it starts, when found
    std::vector<JsonText::Skipped> skipped;  // lenient: keys given twice

    bool null() { return put(json()); }
    bool boolean(bool v) { return put(json(v)); }
    bool number_integer(json::number_integer_t v) { return put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)); }
    bool string(json::string_t& v) { return put(json(std::move(v))); }
    bool binary(json::binary_t& v) { return put(json(std::move(v))); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& k) {
        Frame& f = frames_.back();
        auto& members = f.value->get_ref<json::object_t&>();
        // try_emplace leaves `k` alone when the key is there already.
        auto [it, fresh] = members.try_emplace(std::move(k));
        if (fresh) {
            f.key = &it->first;
            slot_ = &it->second;
            return true;
        }
        f.key = &spareKeys_.emplace_back(k);
        if (!lenient_) return refuse("the key is given twice (each key once in an object)");
        // The first value stays; this one is read into a spare and dropped.
        skipped.push_back({entryHere(), "the key is given twice"});
        slot_ = &spareValues_.emplace_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& e) {
        if (e.id == kNumberTooLarge) {
            numberTooLarge = true;
            token = lastToken;
            // The reading stopped at the number's end, or one character past it: name its start.
            const auto end = static_cast<std::size_t>(*furthest_ - text_.data());
            const std::size_t at = text_.rfind(lastToken, end);
            tokenAt = at != std::string_view::npos && at + lastToken.size() + 1 >= end ? at : std::string_view::npos;
            return refuse("the number " + JsonText::cut(lastToken) + " is too large",
                          tokenAt == std::string_view::npos ? end : tokenAt + 1, true);
        }
        offset = static_cast<std::size_t>(*furthest_ - text_.data());
        error = "not valid JSON: " + syntaxError(e);
        return false;
    }

private:
    struct Frame {
        json* value = nullptr;
        const std::string* key = nullptr;  // objects: the key whose value is being read
    };

    json* place(json v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *frames_.back().value;
        if (parent.is_array()) {
            auto& elements = parent.get_ref<json::array_t&>();
            elements.push_back(std::move(v));
            return &elements.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }

    bool open(json container) {
        // The entry of a value this deep would only be a long row of [0]s: the line says where.
        if (frames_.size() >= static_cast<std::size_t>(JsonText::kMaxDepth))
            return refuse("nested deeper than " + std::to_string(JsonText::kMaxDepth) +
                              " arrays and objects inside each other",
                          static_cast<std::size_t>(*furthest_ - text_.data()), false);
        frames_.push_back(Frame{place(std::move(container))});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    bool refuse(const std::string& what) { return refuse(what, static_cast<std::size_t>(*furthest_ - text_.data()), true); }
    // `at` is the 1-based offset the message's column points at.
    bool refuse(const std::string& what, std::size_t at, bool withEntry) {
        offset = static_cast<std::size_t>(*furthest_ - text_.data());
        entry = entryHere();
        error = lineColumn(text_, at) + ": " + (withEntry && !entry.empty() ? entry + ": " : "") + what;
        return false;
    }

    // "placements.tolls[0].at": where the value being read goes.
    std::string entryHere() const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.value->is_array()) {
                std::size_t n = f.value->size();
                // An open child is its parent's last element; a value not yet read comes after it.
                if (i + 1 < frames_.size() && n > 0) --n;
                path += "[" + std::to_string(n) + "]";
            } else if (f.key) {
                if (!path.empty()) path += '.';
                path += JsonText::cut(*f.key);
            }
        }
        // Deep entries keep their end, which says the most.
        constexpr std::size_t kLongest = 2 * JsonText::kQuotedLength;
        if (path.size() > kLongest) {
            std::size_t from = path.size() - kLongest;
            while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) ++from;
            path = "…" + path.substr(from);
        }
        return path;
    }

    std::string_view text_;
    const char* const* furthest_;
    bool lenient_;
    std::vector<Frame> frames_;
    json* slot_ = nullptr;  // the member whose key was read last
    std::deque<std::string> spareKeys_;
    std::deque<json> spareValues_;
};

json parseText(std::string_view text, std::vector<JsonText::Skipped>* skipped) {
    std::string patched;  // the text with each number too large written as null, when lenient
    std::string_view current = text;
    std::vector<JsonText::Skipped> numbers;
    for (int attempt = 0;; ++attempt) {
        const char* furthest = current.data();
        DocumentBuilder builder(current, &furthest, skipped != nullptr);
        bool ok = false;
        try {
            ok = json::sax_parse(ReadingPoint(current.data(), &furthest),
                                 ReadingPoint(current.data() + current.size(), &furthest), &builder);
        } catch (const std::exception& e) {
            throw JsonText::Error(JsonText::plain(e));
        }
        if (ok) {
            if (skipped) {
                *skipped = std::move(numbers);
                skipped->insert(skipped->end(), builder.skipped.begin(), builder.skipped.end());
            }
            return std::move(builder.root);
        }
        if (skipped && builder.numberTooLarge && attempt < kMostSkippedNumbers) {
            const std::string& token = builder.token;
            const std::size_t at = builder.tokenAt;
            if (at != std::string_view::npos && token.size() >= 4) {
                if (patched.empty()) patched.assign(text);
                patched.replace(at, token.size(), "null" + std::string(token.size() - 4, ' '));
                current = patched;
                numbers.push_back({builder.entry, "the number " + JsonText::cut(token) + " is too large"});
                continue;
            }
        }
        throw JsonText::Error(builder.error);
    }
}

// Appends `value` as compact JSON to `out`, stopping once `out` is longer than `limit`.
void writeShort(const json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    switch (value.type()) {
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const json& e : value) {
                if (!first) out += ',';
                first = false;
                writeShort(e, out, limit);
                if (out.size() > limit) return;
            }
            out += ']';
            return;
        }
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [k, v] : value.items()) {
                if (!first) out += ',';
                first = false;
                writeShort(json(k.substr(0, limit)), out, limit);
                out += ':';
                writeShort(v, out, limit);
                if (out.size() > limit) return;
            }
            out += '}';
            return;
        }
        case json::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            out += json(s.substr(0, limit + 4)).dump(-1, ' ', false, json::error_handler_t::replace);
            return;
        }
        default:
            out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// Bytes of the well-formed UTF-8 character at `s[i]`, or 0.
std::size_t characterLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string JsonText::readFile(const std::filesystem::path& file, std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return "no such file";
    if (fs::is_directory(st)) return "it is a folder, not a file";
    if (!fs::is_regular_file(st)) return "it is not a regular file";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return ec.message();
    if (size > kMaxFileBytes) return "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::strerror(errno);
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        return "it is too large to read: the memory ran out";
    }
    if (in.bad()) return "it could not be read to the end";
    return {};
}

json JsonText::parse(std::string_view text) { return parseText(text, nullptr); }

json JsonText::parseLenient(std::string_view text, std::vector<Skipped>& skipped) {
    return parseText(text, &skipped);
}

std::string JsonText::cut(std::string_view text) {
    std::string out;
    std::size_t i = 0, characters = 0;
    while (i < text.size() && characters < kQuotedLength) {
        // A broken byte (a message may quote a file that is not UTF-8) shows as "?".
        const std::size_t n = characterLength(text, i);
        if (n == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
        ++characters;
    }
    if (i < text.size()) out += "…";
    return out;
}

std::string JsonText::quote(std::string_view text) { return "\"" + cut(text) + "\""; }

std::string JsonText::shown(const json& value) {
    std::string out;
    writeShort(value, out, kQuotedLength * 4);
    return cut(out);
}

std::string JsonText::plain(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "too large to read: the memory ran out";
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        const std::size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

}  // namespace bh
