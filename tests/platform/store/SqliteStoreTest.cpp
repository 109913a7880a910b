// The SQLite profile across sessions, and what happens when the disk refuses a write.

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <vector>

namespace bh {
namespace {

std::unique_ptr<SqliteStore> openProfile(const std::filesystem::path& file, DebugLog* log = nullptr) {
    SqliteStore::OpenResult opened = SqliteStore::open(file, log);
    EXPECT_EQ(opened.notice, "");
    if (!opened.store) throw std::runtime_error("the profile did not open: " + opened.notice);
    return std::move(opened.store);
}

// Applies the same random writes to the SQLite store and to a MemoryStore, then closes and reopens
// the file and compares the two. The model lives through all six sessions, so losses from an
// earlier one show up as well.
TEST(SqliteStore, ProfileMatchesAModelAcrossSessions) {
    test::TempDir dir;
    const auto file = dir / "saves" / "nested" / "profile.db";  // directories get created
    MemoryStore model;
    std::mt19937 rng(20261222);
    std::vector<std::string> names;
    // Gives 36 distinct keys, some of them prefixes of others: "TruckFuel" with 0 is "TruckFuel0",
    // and "TruckFuel0" with 0 is "TruckFuel00".
    for (const char* base : {"Money", "Xp", "TruckFuel", "TruckFuel0", "Garage.Slot", "Contract"})
        for (int i = 0; i < 6; ++i) names.push_back(base + std::to_string(i));

    for (int session = 0; session < 6; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        auto store = openProfile(file);
        ASSERT_EQ(store->entries().size(), model.entries().size());
        for (int op = 0; op < 400; ++op) {
            const std::string& key = names[rng() % names.size()];
            // The type is drawn apart from the key, so a key often changes type between writes and
            // the last type must win along with the last value.
            switch (rng() % 3) {
            case 0: {
                // The cast covers the whole 32-bit range, negative numbers included.
                const auto v = static_cast<std::int32_t>(rng());
                store->setInt(key, v);
                model.setInt(key, v);
                break;
            }
            case 1: {
                const float v = std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng);
                store->setFloat(key, v);
                model.setFloat(key, v);
                break;
            }
            default: {
                // Lengths run from 0 to 299, so empty strings are stored too.
                const std::string v(rng() % 300, static_cast<char>('a' + rng() % 26));
                store->setString(key, v);
                model.setString(key, v);
                break;
            }
            }
        }
        // Sessions 1, 3 and 5 run maintenance before closing and the others do not, so both ways
        // of ending are covered.
        if (session % 2 == 1) store->maintenance();
        store.reset();

        auto reopened = openProfile(file);
        const std::vector<StoreEntry> got = reopened->entries();
        const std::vector<StoreEntry> want = model.entries();
        ASSERT_EQ(got.size(), want.size());
        // Entries are compared by position, which needs both stores to list them in the same
        // order.
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].key, want[i].key);
            EXPECT_EQ(got[i].value, want[i].value) << got[i].key;
        }
    }
}

TEST(SqliteStore, LongSessionsKeepEveryValueAcrossJournalRestarts) {
    // Enough writes, after an early scene load, for the journal to grow long enough that the
    // background thread starts it over, with a pause now and then, as between
    // frames, so that it finds a quiet moment to.
    test::TempDir dir;
    const auto file = dir / "profile.db";
    MemoryStore model;
    {
        auto store = openProfile(file);
        for (int i = 0; i < 12000; ++i) {
            // The 97 progress keys are overwritten again and again, while a new Delivered key
            // appears every 50 steps, 240 in all. The journal thus sees both updates and a growing
            // table.
            const std::string key = "Contract." + std::to_string(i % 97) + ".Progress";
            store->setFloat(key, static_cast<float>(i));
            model.setFloat(key, static_cast<float>(i));
            store->setInt("Delivered." + std::to_string(i / 50), i);
            model.setInt("Delivered." + std::to_string(i / 50), i);
            // Pauses after steps 399, 799 and so on, 30 times in the run.
            if (i % 400 == 399) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (i == 2000) store->maintenance();
        }
        // Checked while the store is open, so a write that failed and was saved later still counts
        // against the test.
        EXPECT_EQ(store->stats().failedWrites, 0u);
    }
    auto reopened = openProfile(file);
    const std::vector<StoreEntry> got = reopened->entries();
    const std::vector<StoreEntry> want = model.entries();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].value, want[i].value) << got[i].key;
    }
}

// Caps the size any file of this process may grow to, which makes the disk look full.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal's default action ends the process. Once it is ignored, a write past the cap
        // fails with EFBIG, which the store can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write() instead of death
        rlimit cap = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, so lift() can raise the
        // soft one again without privileges.
        cap.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() { lift(); }
    void lift() {
        if (lifted_) return;
        // Set so that the destructor does nothing after an explicit lift().
        lifted_ = true;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The handler comes back after the limit is raised; the other way round, a write from
        // another thread in between could kill the process.
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool lifted_ = false;
};

std::size_t linesWith(const std::vector<std::string>& lines, const std::string& needle) {
    std::size_t n = 0;
    for (const std::string& line : lines) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

TEST(SqliteStore, AFullDiskKeepsTheSessionGoingAndSavesLater) {
    test::TempDir dir;
    const auto file = dir / "profile.db";
    const auto photo = [](int i) { return std::string(48 * 1024, static_cast<char>('A' + i)); };
    constexpr int kPhotos = 24;
    DebugLog log;
    {
        auto store = openProfile(file, &log);
        store->setInt("Money", 100);
        store->maintenance();
        EXPECT_TRUE(log.lines().empty());
        {
            FileSizeCap cap(256 * 1024);
            for (int i = 0; i < kPhotos; ++i) {
                store->setString("Photo." + std::to_string(i), photo(i));
                store->setInt("Money", 100 + i);
            }
            // The session goes on with every value it was given.
            for (int i = 0; i < kPhotos; ++i)
                EXPECT_EQ(store->getString("Photo." + std::to_string(i)), photo(i)) << i;
            EXPECT_EQ(store->getInt("Money"), 100 + kPhotos - 1);
            const SqliteStore::Stats stats = store->stats();
            EXPECT_GE(stats.failedWrites, 10u);
            EXPECT_GT(stats.unsavedKeys, 0u);
            cap.lift();
        }
        // A scene load once there is room again saves what was refused.
        store->maintenance();
        EXPECT_EQ(store->stats().unsavedKeys, 0u);
    }
    // Said in the debug log, with the path, but not once per refused write.
    const std::size_t lines = linesWith(log.lines(), "could not save");
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 3u);
    EXPECT_EQ(linesWith(log.lines(), file.string()), log.lines().size());  // every line names the file

    auto reopened = openProfile(file);
    for (int i = 0; i < kPhotos; ++i)
        EXPECT_EQ(reopened->getString("Photo." + std::to_string(i)), photo(i)) << i;
    EXPECT_EQ(reopened->getInt("Money"), 100 + kPhotos - 1);
}

}  // namespace
}  // namespace bh
