#pragma once
// The player profile on disk: a SQLite file in WAL mode with one key-value table.
//
// Reads come from an in-memory mirror filled at open, since the game reads settings and progress
// every frame. Every write goes straight to SQLite in autocommit, so a game that is killed loses
// nothing that a setter had returned. Folding the journal back into the database (the WAL
// checkpoint) and starting the journal over are what make an occasional write take
// milliseconds, so the main connection does neither while playing: a background thread with its
// own connection folds, and the journal starts over at open and in maintenance() (or, after a
// very long stretch without a maintenance() call, from the background thread).
//
// What goes wrong on the way (a locked or unreadable file, a write the disk refused, changes lost
// at close) is written to the debug log given at open, always from the calling thread.

#include "platform/core/DebugLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace bh {

class SqliteStore final : public KeyValueStore {
public:
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null when no profile could be opened at all
        std::string notice;                  // one sentence for the player; empty when all went well
        // Without a store: what could be read of a profile that cannot be written (the file or
        // its folder is read-only), for a session that saves nothing. The file is left untouched.
        std::unique_ptr<MemoryStore> readOnly = nullptr;
    };

    // Opens the profile at `file`, creating it and its directories if needed. A file that is not
    // a readable profile is moved aside (never overwritten, never deleted) and a fresh profile
    // is started in its place; the notice then names both paths. A profile that cannot be written
    // gives no store but its readOnly copy. `log`, when given, must outlive the store: it gets the
    // details for whoever reads the log (without one they are dropped).
    static OpenResult open(const std::filesystem::path& file, DebugLog* log = nullptr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool has(std::string_view key) const override;

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    std::vector<StoreEntry> entries() const override;

    // Retries writes that failed earlier, folds the journal into the database and starts it
    // over, on the calling thread. It takes milliseconds to tens of milliseconds, growing with
    // the writes since the last call: meant for scene loads.
    void maintenance() override;

    const std::filesystem::path& path() const { return path_; }

    // Counters for the benchmark and the debug overlay.
    struct Stats {
        std::uint64_t writes = 0;        // writes that reached the database
        std::uint64_t failedWrites = 0;  // writes SQLite refused (the value stays in memory)
        std::uint64_t busyWaits = 0;     // times a main-thread write had to wait for a lock
        std::uint64_t checkpoints = 0;   // checkpoints completed, background and maintenance
        std::size_t unsavedKeys = 0;     // keys whose latest value is only in memory
    };
    Stats stats() const;

private:
    class Checkpointer;

    SqliteStore(std::filesystem::path file, sqlite3* db, MemoryStore mirror, DebugLog* log);
    void logLine(const std::string& line) const;
    void logCheckpointNote() const;
    std::string prepare(bool newProfile, const std::vector<std::string>& unreadable, std::string* kept);
    std::string copyUnreadable();
    void write(std::string_view key, StoreValue value);
    bool persist(std::string_view key, const StoreValue& value);
    void reportFailure(int code, std::string_view key);
    void retryUnsaved();
    static int onBusy(void* self, int attempt);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemoryStore mirror_;
    DebugLog* log_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;

    // Keys whose write failed: retried by maintenance(), by the next write of the same key and
    // when the store closes.
    std::set<std::string, std::less<>> unsaved_;
    std::set<int> reportedFailures_;  // SQLite error codes already logged, so a full disk logs once
    // Keys of entries this version cannot read that could not be copied aside: never written.
    std::set<std::string, std::less<>> guarded_;

    std::uint64_t writes_ = 0;
    std::uint64_t failedWrites_ = 0;
    std::uint64_t busyWaits_ = 0;
    std::int64_t busySinceNs_ = 0;
};

}  // namespace bh
