// A profile file that cannot be read is moved aside untouched and a fresh profile takes its place.

#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace bh {
namespace {
namespace fs = std::filesystem;

// Every file under `dir`, by name relative to it, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Directories themselves are left out, so an empty one leaves no trace here. A file inside one
    // appears under its relative path: a directory `profile.db` holding a note gives the name
    // `profile.db/note.txt`.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir).string()] = test::readFile(entry.path());
    }
    return files;
}

// The same size and seed give the same bytes on each run, so a failing case can be repeated. Each
// byte is the low eight bits of one generator output.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

// A real profile several pages long, closed cleanly.
std::string realProfileBytes(const fs::path& scratch) {
    const fs::path file = scratch / "real.db";
    {
        auto opened = SqliteStore::open(file);
        // The values alone come to 400 * 100 = 40000 bytes, which puts the file above the 8 * 4096
        // = 32768 bytes that the truncated case asks for.
        for (int i = 0; i < 400; ++i)
            opened.store->setString("Contract." + std::to_string(i), std::string(100, 'c'));
    }
    // The block above has destroyed the store by now, so these are the bytes of a closed profile
    // and not of one still in use.
    return test::readFile(file);
}

// Runs SQL on a connection of its own, past SqliteStore, so a test can plant tables and rows of
// its own choosing. The file must not be held open by a store at that time. A failed ASSERT leaves
// only this function: the test is marked as failed, but the caller goes on.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// One way for a profile to be unreadable. The name becomes part of the test's name, so it must be
// unique and made of letters and digits. `make` is a plain function pointer, so the lambdas below
// cannot capture anything and get both paths as arguments.
struct BrokenCase {
    const char* name;
    // Puts the broken profile at `file`; `scratch` is a directory for building it.
    void (*make)(const fs::path& file, const fs::path& scratch);
};

