// A game killed with SIGKILL (a crash, the OOM killer, a player's "force quit") must lose nothing
// that a setter had returned, and must leave a profile that opens cleanly.
//
// A forked child writes in a loop and reports each returned write through a pipe; the parent
// kills it at a random moment and then checks the file. Half the rounds count the delay from the
// fork, so the kill often lands while the profile is being opened; the other half count it from
// the moment the child says the profile is open, so the kill lands among the writes however
// slow the machine is. Half the rounds check a copy of the files, so the next child starts on the
// journal the killed one left behind and is sometimes killed while recovering it.

#include "platform/store/SqliteStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bh {
namespace {
namespace fs = std::filesystem;

// Write number n goes to one key and stores n, so a later value of a key is always larger.
// Four kinds of write rotate: an int, a float and a string key overwritten again and again, and
// an int under a brand-new key (the table keeps growing).
enum class Kind { Int, Float, String, NewKey };
constexpr std::uint32_t kKeysPerKind = 5;

Kind kindOf(std::uint32_t n) { return static_cast<Kind>(n % 4); }

std::string keyFor(std::uint32_t n) {
    const std::string slot = std::to_string((n / 4) % kKeysPerKind);
    switch (kindOf(n)) {
    case Kind::Int: return "Odometer." + slot;
    case Kind::Float: return "TruckFuel" + slot;
    case Kind::String: return "LastDelivery." + slot;
    case Kind::NewKey: break;
    }
    return "Delivery." + std::to_string(n);
}

std::string stringFor(std::uint32_t n) {
    return std::to_string(n) + ":" + std::string(40 + n % 300, static_cast<char>('a' + n % 26));
}

void writeNumber(KeyValueStore& store, std::uint32_t n) {
    const std::string key = keyFor(n);
    switch (kindOf(n)) {
    case Kind::Int:
    case Kind::NewKey: store.setInt(key, static_cast<std::int32_t>(n)); break;
    case Kind::Float: store.setFloat(key, static_cast<float>(n)); break;  // exact below 2^24
    case Kind::String: store.setString(key, stringFor(n)); break;
    }
}

// The write number a key holds, if it holds a well-formed one.
std::optional<std::uint32_t> readNumber(const KeyValueStore& store, const std::string& key, Kind kind) {
    if (!store.has(key)) return std::nullopt;
    std::uint32_t n = 0;
    switch (kind) {
    case Kind::Int:
    case Kind::NewKey: n = static_cast<std::uint32_t>(store.getInt(key)); break;
    case Kind::Float: n = static_cast<std::uint32_t>(store.getFloat(key)); break;
    case Kind::String: {
        const std::string s = store.getString(key);
        n = static_cast<std::uint32_t>(std::strtoul(s.c_str(), nullptr, 10));
        if (s != stringFor(n)) return std::nullopt;
        break;
    }
    }
    if (keyFor(n) != key) return std::nullopt;
    return n;
}

constexpr std::uint32_t kOpened = 0xFFFFFFFFu;  // reported once the profile is open

[[noreturn]] void runWriter(const fs::path& file, std::uint32_t first, int reportFd) {
    SqliteStore::OpenResult opened = SqliteStore::open(file);
    if (!opened.store || !opened.notice.empty()) ::_exit(3);
    if (::write(reportFd, &kOpened, sizeof kOpened) != static_cast<ssize_t>(sizeof kOpened)) ::_exit(4);
    for (std::uint32_t n = first; n < first + 1000000; ++n) {
        writeNumber(*opened.store, n);
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
    }
    ::_exit(5);
}

struct Round {
    std::vector<std::uint32_t> acknowledged;
    int status = 0;
};

void appendFrom(int fd, std::string& bytes, std::size_t atMost) {
    char buffer[4096];
    while (bytes.size() < atMost) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, atMost - bytes.size()));
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return;
        }
    }
}

