// The reader every loader parses through: what it refuses and how it says where, what the lenient
// read leaves out, and how messages quote values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/JsonText.h"

namespace bh::test {
namespace {

using nlohmann::json;

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Gives the message of the JsonText::Error that the parse throws, or "(read)" when the text was
// accepted, so a text that should have been refused shows up as a plain mismatch of strings.
std::string refusal(const std::string& text) {
    try {
        JsonText::parse(text);
    } catch (const JsonText::Error& e) {
        return e.what();
    }
    return "(read)";
}

TEST(JsonText, NestingIsReadTo256AndRefusedPastItAtAnyDepth) {
    const json ok = JsonText::parse(repeat("[", 256) + repeat("]", 256));
    EXPECT_TRUE(ok.is_array());
    EXPECT_EQ(refusal(repeat("[", 257) + repeat("]", 257)),
              "line 1, column 257: nested deeper than 256 arrays and objects inside each other");
    // Far past the limit nothing recurses: the refusal comes where the 257th opens.
    EXPECT_EQ(refusal(repeat("{\"a\":\n", 1000000)), "line 257, column 1: nested deeper than 256 arrays and objects inside each other");
}

// One row of the table below. `says` holds only the start of the expected message, so it may stop
// before the parser's own wording.
struct Refused {
    const char* label;
    std::string text;
    std::string says;
};

TEST(JsonText, RefusesWhatWouldMisleadALoaderNamingTheLineColumnAndEntry) {
    // A repeated key is reported at its closing quote: in the first row the second "reward" spans
    // columns 17 to 24, hence column 24. A number is reported at its first character, so 1e400
    // gives column 10. The unclosed string is reported one past the end: 2 + 100000 characters,
    // hence column 100003.
    const std::vector<Refused> cases = {
        {"a top-level key twice", R"({"reward": 100, "reward": 99999})", "line 1, column 24: reward: the key is given twice"},
        {"a nested key twice", "{\"level\": {\"placements\": {\"tolls\": [{\"at\": 1,\n \"at\": 2}]}}}",
         "line 2, column 5: level.placements.tolls[0].at: the key is given twice"},
        {"the same key in two objects is fine, but not twice in one", R"([{"a": 1}, {"a": 2}, {"a": 1, "b": 2, "a": 3}])",
         "line 1, column 41: [2].a: the key is given twice"},
        {"a number past a double", R"({"mass": 1e400})", "line 1, column 10: mass: the number 1e400 is too large"},
        {"a negative one", "[0, 1,\n  -9.9e999]", "line 2, column 3: [2]: the number -9.9e999 is too large"},
        {"a whole number of 400 digits", "[" + std::string(400, '9') + "]",
         "line 1, column 2: [0]: the number " + std::string(80, '9') + "… is too large"},
        {"a syntax error", "{\"a\": [1, 2,, 3]}", "not valid JSON: line 1, column 13: syntax error while parsing value"},
        {"a syntax error after a long token", "[\"" + std::string(100000, 'x'),
         "not valid JSON: line 1, column 100003: syntax error while parsing value - invalid string: missing closing quote; "
         "last read: '\"" + std::string(79, 'x') + "…'"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        // The message is cut to the length of `says` before comparing. A message shorter than that
        // stays whole and still fails to match.
        EXPECT_EQ(refusal(c.text).substr(0, c.says.size()), c.says);
    }
}

TEST(JsonText, AWholeNumberPast64BitsIsKeptAsAFloatForTheReaderToRefuse) {
    // This value is below 2^64 - 1 (18446744073709551615), so it stays an integer. The next one is
    // past it, and the last is one below the smallest signed 64-bit value.
    EXPECT_TRUE(JsonText::parse("12345678901234567890").is_number_unsigned());
    EXPECT_TRUE(JsonText::parse("123456789012345678901").is_number_float());
    EXPECT_TRUE(JsonText::parse("-9223372036854775809").is_number_float());
}

TEST(JsonText, TheLenientReadLeavesOutKeysGivenTwiceAndNumbersTooLargeAndKeepsTheRest) {
    std::vector<JsonText::Skipped> skipped;
    const json doc = JsonText::parseLenient(R"({"a": {"seed": 1e400, "rate": 0.5, "rate": 0.7}, "b": [1, -1e999, 3], "c": true})",
                                            skipped);
    // A number too large turns into null where it stood, so the key remains and, in "b", the later
    // elements keep their positions.
    EXPECT_EQ(doc["a"]["seed"], json());
    EXPECT_EQ(doc["a"]["rate"], 0.5) << "the first value stays";
    EXPECT_EQ(doc["b"], json::parse("[1, null, 3]"));
    EXPECT_EQ(doc["c"], true);
    ASSERT_EQ(skipped.size(), 3u);
    EXPECT_EQ(skipped[0].entry, "a.seed");
    EXPECT_EQ(skipped[0].problem, "the number 1e400 is too large");
    EXPECT_EQ(skipped[1].entry, "b[1]");
    // Entries do not follow the order of the text: both numbers are listed before the repeated
    // key, although a.rate stands before b[1].
    EXPECT_EQ(skipped[2].entry, "a.rate");
    EXPECT_EQ(skipped[2].problem, "the key is given twice");
    // Nesting and syntax are still refused whole.
    EXPECT_THROW(JsonText::parseLenient(repeat("[", 300), skipped), JsonText::Error);
    EXPECT_THROW(JsonText::parseLenient("{\"a\": }", skipped), JsonText::Error);
}

TEST(JsonText, MessagesQuote80CharactersOfAValueAndNeverBreakACharacter) {
    EXPECT_EQ(JsonText::cut("short"), "short");
    EXPECT_EQ(JsonText::cut(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(JsonText::cut(std::string(81, 'x')), std::string(80, 'x') + "…");
    // 80 characters of two bytes each, then the cut.
    EXPECT_EQ(JsonText::cut(repeat("é", 100)), repeat("é", 80) + "…");
    // The literal is split because "\xffb" would be read as one hex escape. The byte that is not
    // valid UTF-8 comes out as a question mark.
    EXPECT_EQ(JsonText::cut("a\xff" "b"), "a?b");
    EXPECT_EQ(JsonText::quote(std::string(50 << 20, 'y')), "\"" + std::string(80, 'y') + "…\"");

    EXPECT_EQ(JsonText::shown(json::parse(R"({"a": [1, 2], "b": "c"})")), R"({"a":[1,2],"b":"c"})");
    // The limit applies to the written JSON, so the opening quote counts as one of the 80
    // characters and no closing quote follows. quote() above instead cuts the value first and then
    // adds both quotes.
    EXPECT_EQ(JsonText::shown(json(std::string(1 << 20, 'z'))), "\"" + std::string(79, 'z') + "…");
    // A value built deeper than any file may be is written no further than the cut.
    json deep = json::array();
    // Each turn wraps the previous value in a new array. The moves hand the nested value on;
    // copying it would walk the whole depth on each turn.
    for (int i = 0; i < 100000; ++i) {
        json outer = json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(JsonText::shown(deep), std::string(80, '[') + "…");
}

}  // namespace
}  // namespace bh::test