// Each case must leave at least one regular file at or under `file`, because the test compares the
// files it finds before and after and refuses an empty list. A new case needs only a new row.
const BrokenCase kBrokenCases[] = {
    {"RandomBytes",
     [](const fs::path& file, const fs::path&) { test::writeFile(file, randomBytes(10000, 7)); }},
    {"TextFile",
     [](const fs::path& file, const fs::path&) {
         test::writeFile(file, "{\n  \"money\": 1200,\n  \"truck\": \"tractor\"\n}\n");
     }},
    {"TruncatedProfile",
     [](const fs::path& file, const fs::path& scratch) {
         const std::string whole = realProfileBytes(scratch);
         ASSERT_GT(whole.size(), 8u * 4096u);
         // The odd 1234 bytes make the cut fall inside a page. With 4096-byte pages, a file of 12
         // pages (49152 bytes) is cut to 24576 + 1234 = 25810 bytes, which is six whole pages and
         // a piece of the seventh.
         test::writeFile(file, whole.substr(0, whole.size() / 2 + 1234));
     }},
    {"ProfileWithItsFirstPageOverwritten",
     [](const fs::path& file, const fs::path& scratch) {
         std::string bytes = realProfileBytes(scratch);
         // The junk replaces as many bytes as it has, 100 to 3099, so the file keeps its length
         // and only its content is wrong.
         const std::string junk = randomBytes(3000, 11);
         bytes.replace(100, junk.size(), junk);  // keep the header, ruin the schema page
         test::writeFile(file, bytes);
     }},
    {"SomeOtherDatabase",
     [](const fs::path& file, const fs::path&) {
         // SQLite reads this file without complaint, so it can only be told from a profile by the
         // tables it holds.
         execSql(file, "CREATE TABLE cookies(host TEXT, value TEXT);"
                       "INSERT INTO cookies VALUES('example', 'yum');");
     }},
    {"ProfileTableOfAnotherShape",
     [](const fs::path& file, const fs::path&) {
         // The table has the right name, but its columns are not the key, type and value that a
         // profile has. Finding a table called profile is therefore not enough to accept a file.
         execSql(file, "CREATE TABLE profile(name TEXT PRIMARY KEY, data BLOB);"
                       "INSERT INTO profile VALUES('Money', x'01');");
     }},
    {"GarbageWithGarbageJournal",
     [](const fs::path& file, const fs::path&) {
         test::writeFile(file, randomBytes(8192, 3));
         fs::path wal = file;
         // `+=` joins the text straight on and gives `profile.db-wal`, the name under which SQLite
         // looks for the journal; `/=` would make it a path inside `profile.db`.
         wal += "-wal";
         test::writeFile(wal, randomBytes(5000, 4));
     }},
    {"EmptyDatabaseWithAJournal",
     [](const fs::path& file, const fs::path&) {
         // SQLite would throw such a journal away; it goes aside with the file instead.
         test::writeFile(file, "");
         fs::path wal = file;
         wal += "-wal";
         test::writeFile(wal, randomBytes(5000, 5));
     }},
    {"ProfileThatPassesOnlyTheQuickCheck",
     [](const fs::path& file, const fs::path&) {
         {
             auto opened = SqliteStore::open(file);
             // The mixed case is what makes the two orders differ. Bytewise the keys are stored as
             // B, PlayerMoney, a, c; without regard to case the order would be a, B, c,
             // PlayerMoney. Keys all in lower case would sort alike both ways and the file would
             // pass the full check too.
             for (const char* key : {"B", "a", "c", "PlayerMoney"}) opened.store->setInt(key, 5);
         }
         // The stored order is bytewise; under the new collation it is wrong, which only the full
         // integrity check reads ("row not in PRIMARY KEY order").
         execSql(file, "PRAGMA writable_schema=ON;"
                       "UPDATE sqlite_master SET sql = replace(sql, 'PRIMARY KEY', 'PRIMARY KEY COLLATE NOCASE') "
                       "WHERE name = 'profile';");
         // A new connection has to read the edited schema from the file. This part proves that the
         // case is what its name says: if the quick check already complained, the test would no
         // longer show that the full check is needed.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         char** rows = nullptr;
         int rowCount = 0, columns = 0;
         ASSERT_EQ(sqlite3_get_table(db, "PRAGMA quick_check", &rows, &rowCount, &columns, nullptr), SQLITE_OK);
         // The row count leaves out the heading, so `rows[0]` is the column's name and `rows[1]`
         // the first result. A check that finds nothing wrong gives the single row "ok".
         ASSERT_EQ(rowCount, 1);
         EXPECT_STREQ(rows[1], "ok") << "the quick check passes it";
         sqlite3_free_table(rows);
         sqlite3_close(db);
     }},
    {"DirectoryInItsPlace",
     [](const fs::path& file, const fs::path&) {
         fs::create_directory(file);
         // The directory needs a file in it, since snapshot() lists regular files only and an
         // empty directory would leave nothing to compare.
         test::writeFile(file / "note.txt", "not a profile");
     }},
};

// The fixture holds no state; it is there to bring in GetParam() and to tie the test below to the
// table of cases.
class BrokenProfile : public ::testing::TestWithParam<BrokenCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenProfile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(BrokenProfile, IsMovedAsideUntouchedAndAFreshProfileStarts) {
    // Two directories, so that a file made while building a case, such as `real.db`, does not turn
    // up in the snapshot and get looked for among the moved files.
    test::TempDir dir, scratch;
    const fs::path file = dir / "profile.db";
    GetParam().make(file, scratch.path());
    const std::map<std::string, std::string> before = snapshot(dir.path());
    // With an empty snapshot the comparison loop further down would have nothing to check and
    // would pass.
    ASSERT_FALSE(before.empty());

    DebugLog log;
    SqliteStore::OpenResult opened = SqliteStore::open(file, &log);
    ASSERT_NE(opened.store, nullptr) << opened.notice;
    EXPECT_NE(opened.notice.find(file.string()), std::string::npos) << opened.notice;
    // The details are the debug log's: one line naming the file and what was wrong with it.
    ASSERT_EQ(log.lines().size(), 1u);
    // `rfind(text, 0) == 0` asks whether the line begins with the text. What follows the colon is
    // left open, because the reason differs from case to case.
    EXPECT_EQ(log.lines()[0].rfind("the profile at " + file.string() + " could not be read: ", 0), 0u) << log.lines()[0];

