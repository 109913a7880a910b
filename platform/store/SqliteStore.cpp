#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <utility>

namespace bh {
namespace fs = std::filesystem;

namespace {

// The type column. These numbers are on players' disks: never renumber them.
enum class StoredType : int { Int = 1, Float = 2, String = 3 };

constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS profile("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO profile(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// A main-thread write that finds the database locked waits this long at most before failing.
constexpr auto kBusyGiveUp = std::chrono::seconds(2);

// Files SQLite keeps beside the database; they travel with it when it is moved aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::uintmax_t fileSize(const fs::path& p) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

std::string errorText(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : nullptr;
    return msg && *msg ? msg : sqlite3_errstr(rc);
}

// Runs a statement that returns at most one text value (most pragmas). Returns the SQLite code.
int queryText(sqlite3* db, const char* sql, std::string* out = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        if (out) {
            const auto* text = sqlite3_column_text(stmt.get(), 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
        }
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isLockConflict(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::optional<StoreValue> decodeValue(sqlite3_stmt* row, int typeColumn, int valueColumn) {
    const int kind = sqlite3_column_type(row, valueColumn);
    switch (static_cast<StoredType>(sqlite3_column_int(row, typeColumn))) {
    case StoredType::Int: {
        if (kind != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(row, valueColumn);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return StoreValue(static_cast<std::int32_t>(v));
    }
    case StoredType::Float:
        // SQLite cannot hold a NaN and stores NULL instead; read it back as the NaN it was.
        if (kind == SQLITE_NULL) return StoreValue(std::numeric_limits<float>::quiet_NaN());
        if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
        return StoreValue(static_cast<float>(sqlite3_column_double(row, valueColumn)));
    case StoredType::String: {
        if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return std::nullopt;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, valueColumn));
        const int size = sqlite3_column_bytes(row, valueColumn);
        return StoreValue(std::string(bytes ? bytes : "", static_cast<std::size_t>(size)));
    }
    }
    return std::nullopt;
}

// Why decodeValue() could not read a row, for the log: "type 9, which this version does not
// know", "an int stored as text".
std::string unreadableWhy(sqlite3_stmt* row, int typeColumn, int valueColumn) {
    const char* holds = "nothing";
    switch (sqlite3_column_type(row, valueColumn)) {
    case SQLITE_INTEGER: holds = "a whole number"; break;
    case SQLITE_FLOAT: holds = "a real number"; break;
    case SQLITE_TEXT: holds = "text"; break;
    case SQLITE_BLOB: holds = "bytes"; break;
    default: break;
    }
    if (sqlite3_column_type(row, typeColumn) == SQLITE_NULL) return "no type";
    switch (static_cast<StoredType>(sqlite3_column_int(row, typeColumn))) {
    case StoredType::Int:
        if (sqlite3_column_type(row, valueColumn) == SQLITE_INTEGER) return "an int beyond 32 bits";
        return std::string("an int stored as ") + holds;
    case StoredType::Float: return std::string("a float stored as ") + holds;
    case StoredType::String: return std::string("a string stored as ") + holds;
    }
    return "type " + std::to_string(sqlite3_column_int64(row, typeColumn)) + ", which this version does not know";
}

// The table that keeps a copy of every row this version cannot read, made before the game may
// write the same key and so replace the row. A newer game's entries survive a session of an
// older one this way; it is never read, only added to.
constexpr const char* kCreateUnread =
    "CREATE TABLE IF NOT EXISTS profile_unread(key NOT NULL, type, value, found TEXT NOT NULL)";
constexpr const char* kCopyUnread =
    "INSERT INTO profile_unread(key, type, value, found) SELECT ?1, ?2, ?3, datetime('now') "
    "WHERE NOT EXISTS (SELECT 1 FROM profile_unread WHERE key IS ?1 AND type IS ?2 AND value IS ?3)";

// What opening a file as a profile found.
struct Probe {
    enum class Verdict { Good, Broken, InUse, ReadOnly } verdict = Verdict::Broken;
    std::string reason;  // why it is not Good, for the log
    DbHandle db;
    MemoryStore mirror;
    bool empty = false;  // a valid database with nothing in it yet (new or zero-length)
    std::string note;    // a line for the debug log about a Good profile, or ""
    std::vector<std::string> unreadable;  // keys of the rows decodeValue() could not read
};

// `file` as an SQLite URI ("file:/a/b%3F.db"), for the query parameters only URIs take.
std::string fileUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static const char* const kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// Opens `file` as a profile and reads it. With `readOnly` nothing is written, not even beside
// it: a WAL-mode file with no journal to apply is opened as immutable, since SQLite would
// otherwise need to create its index file next to it.
Probe probe(const fs::path& file, bool create, bool readOnly = false) {
    Probe result;
    sqlite3* raw = nullptr;
    int rc = SQLITE_OK;
    if (readOnly) {
        const bool journal = pathExists(withSuffix(file, "-wal"));
        const std::string uri = fileUri(file) + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (create) flags |= SQLITE_OPEN_CREATE;
        rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    }
    result.db.reset(raw);
    if (rc != SQLITE_OK) {
        result.reason = errorText(raw, rc);
        return result;
    }
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    // Closing the last connection folds the WAL into the database. Until the file is known to be
    // a good profile nothing may write to it, so that a broken one is moved aside untouched.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 1000);

    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        result.verdict = Probe::Verdict::ReadOnly;
        result.reason = "the file is read-only";
        return result;
    }

    // The full check, not quick_check: that one passes a table whose rows are out of key order
    // (reads then miss keys, writes insert duplicates). A profile is a few pages; see bench/store.
    std::string check;
    rc = queryText(db, "PRAGMA integrity_check", &check);
    if (isLockConflict(rc)) {
        result.verdict = Probe::Verdict::InUse;
        result.reason = errorText(db, rc);
        return result;
    }
    if (rc != SQLITE_OK) {
        result.reason = errorText(db, rc);
        return result;
    }
    if (check != "ok") {
        result.reason = "the integrity check reported: " + check;
        return result;
    }

    std::string objects;
    rc = queryText(db, "SELECT count(*) FROM sqlite_master", &objects);
    if (rc != SQLITE_OK) {
        result.reason = errorText(db, rc);
        return result;
    }
    if (objects == "0") {
        result.verdict = Probe::Verdict::Good;
        result.empty = true;
        return result;
    }

    // Some other database (or a profile from a layout we do not know) sits at our path.
    {
        sqlite3_stmt* rawInfo = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA table_info(profile)", -1, &rawInfo, nullptr);
        Statement info(rawInfo);
        if (rc != SQLITE_OK) {
            result.reason = errorText(db, rc);
            return result;
        }
        std::vector<std::pair<std::string, int>> columns;  // name, position in the primary key
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            const auto* name = sqlite3_column_text(info.get(), 1);
            columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "",
                                 sqlite3_column_int(info.get(), 5));
        }
        if (rc != SQLITE_DONE) {
            result.reason = errorText(db, rc);
            return result;
        }
        const std::vector<std::pair<std::string, int>> expected = {
            {"key", 1}, {"type", 0}, {"value", 0}};
        if (columns != expected) {
            result.reason = "it holds no Backhaul profile table";
            return result;
        }
    }

    sqlite3_stmt* rawRows = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM profile", -1, &rawRows, nullptr);
    Statement rows(rawRows);
    if (rc != SQLITE_OK) {
        result.reason = errorText(db, rc);
        return result;
    }
    constexpr int kNamedAtMost = 10;  // keys named in the log line; the rest are counted
    std::string named;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
        const int keySize = sqlite3_column_bytes(rows.get(), 0);
        std::optional<StoreValue> value = decodeValue(rows.get(), 1, 2);
        if (!value) {
            result.unreadable.emplace_back(key ? key : "", static_cast<std::size_t>(keySize));
            if (result.unreadable.size() <= kNamedAtMost) {
                named += (named.empty() ? "\"" : ", \"") +
                         std::string(key ? key : "", static_cast<std::size_t>(keySize)) + "\" (" +
                         unreadableWhy(rows.get(), 1, 2) + ")";
            }
            continue;
        }
        result.mirror.set(std::string_view(key ? key : "", static_cast<std::size_t>(keySize)),
                          std::move(*value));
    }
    if (isLockConflict(rc)) {
        result.verdict = Probe::Verdict::InUse;
        result.reason = errorText(db, rc);
        return result;
    }
    if (rc != SQLITE_DONE) {
        result.reason = errorText(db, rc);
        return result;
    }
    if (!result.unreadable.empty()) {
        // Entries written by a newer game, or edited by hand: unseen here, and copied aside when
        // the store is prepared, before anything can write over them.
        const auto count = static_cast<int>(result.unreadable.size());
        if (count > kNamedAtMost) named += " and " + std::to_string(count - kNamedAtMost) + " more";
        result.note = std::to_string(count) + " entries of the profile at " + file.string() +
                      " cannot be read by this version and were ignored: " + named;
    }
    result.verdict = Probe::Verdict::Good;
    return result;
}

// rename() that fails with EEXIST instead of replacing the target.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an existing target too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    if (pathExists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `file` (when `moveMain`) and the companions in `companions` to a name that exists
// nowhere yet: file.broken-<time>, then file.broken-<time>-2, -3... Companions keep SQLite's
// naming on the new name (moved-wal), so the moved database still opens with its journal.
// Returns the new name of the database file, or the error.
struct MoveResult {
    fs::path target;
    std::string error;
};

MoveResult moveAside(const fs::path& file, bool moveMain, const std::vector<std::string>& companions) {
    const std::string base = ".broken-" + timestamp();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const fs::path target =
            withSuffix(file, attempt == 1 ? base : base + "-" + std::to_string(attempt));
        bool taken = pathExists(target);
        for (const char* c : kCompanions) taken = taken || pathExists(withSuffix(target, c));
        if (taken) continue;

        if (moveMain) {
            const int err = renameNoReplace(file, target);
            if (err == EEXIST) continue;
            if (err != 0) return {{}, std::strerror(err)};
        }
        for (const std::string& c : companions) {
            const int err = renameNoReplace(withSuffix(file, c), withSuffix(target, c));
            if (err != 0) {
                return {target, "its " + c.substr(1) + " file could not be moved: " +
                                    std::strerror(err)};
            }
        }
        return {target, {}};
    }
    return {{}, "every name for the moved file is taken"};
}