Round writeAndKill(const fs::path& file, std::uint32_t first, std::chrono::microseconds delay,
                   bool delayFromOpen) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        runWriter(file, first, fds[1]);
    }
    ::close(fds[1]);
    std::string bytes;
    if (delayFromOpen) appendFrom(fds[0], bytes, sizeof kOpened);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    appendFrom(fds[0], bytes, std::string::npos);
    ::close(fds[0]);

    Round round;
    while (::waitpid(pid, &round.status, 0) < 0 && errno == EINTR) {
    }
    for (std::size_t at = 0; at + sizeof(std::uint32_t) <= bytes.size(); at += sizeof(std::uint32_t)) {
        std::uint32_t n = 0;
        std::memcpy(&n, bytes.data() + at, sizeof n);
        if (n != kOpened) round.acknowledged.push_back(n);
    }
    return round;
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "could not open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

void copyProfile(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path source = from, target = to;
        source += suffix;
        target += suffix;
        fs::remove(target);
        if (fs::exists(source)) fs::copy_file(source, target);
    }
}

TEST(SqliteStoreDurability, KilledWritersLoseNoAcknowledgedWrite) {
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    const fs::path copy = dir / "copy" / "profile.db";
    fs::create_directories(copy.parent_path());

    std::mt19937 rng(0xB4C4A);  // fixed, so a failure can be replayed
    constexpr int kRounds = 240;
    std::map<std::string, std::uint32_t> expected;  // the newest value each key must at least hold
    std::uint32_t next = 0;
    int killedWhileWriting = 0;
    std::size_t acknowledgedWrites = 0;

    for (int round = 0; round < kRounds; ++round) {
        // A tenth of the kills come at once, the rest from 20 us to 6 ms later (log-uniform).
        std::chrono::microseconds delay{0};
        if (rng() % 10 != 0) {
            const double exponent =
                std::uniform_real_distribution<double>(std::log(20.0), std::log(6000.0))(rng);
            delay = std::chrono::microseconds(static_cast<long>(std::exp(exponent)));
        }
        const bool delayFromOpen = round % 2 == 0;
        const Round result = writeAndKill(file, next, delay, delayFromOpen);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delay.count()) +
                     " us after the " + (delayFromOpen ? "open" : "fork") + ", " +
                     std::to_string(result.acknowledged.size()) + " writes acknowledged");
        ASSERT_TRUE(WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL)
            << "the writer stopped by itself, status " << result.status;
        if (!result.acknowledged.empty()) ++killedWhileWriting;
        acknowledgedWrites += result.acknowledged.size();

        for (std::size_t i = 0; i < result.acknowledged.size(); ++i) {
            const std::uint32_t n = result.acknowledged[i];
            ASSERT_EQ(n, next + i);
            expected[keyFor(n)] = n;
        }
        // The write after the last acknowledged one may or may not have landed.
        const std::uint32_t inFlight = next + static_cast<std::uint32_t>(result.acknowledged.size());
        next = inFlight + 1;

        // Half the rounds check a copy and leave the original as the killed child left it.
        const bool checkCopy = round % 4 >= 2;
        if (checkCopy) copyProfile(file, copy);
        const fs::path checked = checkCopy ? copy : file;
        ASSERT_EQ(integrityCheck(checked), "ok");
        SqliteStore::OpenResult reopened = SqliteStore::open(checked);
        ASSERT_NE(reopened.store, nullptr) << reopened.notice;
        ASSERT_EQ(reopened.notice, "");
        const KeyValueStore& store = *reopened.store;
        for (auto& [key, atLeast] : expected) {
            const Kind kind = key.rfind("Delivery.", 0) == 0 ? Kind::NewKey : kindOf(atLeast);
            const std::optional<std::uint32_t> held = readNumber(store, key, kind);
            ASSERT_TRUE(held.has_value()) << key << " lost (it had acknowledged " << atLeast << ")";
            ASSERT_GE(*held, atLeast) << key;
            ASSERT_LE(*held, inFlight) << key << " holds a write that never happened";
            atLeast = *held;
        }
        const std::string inFlightKey = keyFor(inFlight);
        if (readNumber(store, inFlightKey, kindOf(inFlight)) == inFlight) expected[inFlightKey] = inFlight;
        // Nothing else is in the file: no key appears that was never written.
        for (const StoreEntry& entry : store.entries()) ASSERT_TRUE(expected.count(entry.key)) << entry.key;
    }
    EXPECT_GT(killedWhileWriting, 0);
    std::printf("%d of %d writers were killed after acknowledging writes; %zu writes acknowledged\n",
                killedWhileWriting, kRounds, acknowledgedWrites);
}

}  // namespace
}  // namespace bh