    // Exactly one new name appeared for the moved profile, and the notice names it.
    std::string movedName;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // A journal that was moved along has the same beginning and ends in `-wal` or `-shm`. It
        // belongs to the moved profile and must not count as a second one.
        if (name.rfind("profile.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            EXPECT_EQ(movedName, "") << "moved twice: " << name;
            movedName = name;
        }
    }
    ASSERT_NE(movedName, "");
    // The space after the name makes sure that the whole name is given. Without it, a notice that
    // named the same file with `-2` added would match as well.
    EXPECT_NE(opened.notice.find((dir / movedName).string() + " "), std::string::npos) << opened.notice;

    // Everything that was there is still there, byte for byte, under the moved name.
    const std::map<std::string, std::string> after = snapshot(dir.path());
    for (const auto& [name, bytes] : before) {
        // Only the leading `profile.db` is exchanged and the rest of the name is kept:
        // `profile.db-wal` must now be the moved name plus `-wal`, and `profile.db/note.txt` the
        // moved name plus `/note.txt`. This relies on each name in the snapshot starting with
        // `profile.db`.
        const std::string movedTo = movedName + name.substr(std::string("profile.db").size());
        ASSERT_TRUE(after.count(movedTo)) << name << " was not moved to " << movedTo;
        EXPECT_EQ(after.at(movedTo), bytes) << movedTo << " differs from the original " << name;
    }

    // The fresh profile is a working one.
    EXPECT_TRUE(opened.store->entries().empty());
    opened.store->setInt("Money", 250);
    opened.store->setString("Truck", "tractor-2");
    // The store is closed before the file is opened again, so the values read below come from the
    // file and not from this store's memory.
    opened.store.reset();
    SqliteStore::OpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr);
    EXPECT_EQ(again.notice, "");
    EXPECT_EQ(again.store->getInt("Money"), 250);
    EXPECT_EQ(again.store->getString("Truck"), "tractor-2");
}

TEST(SqliteStoreRecovery, AZeroLengthFileIsAnEmptyProfile) {
    // A zero-length file is what some tools leave when they "touch" a path; SQLite reads it as an
    // empty database, so there is nothing to rescue and nothing is moved.
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    test::writeFile(file, "");
    {
        SqliteStore::OpenResult opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr);
        EXPECT_EQ(opened.notice, "");
        EXPECT_TRUE(opened.store->entries().empty());
        // 0.75 has an exact binary form, so the value read back can be compared with == below.
        opened.store->setFloat("TruckFuel0", 0.75f);
    }
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
    SqliteStore::OpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr);
    EXPECT_EQ(again.store->getFloat("TruckFuel0"), 0.75f);
}

// Builds the time part of a moved file's name in local time, as YYYYMMDD-HHMMSS, 15 characters. It
// has to agree with the format the store uses; if the two drift apart, the decoys stand in
// nobody's way and the check of the stem in the next test fails.
std::string stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(SqliteStoreRecovery, TheMovedNameNeverReplacesAnExistingFile) {
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    // Earlier broken profiles under every name this run could pick first, and under the second
    // name for one of those seconds too.
    const std::time_t now = std::time(nullptr);
    std::map<std::string, std::string> decoys;
    // One name for each second from two before now to thirty after, 33 in all. The store picks its
    // name from the clock a little later than `now` was read, and whichever second that is has to
    // be covered.
    for (std::time_t t = now - 2; t <= now + 30; ++t) {
        // Each decoy holds its own stamp, so one that was replaced, or swapped with another, shows
        // up when the contents are compared.
        decoys["profile.db.broken-" + stamp(t)] = "older broken profile from " + stamp(t);
    }
    decoys["profile.db.broken-" + stamp(now) + "-2"] = "and another one";
    for (const auto& [name, bytes] : decoys) test::writeFile(dir / name, bytes);
    const std::string original = "this is not a database";
    test::writeFile(file, original);

    SqliteStore::OpenResult opened = SqliteStore::open(file);
    ASSERT_NE(opened.store, nullptr);

    for (const auto& [name, bytes] : decoys) EXPECT_EQ(test::readFile(dir / name), bytes) << name;
    std::string movedName;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "profile.db" && !decoys.count(name) && name.rfind("profile.db.broken-", 0) == 0 &&
            name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
            movedName = name;
    }
    ASSERT_NE(movedName, "");
    EXPECT_EQ(test::readFile(dir / movedName), original);
    // It took the first free name after one that was taken.
    const std::string stem = movedName.substr(0, movedName.rfind('-'));
    // Cutting at the last dash takes off the number: `profile.db.broken-<stamp>-2` becomes
    // `profile.db.broken-<stamp>`, which is a decoy. A name without a number would lose its time
    // of day instead and match none.
    EXPECT_TRUE(decoys.count(stem)) << movedName;
    EXPECT_NE(opened.notice.find((dir / movedName).string()), std::string::npos) << opened.notice;
}

