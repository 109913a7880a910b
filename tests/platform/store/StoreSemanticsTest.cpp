// What every KeyValueStore must do, run against the memory store, the SQLite store, and the
// SQLite store after it was closed and opened again (so the on-disk form is checked too).

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace bh {
namespace {

// Gives the memory store the two calls the fixture relies on, store() and settle(). Nothing is
// kept outside the object, so settle() has nothing to do.
struct MemoryBackend {
    MemoryStore memory;
    KeyValueStore& store() { return memory; }
    void settle() {}
};

struct SqliteBackend {
    // Order matters: openStore() runs as the initialiser of sqlite and reads dir, so dir must be
    // declared first. Destruction runs in reverse, which closes the store before its directory
    // goes.
    test::TempDir dir;
    std::unique_ptr<SqliteStore> sqlite = openStore();

    // Opens the same file name on each call, so a second call finds what the first store wrote. An
    // open that reports any notice counts as a test failure, on a new file as well as on a
    // reopened one. A missing store throws because ASSERT macros return void and can't be used in
    // a function with a result.
    std::unique_ptr<SqliteStore> openStore() {
        SqliteStore::OpenResult opened = SqliteStore::open(dir / "profile.db");
        EXPECT_EQ(opened.notice, "");
        if (!opened.store) throw std::runtime_error("the profile did not open");
        // The move is needed: a member of a local object is not moved implicitly on return, and a
        // unique_ptr can't be copied.
        return std::move(opened.store);
    }
    // The reference is valid until the store is replaced, so tests must call store() again after
    // settle() instead of keeping the result.
    KeyValueStore& store() { return *sqlite; }
    void settle() {}
};

// Reads everything back from a freshly opened file.
struct ReopenedSqliteBackend : SqliteBackend {
    // Hides the base settle() without being virtual, which works because the fixture holds the
    // backend by its concrete type.
    void settle() {
        // Drops the old store before opening the new one. Assigning openStore() alone would open
        // the file a second time while the first store still had it open.
        sqlite.reset();
        sqlite = openStore();
    }
};

// Fixture shared by the three backends. Tests write through store(), call settle(), then read
// through store() again, so the same body checks live state or a reopened file. The base class
// depends on the template parameter, which is why the tests must say this->store().
template <typename Backend>
class StoreSemantics : public ::testing::Test {
protected:
    Backend backend;
    KeyValueStore& store() { return backend.store(); }
    void settle() { backend.settle(); }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, ReopenedSqliteBackend>;
// Each TYPED_TEST below is instantiated once per backend, so a new store joins the whole suite by
// being added to Backends.
TYPED_TEST_SUITE(StoreSemantics, Backends);

// Compares floats by representation. With ==, 0.0f and -0.0f are equal although their bits are
// 0x00000000 and 0x80000000.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The explicit length 10 keeps the zero byte and what follows it; built from the literal alone,
// the string would end after "nul".
const std::vector<std::string> kSampleKeys = {"", "Money", "TruckFuel", "Garage Slot 3/Truck",
                                              std::string("nul\0inside", 10)};

TYPED_TEST(StoreSemantics, AbsentKeysReadTheDefaults) {
    // Puts one unrelated entry in, so the lookups miss in a store that holds something and not
    // just in an empty one.
    this->store().setInt("SomethingElse", 5);
    this->settle();
    for (const std::string& key : kSampleKeys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(this->store().has(key));
        EXPECT_EQ(this->store().getInt(key), 0);
        // The default must be positive zero, which a plain comparison could not tell from -0.0f.
        EXPECT_EQ(bits(this->store().getFloat(key)), bits(0.0f));
        EXPECT_EQ(this->store().getString(key), "");
    }
}

TYPED_TEST(StoreSemantics, ValuesRoundTripExactly) {
    using F = std::numeric_limits<float>;
    using I = std::numeric_limits<std::int32_t>;
    // Keys must differ, because the entry count is compared with the number of cases at the end.
    // The values sit at the edges: integer limits, the smallest denormal, infinities, signed zero,
    // SQL quoting, a zero byte in the middle of a string (6 + 1 + 5 = 12 bytes) and the empty key.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"Int.Zero", 0},
        {"Int.One", 1},
        {"Int.MinusOne", -1},
        {"Int.Min", I::min()},
        {"Int.Max", I::max()},
        {"Float.Half", 0.5f},
        {"Float.Negative", -1234.5678f},
        {"Float.Tiny", F::min()},
        {"Float.Denormal", F::denorm_min()},
        {"Float.Max", F::max()},
        {"Float.Lowest", F::lowest()},
        {"Float.MinusZero", -0.0f},
        {"Float.Infinity", F::infinity()},
        {"Float.MinusInfinity", -F::infinity()},
        {"Float.Third", 1.0f / 3.0f},
        {"String.Empty", std::string()},
        {"String.Plain", std::string("Rotterdam")},
        {"String.Quotes", std::string("it's a \"load\"; DROP TABLE profile; --")},
        {"String.Utf8", std::string("K\xC3\xB6ln \xE2\x86\x92 Z\xC3\xBCrich")},
        {"String.Nul", std::string("before\0after", 12)},
        {"String.Long", std::string(200000, 'x')},
        {"", std::string("the empty key")},
    };
    for (const auto& [key, value] : cases) {
        // Picks the setter from the type held in the variant, so a value can't be converted on its
        // way in. The copy k gives the lambda an ordinary variable in place of a structured
        // binding.
        std::visit(
            [&, k = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) this->store().setInt(k, v);
                if constexpr (std::is_same_v<T, float>) this->store().setFloat(k, v);
                if constexpr (std::is_same_v<T, std::string>) this->store().setString(k, v);
            },
            value);
    }
    // Settles once after all the writes, so a write that disturbed an earlier key shows up in the
    // reads below.
    this->settle();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        // Needed besides the value checks: a stored 0 or empty string reads the same as an absent
        // key, and has() tells them apart.
        EXPECT_TRUE(this->store().has(key));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            EXPECT_EQ(this->store().getInt(key), *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // Comparing bits catches a lost sign on -0.0f and any rounding, such as a trip through
            // decimal text with too few digits.
            EXPECT_EQ(bits(this->store().getFloat(key)), bits(*f)) << *f;
        } else {
            EXPECT_EQ(this->store().getString(key), std::get<std::string>(value));
        }
    }
    EXPECT_EQ(this->store().entries().size(), cases.size());
}