std::vector<std::string> existingCompanions(const fs::path& file) {
    std::vector<std::string> out;
    for (const char* c : kCompanions) {
        if (pathExists(withSuffix(file, c))) out.emplace_back(c);
    }
    return out;
}

}  // namespace

// Keeps the journal (the WAL) from ever costing a main-thread write more than an append.
//
// Two things in WAL mode can stall a writer for milliseconds. The checkpoint, which copies the
// WAL back into the database and fsyncs both: a background thread with its own connection does
// it, in PASSIVE mode, which takes no lock a writer needs. And the WAL restart: once everything
// is copied back, the next writer starts the WAL over from the top and must first fsync its new
// header (SQLite needs that for power-loss safety; with synchronous=NORMAL it is the only fsync
// a writer ever does). To keep that off the main thread, a third connection "pins" the WAL with
// an open read snapshot: while a reader holds one, writers append instead of restarting. The
// restart is done on purpose instead, by the main thread at quiet moments (open, maintenance()),
// so the WAL grows between scene loads. Should it pass kRestartFrames all the same, the
// background thread restarts it, with a tiny write of its own, when the main thread pauses; only
// if the main thread writes again within that fsync does it wait for it (the busy handler counts
// such waits).
class SqliteStore::Checkpointer {
public:
    static std::unique_ptr<Checkpointer> open(const fs::path& file, int userVersion,
                                              std::string* error) {
        DbHandle db = openSide(file, error);
        if (!db) return nullptr;
        DbHandle pinDb = openSide(file, error);
        if (!pinDb) return nullptr;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(pinDb.get(), "SELECT count(*) FROM sqlite_master", -1, &raw,
                               nullptr) != SQLITE_OK) {
            *error = errorText(pinDb.get(), SQLITE_ERROR);
            return nullptr;
        }
        return std::unique_ptr<Checkpointer>(
            new Checkpointer(std::move(db), std::move(pinDb), Statement(raw), file, userVersion));
    }

    ~Checkpointer() {
        stop();
        unpin();
    }

    // Ends the background thread; foldAll() still works after it.
    void stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(wakeMutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // The line a checkpoint left for the log, once; "" when there is none. The background thread
    // never writes to the log itself: it is the main thread's.
    std::string takeNote() {
        std::lock_guard work(workMutex_);
        return std::exchange(note_, {});
    }

    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void start() {
        thread_ = std::thread([this] { run(); });
    }

    // The main connection's WAL hook, after each commit (it replaces the automatic checkpoint).
    static int onCommit(void* self, sqlite3*, const char*, int frames) {
        static_cast<Checkpointer*>(self)->walCommitted(frames);
        return SQLITE_OK;
    }

    // At a quiet moment, on the main thread: folds the whole WAL into the database and has `mainDb`
    // restart it with one small write, paying that fsync now rather than during play.
    void foldAll(sqlite3* mainDb) {
        std::lock_guard work(workMutex_);
        unpin();
        int logFrames = 0;
        int copied = 0;
        checkpoint(&logFrames, &copied);
        // The WAL file keeps its size across restarts, so that writes reuse its blocks instead of
        // growing the file; only here is it cut back, since truncating tens of megabytes takes
        // tens of milliseconds.
        queryText(mainDb, "PRAGMA journal_size_limit=4194304");
        restartWrite(mainDb);
        queryText(mainDb, "PRAGMA journal_size_limit=-1");
        // Restarted or not, that write left a frame not copied yet, so the pin takes a real
        // snapshot and the next round may let go of it. Counting nothing as copied only makes
        // that round fold a little early.
        backfilled_ = 0;
        restartPending_ = false;
        pin();
    }

    std::uint64_t checkpoints() const { return checkpoints_.load(std::memory_order_relaxed); }

private:
    // A WAL this many frames (pages) past the last look wakes the checkpointer early; otherwise
    // it looks once a second.
    static constexpr int kWakeFrames = 256;
    static constexpr auto kPeriod = std::chrono::seconds(1);
    // A game that goes this long without a quiet moment (about 64 MB of WAL with 4 KiB pages,
    // hours of play at any sane write rate) gets its WAL restarted by the background thread, at
    // the first moment the main thread has not written for kQuietLook.
    static constexpr int kRestartFrames = 16384;
    static constexpr auto kQuietLook = std::chrono::microseconds(250);

    Checkpointer(DbHandle db, DbHandle pinDb, Statement pinRead, fs::path file, int userVersion)
        : db_(std::move(db)),
          pinDb_(std::move(pinDb)),
          pinRead_(std::move(pinRead)),
          file_(std::move(file)),
          userVersion_(userVersion) {}

    static DbHandle openSide(const fs::path& file, std::string* error) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        DbHandle db(raw);
        if (rc != SQLITE_OK) {
            *error = errorText(raw, rc);
            return nullptr;
        }
        // No busy handler: these connections never wait for the main thread, they try later.
        sqlite3_busy_timeout(raw, 0);
        // Only the main connection may fold the WAL when it closes (it closes last).
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        queryText(raw, "PRAGMA synchronous=NORMAL");
        // A first read attaches the connection to the WAL; a checkpoint before that does nothing.
        queryText(raw, "SELECT count(*) FROM sqlite_master");
        return db;
    }

    // Main thread.
    void walCommitted(int frames) {
        if (frames < lastFrames_) nextWake_ = frames + kWakeFrames;  // the WAL was restarted
        lastFrames_ = frames;
        walFrames_.store(frames, std::memory_order_release);
        if (frames >= nextWake_) {
            nextWake_ = frames + kWakeFrames;
            {
                std::lock_guard lock(wakeMutex_);
                walLong_ = true;
            }
            wake_.notify_one();
        }
    }

    void run() {
        std::unique_lock lock(wakeMutex_);
        auto wait = std::chrono::steady_clock::duration(kPeriod);
        while (!stopping_) {
            wake_.wait_for(lock, wait, [this] { return stopping_ || walLong_; });
            if (stopping_) break;
            walLong_ = false;
            lock.unlock();
            {
                std::lock_guard work(workMutex_);
                wait = round();
            }
            lock.lock();
        }
    }

    // One background round, with workMutex_ held. Returns how long to wait for the next one.
    std::chrono::steady_clock::duration round() {
        if (restartPending_) {
            // Waiting for the main thread to pause: no commit since the last look, kQuietLook ago.
            const int frames = walFrames_.load(std::memory_order_acquire);
            if (frames != quietFrames_) {
                // Still writing; keep folding meanwhile so that the copy does not fall behind.
                if (frames - backfilled_ >= kWakeFrames) fold();
                quietFrames_ = walFrames_.load(std::memory_order_acquire);
                return kQuietLook;
            }
            if (backfilled_ < frames) {
                // Quiet: copy the last commits, then look once more before restarting.
                fold();
                quietFrames_ = walFrames_.load(std::memory_order_acquire);
                return kQuietLook;
            }
            restart();
            restartPending_ = false;
            return kPeriod;
        }
        if (fold() >= kRestartFrames) {
            restartPending_ = true;
            quietFrames_ = walFrames_.load(std::memory_order_acquire);
            return kQuietLook;
        }
        return kPeriod;
    }

    // Moves the pin up to the newest commit and copies everything before it into the database.
    // Returns the WAL's length in frames, or -1 when there was nothing new or the checkpoint
    // failed.
    int fold() {
        // Only this thread and foldAll() move the copied mark, so more frames than were copied
        // means the WAL is not fully copied: a writer will not restart it while the pin is moved.
        if (walFrames_.load(std::memory_order_acquire) <= backfilled_) return -1;
        unpin();
        pin();
        int logFrames = 0;
        int copied = 0;
        if (checkpoint(&logFrames, &copied) != SQLITE_OK) return -1;
        backfilled_ = copied;
        return logFrames;
    }

    // Background thread, with the WAL fully copied and the main thread between writes: restarts
    // the WAL with a write on this thread's own connection, then pins the new one. This
    // connection has no busy handler: if the main thread is writing after all, the restart
    // waits for a later round rather than for the main thread.
    void restart() {
        unpin();
        if (restartWrite(db_.get()) == SQLITE_OK) {
            // Whether that restarted the WAL or (the main thread having written just before) only
            // appended to it, it left a frame uncopied, so nothing counts as copied. The hook's
            // count is from before: a count too low only delays the next round, one too high
            // could let go of the pin while the WAL is fully copied.
            walFrames_.store(0, std::memory_order_release);
            backfilled_ = 0;
        }
        pin();
    }

    // A write that changes nothing the game can see, to restart a fully copied WAL.
    int restartWrite(sqlite3* db) {
        return queryText(db, ("PRAGMA user_version=" + std::to_string(userVersion_)).c_str());
    }

    int checkpoint(int* logFrames, int* copied) {
        const int rc =
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, logFrames, copied);
        if (rc == SQLITE_OK) {
            checkpoints_.fetch_add(1, std::memory_order_relaxed);
        } else if (!isLockConflict(rc) && !reportedError_) {
            reportedError_ = true;
            note_ = "the journal of the profile at " + file_.string() + " could not be folded into it: " +
                    errorText(db_.get(), rc) + " (writes still reach the journal)";
        }
        return rc;
    }

    void pin() {
        if (pinned_) return;
        if (sqlite3_exec(pinDb_.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
        // The snapshot is taken at the first read and held until COMMIT. A read only fails to
        // start while another connection is halfway through updating the WAL index.
        int rc = SQLITE_BUSY;
        for (int attempt = 0; attempt < 1000 && isLockConflict(rc); ++attempt) {
            rc = sqlite3_step(pinRead_.get());
            sqlite3_reset(pinRead_.get());
            if (isLockConflict(rc)) std::this_thread::yield();
        }
        if (rc != SQLITE_ROW) {
            sqlite3_exec(pinDb_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return;
        }
        pinned_ = true;
    }

    void unpin() {
        if (!pinned_) return;
        sqlite3_exec(pinDb_.get(), "COMMIT", nullptr, nullptr, nullptr);
        pinned_ = false;
    }

    DbHandle db_;         // checkpoints
    DbHandle pinDb_;      // holds the read snapshot that keeps writers from restarting the WAL
    Statement pinRead_;
    const fs::path file_;
    const int userVersion_;

    // Main thread only (the WAL hook).
    int lastFrames_ = 0;
    int nextWake_ = kWakeFrames;

    std::atomic<int> walFrames_{0};  // WAL length after the main thread's latest commit
    std::atomic<std::uint64_t> checkpoints_{0};

    // Guarded by workMutex_: the background round and foldAll() never run at once.
    std::mutex workMutex_;
    bool pinned_ = false;
    int backfilled_ = 0;  // frames known to be copied into the database
    bool restartPending_ = false;
    int quietFrames_ = 0;  // the WAL's length at the last look while restartPending_
    bool reportedError_ = false;
    std::string note_;  // a line for the store's log, taken on the main thread

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;  // guarded by wakeMutex_
    bool walLong_ = false;   // guarded by wakeMutex_
    std::thread thread_;
};

SqliteStore::OpenResult SqliteStore::open(const fs::path& file, DebugLog* log) {
    const auto writeLog = [log](const std::string& line) {
        if (log) log->write(line);
    };
    const std::string where = file.string();
    const auto cannotCreate = [&](const std::string& reason) {
        return OpenResult{nullptr, "A profile could not be created at " + where + ": " + reason + "."};
    };

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return cannotCreate(ec.message());
    }

    // A profile that cannot be written (the file, or the folder its journal must be made in) is
    // read for the session and left exactly as it is.
    const auto readOnlySession = [&](const std::string& what) -> OpenResult {
        Probe read = probe(file, false, true);
        if (read.verdict != Probe::Verdict::Good) {
            writeLog("the profile at " + where + " could not be read: " + read.reason);
            return {nullptr, "The profile at " + where + " could not be read, and " + what +
                                 ", so it was left as it is and no profile was opened."};
        }
        if (!read.note.empty()) writeLog(read.note);
        return {nullptr, "The profile at " + where + " was read, but " + what + ", so it was left as it is.",
                std::make_unique<MemoryStore>(std::move(read.mirror))};
    };
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");

    std::string movedPart;  // "The profile at ... was moved to ...", when something was moved
    std::string movedTo;
    std::optional<Probe> existing;
    if (pathExists(file) && fs::is_regular_file(file, ec) && ::access(folder.c_str(), W_OK) != 0) {
        const int err = errno;
        writeLog("the folder " + folder.string() + " of the profile at " + where + " is not writable: " +
                 std::strerror(err));
        return readOnlySession("its folder " + folder.string() + " cannot be written to");
    }
    if (pathExists(file)) {
        const fs::path wal = withSuffix(file, "-wal");
        const std::vector<std::string> before = existingCompanions(file);
        if (fileSize(file) == 0 && fileSize(wal) > 0) {
            // SQLite would discard a WAL that sits beside an empty database; keep it instead.
            existing.emplace();
            existing->reason = "the database file is empty but its journal is not";
        } else {
            existing = probe(file, false);
        }
        switch (existing->verdict) {
        case Probe::Verdict::Good:
            break;
        case Probe::Verdict::InUse:
            writeLog("the profile at " + where + " is locked: " + existing->reason);
            return {nullptr, "The profile at " + where +
                                 " is in use by another program, so it was left as it is and not opened."};
        case Probe::Verdict::ReadOnly:
            existing.reset();
            return readOnlySession("the file cannot be written to");
        case Probe::Verdict::Broken: {
            writeLog("the profile at " + where + " could not be read: " + existing->reason);
            existing->db.reset();
            // The probe itself may have created an empty WAL and its index; those are ours, not
            // part of what the player had, so they do not travel with the broken file.
            for (const char* c : kCompanions) {
                const fs::path p = withSuffix(file, c);
                const bool hadIt = std::find(before.begin(), before.end(), c) != before.end();
                if (!hadIt && pathExists(p) && (std::string_view(c) == "-shm" || fileSize(p) == 0))
                    fs::remove(p, ec);
            }
            MoveResult moved = moveAside(file, true, existingCompanions(file));
            if (moved.target.empty()) {
                writeLog("the unreadable profile at " + where + " could not be moved aside: " + moved.error);
                return {nullptr, "The profile at " + where +
                                     " could not be read and could not be moved aside, so it was left "
                                     "as it is and no profile was opened."};
            }
            if (!moved.error.empty()) {
                writeLog("the unreadable profile at " + where + " was moved to " + moved.target.string() +
                    " but " + moved.error);
                return {nullptr, "The profile at " + where + " could not be read, so it was moved to " +
                                     moved.target.string() +
                                     ", but not all of its files could follow, so no fresh profile "
                                     "was started."};
            }
            movedTo = moved.target.string();
            movedPart = "The profile at " + where + " could not be read, so it was moved to " + movedTo;
            existing.reset();
            break;
        }
        }
    } else if (fileSize(withSuffix(file, "-wal")) > 0) {
        // The database is gone but its journal is not. Creating a fresh profile would delete it.
        MoveResult moved = moveAside(file, false, existingCompanions(file));
        if (!moved.error.empty() || moved.target.empty()) {
            return cannotCreate("the journal left beside it could not be moved aside (" + moved.error + ")");
        }
        movedTo = withSuffix(moved.target, "-wal").string();
        movedPart = "The profile at " + where +
                    " was missing but its journal was not, so the journal was moved to " + movedTo;
    }

    bool fresh = false;
    if (!existing) {
        existing = probe(file, true);
        fresh = true;
        if (existing->verdict != Probe::Verdict::Good) {
            if (movedPart.empty()) return cannotCreate(existing->reason);
            return {nullptr, movedPart + ", but a fresh profile could not be created there: " +
                                 existing->reason + "."};
        }
    }

    std::unique_ptr<SqliteStore> store(
        new SqliteStore(file, existing->db.release(), std::move(existing->mirror), log));
    std::string kept;  // why the unreadable rows could not be copied aside, or ""
    const std::string error = store->prepare(existing->empty, existing->unreadable, &kept);
    if (!existing->note.empty()) {
        writeLog(existing->note + (existing->unreadable.empty() ? ""
                                   : kept.empty()
                                       ? "; a copy of each is kept in the file's table profile_unread"
                                       : "; they could not be copied aside (" + kept +
                                             "), so this session does not save those keys"));
    }
    if (!error.empty()) {
        writeLog("the profile at " + where + " could not be prepared for writing: " + error);
        store.reset();
        if (fresh && movedPart.empty()) return cannotCreate(error);
        return {nullptr, "The profile at " + where + " could not be prepared for saving (" + error +
                             "), so no profile was opened."};
    }
    return {std::move(store), movedPart.empty() ? "" : movedPart + " and a fresh profile was started."};
}

SqliteStore::SqliteStore(fs::path file, sqlite3* db, MemoryStore mirror, DebugLog* log)
    : path_(std::move(file)), db_(db), mirror_(std::move(mirror)), log_(log) {}

void SqliteStore::logLine(const std::string& line) const {
    if (log_) log_->write(line);
}

void SqliteStore::logCheckpointNote() const {
    if (std::string note = checkpointer_->takeNote(); !note.empty()) logLine(note);
}

// Turns the probed connection into the writing one. Returns an error, or "" on success. Rows
// whose keys are in `unreadable` are copied aside first; if that fails, `kept` says why and
// those keys are kept from being written.
std::string SqliteStore::prepare(bool newProfile, const std::vector<std::string>& unreadable, std::string* kept) {
    std::string mode;
    int rc = queryText(db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return errorText(db_, rc);
    if (mode != "wal") return "the journal cannot be switched to WAL (it stays " + mode + ")";
    // NORMAL: a commit is in the WAL (the OS's page cache) when the call returns, so a killed
    // process loses nothing; only a power cut can drop the last commits. FULL would fsync every
    // write, about ten times slower.
    if ((rc = queryText(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return errorText(db_, rc);
    // The automatic checkpoint runs inside the commit that crosses its threshold: a 10-20 ms
    // write now and then. The checkpointer does that work instead (and the WAL hook it installs
    // below replaces this one anyway).
    if ((rc = queryText(db_, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return errorText(db_, rc);
    if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return errorText(db_, rc);
    if (!unreadable.empty()) {
        *kept = copyUnreadable();
        if (!kept->empty()) guarded_.insert(unreadable.begin(), unreadable.end());
    }
    if (newProfile) {
        rc = queryText(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        if (rc != SQLITE_OK) return errorText(db_, rc);
    }
    std::string version;
    if ((rc = queryText(db_, "PRAGMA user_version", &version)) != SQLITE_OK) return errorText(db_, rc);
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return errorText(db_, rc);

    std::string error;
    checkpointer_ = Checkpointer::open(path_, std::atoi(version.c_str()), &error);
    if (!checkpointer_) return "the checkpoint connection failed: " + error;
    sqlite3_wal_hook(db_, &Checkpointer::onCommit, checkpointer_.get());
    sqlite3_busy_handler(db_, &SqliteStore::onBusy, this);
    // Start the session on a fresh WAL (folding what a killed session left), so the first write
    // of the game does not pay for the restart.
    checkpointer_->foldAll(db_);
    logCheckpointNote();
    checkpointer_->start();
    // From here on the file is a good profile: closing the store may fold the WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// Copies every row decodeValue() cannot read into profile_unread, all or none; "" or why not.
std::string SqliteStore::copyUnreadable() {
    int rc = sqlite3_exec(db_, kCreateUnread, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return errorText(db_, rc);
    if ((rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return errorText(db_, rc);
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM profile", -1, &raw, nullptr);
    Statement rows(raw);
    raw = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kCopyUnread, -1, &raw, nullptr);
    Statement copy(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        rc = SQLITE_OK;
        if (decodeValue(rows.get(), 1, 2)) continue;
        // The values as they are stored, whatever their kind, so the copy is the row itself.
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(copy.get(), column + 1, sqlite3_column_value(rows.get(), column));
        rc = sqlite3_step(copy.get());
        sqlite3_reset(copy.get());
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc == SQLITE_DONE) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    const std::string why = errorText(db_, rc);
    rows.reset();
    copy.reset();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
}

SqliteStore::~SqliteStore() {
    if (!db_) return;
    if (upsert_ && !unsaved_.empty()) {
        retryUnsaved();
        if (!unsaved_.empty()) {
            logLine(std::to_string(unsaved_.size()) + " changes could not be saved to the profile at " +
                    path_.string() + " and are lost");
        }
    }
    sqlite3_wal_hook(db_, nullptr, nullptr);
    if (checkpointer_) {
        checkpointer_->stop();
        logCheckpointNote();
    }
    checkpointer_.reset();
    sqlite3_finalize(upsert_);
    // The last connection to close folds the WAL into the database and removes it.
    sqlite3_close_v2(db_);
}

// The default busy timeout sleeps a whole millisecond at its first retry, the entire budget of
// a main-thread write; this one polls in short steps, and counts, so the benchmark shows how
// often the background thread made a writer wait at all.
int SqliteStore::onBusy(void* self, int attempt) {
    auto* store = static_cast<SqliteStore*>(self);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (attempt == 0) {
        ++store->busyWaits_;
        store->busySinceNs_ = now;
    } else if (now - store->busySinceNs_ >
               std::chrono::duration_cast<std::chrono::nanoseconds>(kBusyGiveUp).count()) {
        return 0;
    }
    if (attempt < 10) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return 1;
}

std::int32_t SqliteStore::getInt(std::string_view key) const { return mirror_.getInt(key); }
float SqliteStore::getFloat(std::string_view key) const { return mirror_.getFloat(key); }
std::string SqliteStore::getString(std::string_view key) const { return mirror_.getString(key); }
bool SqliteStore::has(std::string_view key) const { return mirror_.has(key); }
std::vector<StoreEntry> SqliteStore::entries() const { return mirror_.entries(); }

void SqliteStore::setInt(std::string_view key, std::int32_t value) { write(key, value); }
void SqliteStore::setFloat(std::string_view key, float value) { write(key, value); }
void SqliteStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void SqliteStore::write(std::string_view key, StoreValue value) {
    // Game code sets some values every frame whether or not they changed; those cost nothing.
    if (!mirror_.set(key, std::move(value)) && !unsaved_.contains(key)) return;
    // The only copy of an entry this version cannot read stays in the file; the new value lives
    // in memory for this session.
    if (!guarded_.empty() && guarded_.contains(key)) return;
    persist(key, *mirror_.find(key));
}

bool SqliteStore::persist(std::string_view key, const StoreValue& value) {
    sqlite3_stmt* s = upsert_;
    // A default string_view has a null data(), which SQLite would bind as NULL, not "".
    sqlite3_bind_text64(s, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, static_cast<int>(StoredType::String));
        sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) reportFailure(rc, key);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        if (!unsaved_.contains(key)) unsaved_.emplace(key);
        return false;
    }
    ++writes_;
    if (!unsaved_.empty()) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    }
    return true;
}

void SqliteStore::reportFailure(int code, std::string_view key) {
    ++failedWrites_;
    if (!reportedFailures_.insert(code).second) return;
    logLine("could not save \"" + std::string(key) + "\" to the profile at " + path_.string() + ": " +
        errorText(db_, code) +
        ". The game goes on with the new value in memory; it is saved again at the next scene "
        "load, and further failures of this kind are not reported.");
}

void SqliteStore::retryUnsaved() {
    // Copy first: a successful persist() erases from the set. Stop at the first failure, since the
    // disk is most likely still full.
    const std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
    for (const std::string& key : keys) {
        const StoreValue* value = mirror_.find(key);
        if (!value) continue;
        if (!persist(key, *value)) break;
    }
}

void SqliteStore::maintenance() {
    if (!unsaved_.empty()) retryUnsaved();
    if (checkpointer_) {
        checkpointer_->foldAll(db_);
        logCheckpointNote();
    }
}

SqliteStore::Stats SqliteStore::stats() const {
    Stats s;
    s.writes = writes_;
    s.failedWrites = failedWrites_;
    s.busyWaits = busyWaits_;
    s.checkpoints = checkpointer_ ? checkpointer_->checkpoints() : 0;
    s.unsavedKeys = unsaved_.size();
    return s;
}

}  // namespace bh
