/*
 * Drives the set, get and dump commands against a memory store, without a process or a file.
 * Values are expected on out and messages on err, and the status tells the outcomes apart: 0 for
 * done, 1 for a key that is not stored, 2 for arguments that are refused.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "app/ProfileCommand.h"
#include "platform/store/MemoryStore.h"

namespace bh::app {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Puts the leading "profile" in front, as the command line parser leaves it there. The store
// belongs to the caller, so later calls see what earlier ones set.
Outcome run(KeyValueStore& s, std::vector<std::string> args) {
    args.insert(args.begin(), "profile");
    std::ostringstream out, err;
    int status = runProfileCommand(args, s, out, err);
    return {status, out.str(), err.str()};
}

TEST(ProfileCommand, SetsGetsAndDumpsTypedValues) {
    MemoryStore s;
    EXPECT_EQ(run(s, {"set", "PlayerMoney", "int", "-250"}).status, 0);
    EXPECT_EQ(run(s, {"set", "TruckFuel3", "float", "2.5"}).status, 0);
    EXPECT_EQ(run(s, {"set", "note", "string", "hello world"}).status, 0);
    EXPECT_EQ(s.getInt("PlayerMoney"), -250);
    EXPECT_EQ(s.getFloat("TruckFuel3"), 2.5f);
    EXPECT_EQ(run(s, {"get", "PlayerMoney"}).out, "-250\n");
    EXPECT_EQ(run(s, {"dump"}).out, "PlayerMoney\tint\t-250\nTruckFuel3\tfloat\t2.5\nnote\tstring\thello world\n");
    Outcome missing = run(s, {"get", "checkpoint"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("checkpoint"), std::string::npos);
}

TEST(ProfileCommand, RefusesBadValuesAndLeavesTheProfileAlone) {
    MemoryStore s;
    // "nan" is refused although common float parsers accept it, and so are an empty key and a type
    // other than int, float or string.
    const std::vector<std::vector<std::string>> bad = {
        {"set", "PlayerMoney", "int", "12abc"}, {"set", "PlayerMoney", "int", "99999999999"},
        {"set", "TruckFuel0", "float", "full"},  {"set", "TruckFuel0", "float", "nan"},
        {"set", "x", "double", "1"},             {"set", "", "int", "1"},
        {"get"},                                 {"frobnicate"},
    };
    for (const auto& args : bad) {
        Outcome r = run(s, args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_FALSE(r.err.empty());
    }
    // The cases share one store, so a single check at the end catches a write by any of them.
    EXPECT_TRUE(s.entries().empty());
}

TEST(ProfileCommand, AnIntIsTakenUpToTheEdgesOfItsRangeAndRefusedPastThem) {
    const std::pair<const char*, bool> cases[] = {
        {"2147483647", true},   {"-2147483648", true}, {"2147483648", false},
        {"-2147483649", false}, {"4294967297", false}, {"1e10", false},
    };
    for (const auto& [text, taken] : cases) {
        SCOPED_TRACE(text);
        // A new store for each case, so has() tells about this value alone.
        MemoryStore s;
        const Outcome r = run(s, {"set", "PlayerMoney", "int", text});
        EXPECT_EQ(r.status, taken ? 0 : 2);
        EXPECT_EQ(s.has("PlayerMoney"), taken);
        if (taken) {
            // Turning the stored number back into text shows that the edge values were kept
            // exactly, not clamped or wrapped.
            EXPECT_EQ(std::to_string(s.getInt("PlayerMoney")), text);
        } else {
            EXPECT_EQ(r.err, "\"" + std::string(text) + "\" is not a whole number between -2147483648 and 2147483647\n");
        }
    }
}

}  // namespace
}  // namespace bh::app
