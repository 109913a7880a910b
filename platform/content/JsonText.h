#pragma once
// Reading JSON that a player or a modder wrote, and quoting it back in messages. Every loader
// (scenes, templates, build.json, level files, settings, scripts) parses through here, so none
// of them can be crashed, hung or misled by the text itself:
//
// - nesting deeper than kMaxDepth arrays and objects is refused before anything recurses into it;
// - a key given twice in one object is refused (a level paying its "reward" twice takes neither);
// - a number too large for a double is refused, naming where it stands;
// - the library's own exceptions and a failed allocation become one line, like any other mistake.
//
// A refusal names the line and the column and, where there is one, the entry:
// "line 4, column 13: level.reward: the key is given twice".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace bh {

class JsonText {
public:
    static constexpr int kMaxDepth = 256;               // arrays and objects open at once
    static constexpr std::size_t kQuotedLength = 80;    // characters of a value a message quotes
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;  // the largest file read, 256 MiB

    // What parse() refuses; what() is the whole line without the file's name.
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    // An entry the lenient parse left out: a key given twice, or a number too large.
    struct Skipped {
        std::string entry;    // "ads.simulation.seed"
        std::string problem;  // "the key is given twice"
    };

    // The whole of a regular file into `text`: "" or why not ("no such file", "it is a folder, not
    // a file", "it is larger than 256 MiB"...). A pipe or a device is never read, so it cannot hang.
    static std::string readFile(const std::filesystem::path& file, std::string& text);

    // The whole document; throws Error on the first refusal.
    static nlohmann::json parse(std::string_view text);
    // The same, but a key given twice or a number too large only leaves that entry out (null in
    // the document, the first value of a repeated key): they are listed in `skipped`, so a file
    // read key by key can keep its defaults there and use the rest.
    static nlohmann::json parseLenient(std::string_view text, std::vector<Skipped>& skipped);

    // At most kQuotedLength characters of `text` (whole UTF-8 characters), then "…".
    static std::string cut(std::string_view text);
    // "\"" + cut(text) + "\"".
    static std::string quote(std::string_view text);
    // `value` as compact JSON, cut like cut() and never written out further than that.
    static std::string shown(const nlohmann::json& value);
    // One line for an exception that is not a loader's own: the JSON library's words without
    // its "[json.exception.…] " prefix, or that the memory ran out.
    static std::string plain(const std::exception& e);
};

}  // namespace bh