TEST(SqliteStoreRecovery, NoPlaceForAProfileGivesNoStoreAndSaysWhy) {
    test::TempDir dir;
    test::writeFile(dir / "blocker", "a file where a directory should be");
    // A regular file stands where a parent directory is needed, so the path cannot be created by
    // any user, root included. File modes alone would not hold root back.
    const fs::path file = dir / "blocker" / "backhaul" / "profile.db";
    SqliteStore::OpenResult opened = SqliteStore::open(file);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.notice.find(file.string()), std::string::npos) << opened.notice;
    EXPECT_EQ(test::readFile(dir / "blocker"), "a file where a directory should be");
}

// Every row of `table` as text, "key|type|value" (SQLite's own rendering, bytes as x'..').
std::vector<std::string> rowsOf(const fs::path& file, const char* table) {
    sqlite3* db = nullptr;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // quote() keeps the stored types apart: the number 3 gives 3, the text gives 'lots' and the
    // byte gives X'01'. The rows are sorted by the finished text, so an expected list has to be
    // written in that order.
    const std::string sql = std::string("SELECT key || '|' || quote(type) || '|' || quote(value) FROM ") + table +
                            " ORDER BY 1";
    std::vector<std::string> out;
    // A table that is missing or has other columns fails to prepare and gives an empty list, the
    // same as a table with no rows.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

TEST(SqliteStoreRecovery, EntriesThisVersionCannotReadAreNamedAndCopiedAsideBeforeAnyWriteReplacesThem) {
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    {
        auto opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr);
        opened.store->setInt("Money", 7);
    }
    // Two kinds of unreadable row: Garage.Hover and Garage.Jet have type numbers the store does
    // not know, while Xp and Odometer claim to be ints but hold text and 4294967296, which is 2^32
    // and one more than 32 bits can hold.
    execSql(file, "INSERT INTO profile VALUES('Garage.Hover', 9, x'01'), ('Garage.Jet', 12, 3), "
                  "('Xp', 1, 'lots'), ('Odometer', 1, 4294967296)");
    const std::vector<std::string> unread = {"Garage.Hover|9|X'01'", "Garage.Jet|12|3", "Odometer|1|4294967296",
                                             "Xp|1|'lots'"};

    DebugLog log;
    SqliteStore::OpenResult opened = SqliteStore::open(file, &log);
    ASSERT_NE(opened.store, nullptr) << opened.notice;
    EXPECT_EQ(opened.notice, "");  // nothing for the player: the profile works
    EXPECT_EQ(opened.store->getInt("Money"), 7);
    EXPECT_FALSE(opened.store->has("Garage.Hover"));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "4 entries of the profile at " + file.string() + " cannot be read by this version and were ignored: "
                  "\"Garage.Hover\" (type 9, which this version does not know), "
                  "\"Garage.Jet\" (type 12, which this version does not know), "
                  "\"Odometer\" (an int beyond 32 bits), \"Xp\" (an int stored as text); "
                  "a copy of each is kept in the file's table profile_unread"});
    // The copies must be there as soon as open() has returned, before any setter has run, since a
    // setter may replace the row they were taken from.
    EXPECT_EQ(rowsOf(file, "profile_unread"), unread);

    // The game writes two of those keys: the rows are replaced, their copies stay.
    opened.store->setInt("Xp", 40);
    opened.store->setString("Garage.Hover", "mine");
    opened.store.reset();
    EXPECT_EQ(rowsOf(file, "profile_unread"), unread);
    // Xp and Garage.Hover can be read by now, but Garage.Jet and Odometer are still met as
    // unreadable on this opening, so it is the one that could add second copies.
    SqliteStore::OpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr);
    EXPECT_EQ(again.store->getInt("Xp"), 40);
    EXPECT_EQ(again.store->getString("Garage.Hover"), "mine");
    again.store.reset();
    // Opened again, the rows still unread are not copied twice.
    EXPECT_EQ(rowsOf(file, "profile_unread"), unread);
}