TYPED_TEST(StoreSemantics, NanStaysNan) {
    this->store().setFloat("Broken.Gauge", std::numeric_limits<float>::quiet_NaN());
    this->settle();
    EXPECT_TRUE(this->store().has("Broken.Gauge"));
    // NaN compares unequal to itself, so the test asks isnan; the exact NaN bits are not part of
    // the requirement.
    EXPECT_TRUE(std::isnan(this->store().getFloat("Broken.Gauge")));
}

TYPED_TEST(StoreSemantics, ReadingWithAnotherTypeGivesTheDefault) {
    this->store().setInt("AsInt", 42);
    this->store().setFloat("AsFloat", 2.5f);
    // A string that looks like a number: a store that converted on read would return 17 from
    // getInt instead of 0.
    this->store().setString("AsString", "17");
    this->settle();
    EXPECT_EQ(this->store().getFloat("AsInt"), 0.0f);
    EXPECT_EQ(this->store().getString("AsInt"), "");
    EXPECT_EQ(this->store().getInt("AsFloat"), 0);
    EXPECT_EQ(this->store().getString("AsFloat"), "");
    EXPECT_EQ(this->store().getInt("AsString"), 0);
    EXPECT_EQ(this->store().getFloat("AsString"), 0.0f);
    // The mismatched reads changed nothing.
    EXPECT_EQ(this->store().getInt("AsInt"), 42);
    EXPECT_EQ(this->store().getFloat("AsFloat"), 2.5f);
    EXPECT_EQ(this->store().getString("AsString"), "17");
}

TYPED_TEST(StoreSemantics, WritingANewTypeReplacesTheKey) {
    // Cargo passes through all three types and Level goes from float to int, so replacement is
    // tried in both numeric directions.
    this->store().setInt("Cargo", 3);
    this->store().setString("Cargo", "timber");
    this->store().setFloat("Cargo", 7.25f);
    this->store().setFloat("Level", 1.0f);
    this->store().setInt("Level", 12);
    this->settle();
    EXPECT_EQ(this->store().getFloat("Cargo"), 7.25f);
    EXPECT_EQ(this->store().getInt("Cargo"), 0);
    EXPECT_EQ(this->store().getString("Cargo"), "");
    EXPECT_EQ(this->store().getInt("Level"), 12);
    EXPECT_EQ(this->store().getFloat("Level"), 0.0f);
    const std::vector<StoreEntry> all = this->store().entries();
    // Two entries for five writes: no value of an earlier type may linger beside the new one. It
    // is an ASSERT because the lines below index into the list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].key, "Cargo");
    // Comparing StoreValue checks the held type as well as the number; an int 12 and a float 12
    // would differ.
    EXPECT_EQ(all[0].value, StoreValue(7.25f));
    EXPECT_EQ(all[1].value, StoreValue(std::int32_t{12}));
}

