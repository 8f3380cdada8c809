#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value's own kind: an int stays
// an integer and a text stays a text even when it reads "42".
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr int kSchemaVersion = 1;
// Another copy of the game may hold the file for a moment; wait rather than call it damaged.
constexpr int kBusyTimeoutMs = 1000;
// The companions SQLite keeps next to the file; they belong with it wherever it goes.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Failures that say nothing about the file itself: the file must be left where it is.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// An empty string_view may carry a null pointer, which SQLite would store as NULL.
const char* TextOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextOf(text), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

struct SqlitePrefStore::Failure {
    int code;
    std::string message;
};

SqlitePrefStore::SqlitePrefStore(fs::path file) : file_(std::move(file)) {
    Open();
}

SqlitePrefStore::~SqlitePrefStore() {
    Close();
}

void SqlitePrefStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        Log::Error("Cannot create the folder of the preference store " + file_.string() + ": " +
                   ec.message() + "; saved values will not outlive this run");
        OpenInMemory();
        return;
    }
    try {
        Connect(file_.string());
        persistent_ = true;
        return;
    } catch (const Failure& failure) {
        Close();
        if (IsTransient(failure.code)) {
            Log::Error("Cannot open the preference store " + file_.string() + " (" +
                       failure.message + "); saved values will not outlive this run");
            OpenInMemory();
            return;
        }
        std::string problem =
            "The preference store " + file_.string() + " is damaged (" + failure.message + ")";
        std::optional<fs::path> aside = MoveAside(ec);
        if (!aside) {
            Log::Error(problem + " and could not be moved aside (" + ec.message() +
                       "); saved values will not outlive this run");
            OpenInMemory();
            return;
        }
        problem += "; moved it to " + aside->string();
        try {
            Connect(file_.string());
            persistent_ = true;
            Log::Error(problem + " and started a fresh store");
        } catch (const Failure& again) {
            Close();
            Log::Error(problem + ", but a fresh store cannot be made either (" + again.message +
                       "); saved values will not outlive this run");
            OpenInMemory();
        }
    }
}

void SqlitePrefStore::OpenInMemory() {
    persistent_ = false;
    try {
        Connect(":memory:");
    } catch (const Failure& failure) {
        // Only running out of memory gets here; every call then answers with its default.
        Close();
        Log::Error("Cannot make an in-memory preference store: " + failure.message);
    }
}

void SqlitePrefStore::Connect(const std::string& target) {
    auto fail = [this](int code) {
        throw Failure{code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
    };
    auto exec = [&](const char* sql) {
        if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) fail(rc);
    };
    auto queryText = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr); rc != SQLITE_OK) {
            fail(rc);
        }
        int rc = sqlite3_step(statement);
        std::string text;
        if (rc == SQLITE_ROW) {
            auto* bytes = sqlite3_column_text(statement, 0);
            text.assign(bytes ? reinterpret_cast<const char*>(bytes) : "",
                        sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(rc);
        return text;
    };
    auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        if (int rc =
                sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            rc != SQLITE_OK) {
            fail(rc);
        }
    };

    if (int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        rc != SQLITE_OK) {
        fail(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with a full sync survives both a killed process and a lost power supply at one fsync
    // per write; the rollback journal needs three and measured about six times slower.
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = FULL");
    if (std::string verdict = queryText("PRAGMA integrity_check"); verdict != "ok") {
        throw Failure{SQLITE_CORRUPT, "integrity check: " + verdict};
    }
    const std::string version = queryText("PRAGMA user_version");
    if (version == "0" && queryText("SELECT count(*) FROM sqlite_schema") == "0") {
        exec(kCreateSchema);
    } else if (version != std::to_string(kSchemaVersion)) {
        throw Failure{SQLITE_ERROR,
                      "not a preference store of this game (schema version " + version + ")"};
    }
    prepare("SELECT value FROM prefs WHERE key = ?1", &select_);
    prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &upsert_);
    prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
    prepare("DELETE FROM prefs", &deleteAll_);
}

void SqlitePrefStore::Close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<fs::path> SqlitePrefStore::MoveAside(std::error_code& ec) const {
    const std::string base = file_.string() + ".damaged-" + Clock::Now().Format("yyyyMMdd-HHmmss");
    std::string aside = base;
    // Two failures within a second must not overwrite the first one's evidence.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file_, aside, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = file_.string() + suffix;
        std::error_code ignored;
        if (fs::exists(companion, ignored)) fs::rename(companion, aside + suffix, ignored);
        // A companion left behind would be replayed into the fresh store.
        if (fs::exists(companion, ignored)) fs::remove(companion, ignored);
    }
    return aside;
}

bool SqlitePrefStore::FindValue(std::string_view key) {
    if (!select_) return false;
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("Cannot read '" + std::string(key) + "' from the preference store " +
                   file_.string() + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    return false;
}

void SqlitePrefStore::Write(sqlite3_stmt* statement, std::string_view key, const char* action) {
    if (!statement) return;
    ResetOnExit reset{statement};
    if (int rc = sqlite3_step(statement); rc != SQLITE_DONE) {
        Log::Error(std::string("Cannot ") + action + " '" + std::string(key) +
                   "' in the preference store " + file_.string() + ": " + sqlite3_errmsg(db_));
    }
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
    if (!FindValue(key)) return defaultValue;
    ResetOnExit reset{select_};
    if (sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(select_, 0);
    // Only a hand-edited file can hold more than 32 bits; such a value is not ours to read.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    if (!upsert_) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, value);
    Write(upsert_, key, "save");
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!FindValue(key)) return std::string(defaultValue);
    ResetOnExit reset{select_};
    if (sqlite3_column_type(select_, 0) != SQLITE_TEXT) return std::string(defaultValue);
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    return std::string(text, sqlite3_column_bytes(select_, 0));
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert_) return;
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    Write(upsert_, key, "save");
}

bool SqlitePrefStore::HasKey(std::string_view key) {
    if (!FindValue(key)) return false;
    sqlite3_reset(select_);
    return true;
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    if (!delete_) return;
    BindText(delete_, 1, key);
    Write(delete_, key, "delete");
}

void SqlitePrefStore::DeleteAll() {
    Write(deleteAll_, "every key", "delete");
}

}  // namespace engine