TEST(SqliteStoreRecovery, AnUnreadableEntryThatCannotBeCopiedAsideIsNeverWrittenOver) {
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    { ASSERT_NE(SqliteStore::open(file).store, nullptr); }
    // A table of that name but another shape (a later version's, say) takes no copies.
    execSql(file, "CREATE TABLE profile_unread(note TEXT); INSERT INTO profile VALUES('Xp', 1, 'lots')");
    DebugLog log;
    SqliteStore::OpenResult opened = SqliteStore::open(file, &log);
    ASSERT_NE(opened.store, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // The text between the brackets is SQLite's own reason, so the line is checked in two pieces,
    // before it and after it.
    EXPECT_NE(log.lines()[0].find("\"Xp\" (an int stored as text); they could not be copied aside ("), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("), so this session does not save those keys"), std::string::npos) << log.lines()[0];
    opened.store->setInt("Xp", 40);
    opened.store->setInt("Money", 9);
    EXPECT_EQ(opened.store->getInt("Xp"), 40) << "the session goes on with the new value";
    opened.store.reset();
    // Money went to the file, so only the key at risk is held back. Xp keeps its old text there
    // although the session itself answered 40.
    EXPECT_EQ(rowsOf(file, "profile"), (std::vector<std::string>{"Money|1|9", "Xp|1|'lots'"}));
}

TEST(SqliteStoreRecovery, ManyUnreadableEntriesAreCountedAfterTheFirstTenNamed) {
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    { ASSERT_NE(SqliteStore::open(file).store, nullptr); }
    std::string insert = "INSERT INTO profile VALUES";
    // The keys run from K100 to K124, all with three digits, so that sorting them as text gives
    // the same order as counting. The ten named are K100 to K109, which leaves 25 - 10 = 15 for
    // the count.
    for (int i = 0; i < 25; ++i) insert += (i ? ", " : " ") + std::string("('K") + std::to_string(100 + i) + "', 7, 0)";
    execSql(file, insert.c_str());
    DebugLog log;
    ASSERT_NE(SqliteStore::open(file, &log).store, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"K109\" (type 7, which this version does not know) and 15 more;"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find("K110"), std::string::npos) << log.lines()[0];
    // The limit of ten applies to the log line only; all the rows are copied.
    EXPECT_EQ(rowsOf(file, "profile_unread").size(), 25u);
}

TEST(SqliteStoreRecovery, AProfileLockedByAnotherProgramIsLeftAlone) {
    // A locked file is not a broken one: moving it aside would lose a good profile.
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    {
        auto opened = SqliteStore::open(file);
        ASSERT_NE(opened.store, nullptr);
        opened.store->setInt("Money", 7);
    }
    const std::string bytes = test::readFile(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Both statements are needed if the profile uses a write-ahead journal: there BEGIN EXCLUSIVE
    // alone keeps out writers but still lets other connections read.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    DebugLog log;
    SqliteStore::OpenResult locked = SqliteStore::open(file, &log);
    EXPECT_EQ(locked.store, nullptr);
    EXPECT_NE(locked.notice.find(file.string()), std::string::npos) << locked.notice;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("the profile at " + file.string() + " is locked: ", 0), 0u) << log.lines()[0];
    EXPECT_EQ(test::readFile(file), bytes);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();

    // Once the other connection lets go, the same file opens with its value, so the refusal was
    // for that moment only and left no mark.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SqliteStore::OpenResult again = SqliteStore::open(file);
    ASSERT_NE(again.store, nullptr) << again.notice;
    EXPECT_EQ(again.store->getInt("Money"), 7);
}

// Runs `check` in a child process as a user the file modes hold back (they do not hold back
// root), and returns what it reported: "" when everything was as expected.
std::string asPlainUser(const std::function<std::string()>& check) {
    // SharedProfile::handOver() gives the files to this same id, so the two must be changed
    // together.
    constexpr uid_t kNobody = 65534;
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    // The user is changed in a child because a process that has given up root cannot take it back,
    // and the remaining tests need it. Failures that gtest records in the child do not reach the
    // parent, which is why a check returns its findings as text.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string report;
        // The group goes first: after setuid() the process would no longer have the right to
        // change it. When the tests do not run as root, the check runs as the current user.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) report = "could not become nobody";
        else report = check();
        // An empty report writes 0 bytes and counts as success. _exit() then ends the child
        // without running destructors, so its copies of the test's objects do not clean up
        // directories the parent is still using.
        const ssize_t written = ::write(fds[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    // The parent has closed its own write end, so this loop ends when the child does. The pipe is
    // emptied before the wait, because a child with a report larger than the pipe holds would
    // otherwise block in write() while the parent waited for it to exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed or could not write its report gives a text that is not empty, so it
    // cannot be taken for a check that passed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check did not finish: " + report;
    return report;
}

// A profile in its own folder that the plain user of asPlainUser() may read.
struct SharedProfile {
    // The order of these members matters: each path is built from the one before it. The
    // destructor's body runs before `dir` is destroyed, so the folder is writable again by the
    // time the directory is removed.
    test::TempDir dir;
    fs::path folder = dir / "backhaul";
    fs::path file = folder / "profile.db";

    SharedProfile() {
        // The plain user has to pass through the outer directory to reach the folder, so group and
        // others get read and search rights on it, but not write.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(folder);
    }
    // Both given to the plain user, as a player's own files are.
    void handOver() const {
        // Without root the files cannot be given away, and they need not be: asPlainUser() then
        // keeps the current user, who made them.
        if (::geteuid() != 0) return;
        EXPECT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
    }
    ~SharedProfile() {
        // Writable again, so that the scratch directory can go.
        std::error_code ec;
        // The overload with an error code does not throw, as a destructor must not. The rights are
        // added to those already there.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }
};

// Gives "" on a match and one line on a mismatch, so several results can be joined with + and the
// sum is empty only if all of them matched.
std::string expectEqual(const std::string& what, const std::string& got, const std::string& want) {
    return got == want ? "" : what + ": got \"" + got + "\", want \"" + want + "\"\n";
}

// A way to make a profile unwritable and what the store must say about it. The functions take the
// SharedProfile because its paths are new for each case.
struct ReadOnlyCase {
    const char* what;
    void (*lock)(const SharedProfile&);
    std::string (*why)(const SharedProfile&);  // as the notice says it
    int logLines;
};

TEST(SqliteStoreRecovery, AProfileThatCannotBeWrittenIsReadForTheSessionAndLeftAsItIs) {
    const ReadOnlyCase cases[] = {
        {"a folder that cannot be written to",
         [](const SharedProfile& p) {
             // Only the write bits go. The folder can still be listed and entered, so the profile
             // in it stays readable and snapshot() still works.
             fs::permissions(p.folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         [](const SharedProfile& p) { return "its folder " + p.folder.string() + " cannot be written to"; }, 1},
        {"a file that cannot be written to",
         [](const SharedProfile& p) {
             fs::permissions(p.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         [](const SharedProfile&) { return std::string("the file cannot be written to"); }, 0},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.what);
        SharedProfile p;
        {
            auto opened = SqliteStore::open(p.file);
            ASSERT_NE(opened.store, nullptr);
            opened.store->setInt("Money", 4242);
            opened.store->setString("Truck", "tractor-2");
        }
        p.handOver();
        c.lock(p);
        // Taken after the hand-over and the change of modes, so what it is compared with at the
        // end differs only by what opening the profile did. It covers names and contents, not
        // modes or owners.
        const std::map<std::string, std::string> before = snapshot(p.dir.path());

        EXPECT_EQ(asPlainUser([&] {
                      DebugLog log;
                      SqliteStore::OpenResult opened = SqliteStore::open(p.file, &log);
                      // For a profile that can be read but not written, `store` stays null and the
                      // values come through `readOnly`.
                      if (opened.store) return std::string("a store that would write was opened\n");
                      if (!opened.readOnly) return "nothing was read: " + opened.notice + "\n";
                      std::string report = expectEqual("money", std::to_string(opened.readOnly->getInt("Money")), "4242") +
                                           expectEqual("truck", opened.readOnly->getString("Truck"), "tractor-2") +
                                           expectEqual("notice", opened.notice,
                                                       "The profile at " + p.file.string() + " was read, but " + c.why(p) +
                                                           ", so it was left as it is.") +
                                           expectEqual("log lines", std::to_string(log.lines().size()), std::to_string(c.logLines));
                      if (c.logLines == 1)
                          report += expectEqual("log", log.lines()[0],
                                                "the folder " + p.folder.string() + " of the profile at " + p.file.string() +
                                                    " is not writable: Permission denied");
                      return report;
                  }),
                  "");
        EXPECT_EQ(snapshot(p.dir.path()), before) << "nothing was changed, moved or made";
    }
}

TEST(SqliteStoreRecovery, ABrokenProfileInAFolderThatCannotBeWrittenToIsLeftAloneAndSaysWhy) {
    SharedProfile p;
    test::writeFile(p.file, randomBytes(10000, 21));
    p.handOver();
    // Read and search for everyone, write for no one. The file itself can be read, so the store
    // gets far enough to find it broken and then cannot move it aside.
    fs::permissions(p.folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::map<std::string, std::string> before = snapshot(p.dir.path());
    EXPECT_EQ(asPlainUser([&] {
                  SqliteStore::OpenResult opened = SqliteStore::open(p.file);
                  // Neither kind of access may be given, unlike the intact profile in the test
                  // above, which is still served from `readOnly`.
                  if (opened.store || opened.readOnly) return std::string("something was opened\n");
                  return expectEqual("notice", opened.notice,
                                     "The profile at " + p.file.string() + " could not be read, and its folder " +
                                         p.folder.string() +
                                         " cannot be written to, so it was left as it is and no profile was opened.");
              }),
              "");
    EXPECT_EQ(snapshot(p.dir.path()), before);
}

TEST(SqliteStoreRecovery, AJournalLeftWithoutItsProfileIsKept) {
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    fs::path wal = file;
    wal += "-wal";
    const std::string journal = randomBytes(4000, 9);
    test::writeFile(wal, journal);

    SqliteStore::OpenResult opened = SqliteStore::open(file);
    ASSERT_NE(opened.store, nullptr);
    EXPECT_NE(opened.notice.find(file.string()), std::string::npos) << opened.notice;
    bool kept = false;
    // The journal is looked for by its bytes under any name with `broken` in it, so the test does
    // not depend on the exact name chosen for a journal that had no profile beside it.
    for (const auto& [name, bytes] : snapshot(dir.path()))
        kept = kept || (name.find("broken") != std::string::npos && bytes == journal);
    EXPECT_TRUE(kept) << opened.notice;
    opened.store->setInt("Money", 5);
    EXPECT_EQ(opened.store->getInt("Money"), 5);
}

}  // namespace
}  // namespace bh
