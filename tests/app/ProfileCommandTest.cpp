/*
 * Runs the profile command against a memory store, with string streams in place of the console,
 * and checks exit status, printed text and the store's contents together.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ProfileCommand.h"
#include "platform/store/MemoryStore.h"

namespace bh::app {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Puts the word "profile" in front, since the command expects its own name as the first argument.
// The arguments are taken by value so that the caller's list, reused in the failure message below,
// stays as it was.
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
    // The comparison is exact: one line per entry, with key, type and value parted by tabs, in
    // this order.
    EXPECT_EQ(run(s, {"dump"}).out, "PlayerMoney\tint\t-250\nTruckFuel3\tfloat\t2.5\nnote\tstring\thello world\n");
    Outcome missing = run(s, {"get", "checkpoint"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("checkpoint"), std::string::npos);
}

TEST(ProfileCommand, RefusesBadValuesAndLeavesTheProfileAlone) {
    MemoryStore s;
    // In order: trailing letters, a number above the 32-bit limit of 2147483647, a word, a float
    // that is not a number, an unknown type, an empty key, a missing key and an unknown command.
    const std::vector<std::vector<std::string>> bad = {
        {"set", "PlayerMoney", "int", "12abc"}, {"set", "PlayerMoney", "int", "99999999999"},
        {"set", "TruckFuel0", "float", "full"},  {"set", "TruckFuel0", "float", "nan"},
        {"set", "x", "double", "1"},             {"set", "", "int", "1"},
        {"get"},                                 {"frobnicate"},
    };
    for (const auto& args : bad) {
        Outcome r = run(s, args);
        // Status 2 means the command itself was malformed, unlike the 1 that a well-formed get
        // returns for an absent key.
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_TRUE(s.entries().empty());
}

}  // namespace
}  // namespace bh::app
