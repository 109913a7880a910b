/*
 * Keeps each accepted event in memory and, while a prepared insert exists, also writes it as a row
 * to SQLite. The constructor opens the store once, so availability is settled before the first
 * event or check. The pointers db_ and insert_ carry that outcome: both are set after a full open
 * and both are null otherwise, which record(), status() and storedEvents() rely on. Status checks
 * queue up and are answered from beginFrame().
 */
#include "platform/services/Analytics.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/core/Runtime.h"

namespace bh {
namespace fs = std::filesystem;

namespace {

// An event without a parameter leaves both parameter and value NULL; seq gives the reading order,
// as unix_ms can repeat or step back with the clock.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS events("
    "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "unix_ms INTEGER NOT NULL, "  // wall-clock time it was logged, for whoever reads the file
    "name TEXT NOT NULL, parameter TEXT, value INTEGER)";
constexpr const char* kInsert = "INSERT INTO events(unix_ms, name, parameter, value) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kSelect = "SELECT name, parameter, value FROM events ORDER BY seq";

// SQLite returns a null pointer for a NULL column, which std::string must not be built from.
std::string text(const unsigned char* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

}  // namespace

std::string_view name(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Available: return "Available";
        case AnalyticsStatus::UnavailableStorage: return "UnavailableStorage";
    }
    return "?";
}

Analytics::Analytics(Runtime& runtime, fs::path file) : runtime_(runtime), file_(std::move(file)) {
    if (!file_.empty()) open();
    runtime_.addSystem(*this);
}

Analytics::~Analytics() {
    runtime_.removeSystem(*this);
    close();
}

// Only the folder is kept: "saves/p.dat" gives "saves/analytics.db", and a bare "p.dat" gives
// "analytics.db" in the working directory.
fs::path Analytics::fileBeside(const fs::path& profileFile) { return profileFile.parent_path() / "analytics.db"; }

void Analytics::open() {
    // The error code only keeps create_directories from throwing; if the folder is missing, the
    // open below fails and reports it.
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // WAL and one autocommit insert per event: a killed game keeps every event logged before.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Waits up to 250 ms for another connection's lock, so a logged event can hold up its frame
    // that long.
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db_, 250);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr);
    // Has to follow kCreate, because preparing the insert fails while the table does not exist.
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
    if (rc == SQLITE_OK) return;
    // Copied before close(), since the message belongs to the connection. A failed open usually
    // still leaves a handle that needs closing.
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    runtime_.log().write("Analytics: cannot use " + file_.string() + " (" + why + "); events are kept in memory only");
}

void Analytics::close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Analytics::checkDependencies(StatusCallback done) { checks_.push_back({runtime_.time().frameCount(), std::move(done), {}}); }

void Analytics::checkDependencies(StatusCallback done, std::weak_ptr<const void> owner) {
    checks_.push_back({runtime_.time().frameCount(), std::move(done), std::move(owner)});
}

void Analytics::beginFrame() {
    if (checks_.empty()) return;
    const std::int64_t frame = runtime_.time().frameCount();
    std::vector<Check> due;
    std::vector<Check> waiting;
    // A check asked for in frame 10 is still waiting in frame 10 and due in frame 11.
    for (Check& c : checks_) (c.frame < frame ? due : waiting).push_back(std::move(c));
    // Done before any callback runs, so one that calls checkDependencies() again appends to
    // checks_ without disturbing the loop over due.
    checks_.swap(waiting);
    const AnalyticsStatus s = status();
    if (s == AnalyticsStatus::Available) app_ = "backhaul";
    // A check without an owner is always answered; one given an empty weak_ptr counts as expired
    // and is dropped.
    for (Check& c : due)
        if (c.done && (!c.owner || !c.owner->expired())) c.done(s);
}

void Analytics::logEvent(std::string_view eventName) {
    if (eventName.empty()) {
        runtime_.log().write("Analytics: an event without a name was not logged");
        return;
    }
    record({std::string(eventName), std::nullopt});
}

void Analytics::logEvent(std::string_view eventName, std::string_view parameter, int value) {
    if (eventName.empty() || parameter.empty()) {
        runtime_.log().write("Analytics: an event needs a name and its parameter a name; \"" + std::string(eventName) +
                             "\" with \"" + std::string(parameter) + "\" was not logged");
        return;
    }
    record({std::string(eventName), AnalyticsParameter{std::string(parameter), value}});
}

void Analytics::record(AnalyticsEvent event) {
    events_.push_back(event);
    if (!insert_) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    sqlite3_bind_int64(insert_, 1, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    sqlite3_bind_text(insert_, 2, event.name.data(), static_cast<int>(event.name.size()), SQLITE_TRANSIENT);
    if (event.parameter) {
        sqlite3_bind_text(insert_, 3, event.parameter->name.data(), static_cast<int>(event.parameter->name.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insert_, 4, event.parameter->value);
    } else {
        sqlite3_bind_null(insert_, 3);
        sqlite3_bind_null(insert_, 4);
    }
    const int rc = sqlite3_step(insert_);
    // A stepped statement must be reset before it accepts new bindings for the next event.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc != SQLITE_DONE) reportFailure(rc, event.name);
}

void Analytics::reportFailure(int code, const std::string& what) {
    if (!reportedFailures_.insert(code).second) return;
    runtime_.log().write("Analytics: could not store the event \"" + what + "\" in " + file_.string() + " (" +
                         sqlite3_errmsg(db_) + "); it is kept in memory only");
}

std::vector<AnalyticsEvent> Analytics::storedEvents() const {
    if (!db_) return events_;
    std::vector<AnalyticsEvent> out;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kSelect, -1, &select, nullptr) != SQLITE_OK) return events_;
    while (sqlite3_step(select) == SQLITE_ROW) {
        AnalyticsEvent e{text(sqlite3_column_text(select, 0)), std::nullopt};
        // NULL here marks an event logged without a parameter, so it reads back equal to the one
        // recorded.
        if (sqlite3_column_type(select, 1) != SQLITE_NULL)
            e.parameter = AnalyticsParameter{text(sqlite3_column_text(select, 1)), sqlite3_column_int(select, 2)};
        out.push_back(std::move(e));
    }
    sqlite3_finalize(select);
    return out;
}

}  // namespace bh