TYPED_TEST(StoreSemantics, SimilarKeysAreIndependent) {
    // The fuel of the current truck and of garage slot 0 must never alias.
    this->store().setInt("TruckFuel", 80);
    this->store().setFloat("TruckFuel0", 0.35f);
    this->store().setInt("Money", 1);
    // These keys differ in case or in a trailing space alone. A lookup under SQLite's NOCASE or
    // RTRIM collation would merge some of them, and the later write would overwrite the earlier.
    this->store().setInt("money", 2);
    this->store().setInt("MONEY", 3);
    this->store().setInt("Money ", 4);
    this->settle();
    EXPECT_EQ(this->store().getInt("TruckFuel"), 80);
    EXPECT_EQ(this->store().getFloat("TruckFuel"), 0.0f);
    EXPECT_EQ(this->store().getFloat("TruckFuel0"), 0.35f);
    EXPECT_EQ(this->store().getInt("TruckFuel0"), 0);
    EXPECT_EQ(this->store().getInt("Money"), 1);
    EXPECT_EQ(this->store().getInt("money"), 2);
    EXPECT_EQ(this->store().getInt("MONEY"), 3);
    EXPECT_EQ(this->store().getInt("Money "), 4);
    EXPECT_FALSE(this->store().has("mOney"));
}

TYPED_TEST(StoreSemantics, EntriesAreSortedByKeyBytes) {
    // Chosen so that other orders give themselves away: numeric order would put "Truck.9" before
    // "Truck.10", and a case-blind one would mix "B" with "b". In byte order "a" comes first, then
    // "a" with a zero byte, "a ", "a.b" and "aa".
    std::vector<std::string> keys = {"b",        "a",       "B",  "A",        "_",  "aa",
                                     "Truck.10", "Truck.9", "",   "\xC3\xA9", "~",  "a.b",
                                     "0",        "Z9",      "a ", std::string("a\0", 2)};
    // The value is the key's index in the list, so each entry can later be matched to the key it
    // was written with.
    for (std::size_t i = 0; i < keys.size(); ++i)
        this->store().setInt(keys[i], static_cast<std::int32_t>(i));
    this->settle();

    const std::vector<StoreEntry> all = this->store().entries();
    ASSERT_EQ(all.size(), keys.size());
    std::vector<std::string> expected = keys;
    // Plain byte order, as `profile dump` shows it: the UTF-8 byte 0xC3 sorts after '~'.
    std::sort(expected.begin(), expected.end(), [](const std::string& x, const std::string& y) {
        // Where plain char is signed, 0xC3 is -61 and would sort before the letters; the casts
        // make it 195.
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(),
            [](char c, char d) { return static_cast<unsigned char>(c) < static_cast<unsigned char>(d); });
    });
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, expected[i]) << "at " << i;
        // Looks up the index the key was written under, which shows that key and value stayed
        // together through sorting.
        const auto original = std::find(keys.begin(), keys.end(), all[i].key) - keys.begin();
        EXPECT_EQ(all[i].value, StoreValue(static_cast<std::int32_t>(original)));
    }
}

TYPED_TEST(StoreSemantics, TheLastWriteWins) {
    // Ends with Odometer at 1500 and LastCity at "City 500". The 1002 writes touch two keys, so
    // the store must replace entries and not add to them.
    for (std::int32_t i = 0; i <= 500; ++i) {
        this->store().setInt("Odometer", i * 3);
        this->store().setString("LastCity", "City " + std::to_string(i));
    }
    // A store that kept the largest value would still return 1500 here.
    this->store().setInt("Odometer", 7);  // going down is a change too
    this->settle();
    EXPECT_EQ(this->store().getInt("Odometer"), 7);
    EXPECT_EQ(this->store().getString("LastCity"), "City 500");
    EXPECT_EQ(this->store().entries().size(), 2u);
}

TYPED_TEST(StoreSemantics, MinusZeroReplacesZero) {
    // Skipping writes that change nothing must not mistake -0.0 for 0.0.
    this->store().setFloat("Steer", 0.0f);
    // 0.0f == -0.0f holds, so a store that compared values with == would skip this write and keep
    // the positive zero.
    this->store().setFloat("Steer", -0.0f);
    this->settle();
    EXPECT_EQ(bits(this->store().getFloat("Steer")), bits(-0.0f));
}

}  // namespace
}  // namespace bh
