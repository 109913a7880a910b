// Start-up cost of the SQLite profile: SqliteStore::open on a closed profile, which runs the full
// integrity check, reads every row into the mirror and starts the journal over. The bar is 5 ms
// for a profile as the game makes it (a few hundred entries).
//
// BM_OpenProfile/N times open() alone (manual time) on a profile of N entries; its counters are
// the same file's PRAGMA integrity_check and PRAGMA quick_check on their own, in milliseconds,
// so the share of the check in the start-up shows. BACKHAUL_BENCH_DIR picks the directory.

#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

class OpenBenchDir {
public:
    OpenBenchDir() {
        const char* base = std::getenv("BACKHAUL_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "bh-store-open-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~OpenBenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Milliseconds one pragma takes on a fresh connection to `file`, averaged over `rounds`.
double pragmaMs(const fs::path& file, const char* sql, int rounds) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1.0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    const auto end = std::chrono::steady_clock::now();
    sqlite3_close(db);
    return std::chrono::duration<double, std::milli>(end - start).count() / rounds;
}

void BM_OpenProfile(benchmark::State& state) {
    OpenBenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("could not make a directory for the profile");
        return;
    }
    const fs::path file = dir.path() / "profile.db";
    {
        // The game's mix: mostly int flags and choices, some fuel floats, a few strings.
        bh::SqliteStore::OpenResult made = bh::SqliteStore::open(file);
        if (!made.store) {
            state.SkipWithError(made.notice.c_str());
            return;
        }
        for (int n = 0; n < state.range(0); ++n) {
            const std::string key = "Truck" + std::to_string(n % 8) + "Part" + std::to_string(n);
            if (n % 10 == 0) made.store->setFloat(key, static_cast<float>(n) * 0.5f);
            else if (n % 25 == 0) made.store->setString(key, "paint-" + std::to_string(n));
            else made.store->setInt(key, n);
        }
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bh::SqliteStore::OpenResult opened = bh::SqliteStore::open(file);
        const auto end = std::chrono::steady_clock::now();
        if (!opened.store) {
            state.SkipWithError(opened.notice.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["integrity_check_ms"] = pragmaMs(file, "PRAGMA integrity_check", 20);
    state.counters["quick_check_ms"] = pragmaMs(file, "PRAGMA quick_check", 20);
}

BENCHMARK(BM_OpenProfile)->Arg(300)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
