#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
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
// Another copy of the game may hold the file for a moment; wait rather than give up at start.
constexpr int kBusyTimeoutMs = 1000;
// Trying the file again with a change must not stall the frame it happens in.
constexpr int kRetryBusyTimeoutMs = 0;
// The companions SQLite keeps next to the file; they belong with it wherever it goes.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Only these say that the bytes of the file are not a store; everything else (a full disk, a
// failed read or write, a lock, a permission) says nothing about what the file holds.
bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// An empty string_view may carry a null pointer, which SQLite would store as NULL.
const char* TextOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextOf(text), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, column));
}

// A file name as a URI path, so that no character of it is taken for URI syntax.
std::string UriPath(const fs::path& file) {
    std::string uri;
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

bool IsNewerVersion(const std::string& version) {
    int number = 0;
    return std::sscanf(version.c_str(), "%d", &number) == 1 && number > kSchemaVersion &&
           std::to_string(number) == version;
}

}  // namespace

struct SqlitePrefStore::Failure {
    enum class Kind { Damage, NewerVersion, ReadOnly, Unavailable };
    Kind kind;
    std::string message;
};

SqlitePrefStore::SqlitePrefStore(fs::path file) : file_(std::move(file)) {
    Open();
}

SqlitePrefStore::~SqlitePrefStore() {
    if (saving_ == Saving::ToFile) {
        if (std::optional<std::string> why = SavePending()) {
            Log::Error("This run's last changes could not be saved to the preference store " +
                       file_.string() + " (" + *why + ")");
        }
    }
    Close();
}

void SqlitePrefStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        Log::Error("Cannot create the folder of the preference store " + file_.string() + ": " +
                   ec.message() + "; saved values will not outlive this run");
        return;
    }
    try {
        Connect(Access::Write, kBusyTimeoutMs);
        LoadValues();
        saving_ = Saving::ToFile;
    } catch (const Failure& failure) {
        Close();
        OpenAfter(failure);
    }
}

void SqlitePrefStore::OpenAfter(const Failure& failure) {
    const std::string store = "The preference store " + file_.string();
    switch (failure.kind) {
        case Failure::Kind::Damage:
            RecoverFromDamage(failure);
            return;
        case Failure::Kind::NewerVersion:
            ReadWithoutWriting();
            Log::Error(store + " was written by a newer version of the game (" + failure.message +
                       "); it is kept as it is, and this run's changes will not be saved");
            return;
        case Failure::Kind::ReadOnly:
            ReadWithoutWriting();
            Log::Error(store + " is read-only; this run's changes will not be saved");
            return;
        case Failure::Kind::Unavailable:
            break;
    }
    // SQLite only says that it could not write; a folder the game may not write is the usual
    // cause, and the one a player can mend.
    const std::string why = FolderProblem().value_or(failure.message);
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        Log::Error("Cannot create the preference store " + file_.string() + " (" + why +
                   "); saved values will not outlive this run");
    } else if (ReadWithoutWriting()) {
        saving_ = Saving::ToFile;
        Log::Error(store + " cannot be written now (" + why +
                   "); the game plays on with what it holds and saves the changes as soon as "
                   "the file can be written");
    } else {
        Log::Error(store + " cannot be read now (" + why +
                   "); it is kept as it is, and this run's changes will not be saved");
    }
}

std::optional<std::string> SqlitePrefStore::FolderProblem() const {
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
    return "the folder " + folder.string() +
           " cannot be written: " + std::generic_category().message(errno);
}

void SqlitePrefStore::RecoverFromDamage(const Failure& failure) {
    std::string problem =
        "The preference store " + file_.string() + " is damaged (" + failure.message + ")";
    std::error_code ec;
    std::optional<fs::path> aside = MoveAside(ec);
    if (!aside) {
        Log::Error(problem + " and could not be moved aside (" + ec.message() +
                   "); saved values will not outlive this run");
        return;
    }
    problem += "; moved it to " + aside->string();
    try {
        Connect(Access::Write, kBusyTimeoutMs);
        saving_ = Saving::ToFile;
        Log::Error(problem + " and started a fresh store");
    } catch (const Failure& again) {
        Close();
        Log::Error(problem + ", but a fresh store cannot be made either (" + again.message +
                   "); saved values will not outlive this run");
    }
}

bool SqlitePrefStore::ReadWithoutWriting() {
    for (Access access : {Access::Read, Access::ReadIgnoringOthers}) {
        try {
            if (access == Access::ReadIgnoringOthers) {
                // Reading past the log would miss what was saved last; better to read nothing.
                std::error_code ec;
                const fs::path log = file_.string() + "-wal";
                if (fs::exists(log, ec) && fs::file_size(log, ec) > 0) return false;
            }
            if (Connect(access, kBusyTimeoutMs)) LoadValues();
            Close();
            return true;
        } catch (const Failure&) {
            Close();
        }
    }
    return false;
}

bool SqlitePrefStore::Connect(Access access, int busyTimeoutMs) {
    // Once the file passed its check, no later failure is taken for damage.
    bool checked = false;
    auto fail = [this, &checked](int code) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        if (int error = db_ ? sqlite3_system_errno(db_) : 0; error != 0) {
            message += ": " + std::generic_category().message(error);
        }
        throw Failure{
            IsDamage(code) && !checked ? Failure::Kind::Damage : Failure::Kind::Unavailable,
            message};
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
        std::string text = rc == SQLITE_ROW ? ColumnText(statement, 0) : "";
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

    std::string target = file_.string();
    int flags =
        access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (access == Access::ReadIgnoringOthers) {
        // Reads the file as it lies, without the shared-memory index or locks it cannot make.
        target = "file:" + UriPath(file_) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    if (int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    if (access == Access::Write) {
        // SQLite quietly opens a file it may not write for reading only.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            throw Failure{Failure::Kind::ReadOnly, "read-only file"};
        }
        // WAL with a full sync survives both a killed process and a lost power supply at one
        // fsync per write; the rollback journal needs three and measured about six times slower.
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = FULL");
    }
    if (std::string verdict = queryText("PRAGMA integrity_check"); verdict != "ok") {
        throw Failure{Failure::Kind::Damage, "integrity check: " + verdict};
    }
    checked = true;
    const std::string version = queryText("PRAGMA user_version");
    if (version == "0" && queryText("SELECT count(*) FROM sqlite_schema") == "0") {
        if (access != Access::Write) return false;
        exec(kCreateSchema);
    } else if (IsNewerVersion(version)) {
        if (access == Access::Write) {
            throw Failure{Failure::Kind::NewerVersion, "schema version " + version};
        }
    } else if (version != std::to_string(kSchemaVersion) ||
               queryText("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'") != "1") {
        throw Failure{Failure::Kind::Damage,
                      "not a preference store of this game (schema version " + version + ")"};
    }
    if (access == Access::Write) {
        prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &upsert_);
        prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
        prepare("DELETE FROM prefs", &deleteAll_);
    }
    return true;
}

void SqlitePrefStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefStore::LoadValues() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
    PrefChanges read;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        const std::string key = ColumnText(select, 0);
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(select, 1);
                // Only a hand-edited file holds more than 32 bits; such a value is not ours.
                if (value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max()) {
                    read.SetInt(key, static_cast<int>(value));
                }
                break;
            }
            case SQLITE_TEXT:
                read.SetString(key, ColumnText(select, 1));
                break;
            default:
                break;  // not a kind this store writes
        }
    }
    sqlite3_finalize(select);
    // The file passed its check before this, so a failure here is never taken for damage.
    if (rc != SQLITE_DONE) throw Failure{Failure::Kind::Unavailable, sqlite3_errmsg(db_)};
    values_.Commit(read);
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

std::optional<std::string> SqlitePrefStore::SavePending() {
    if (pending_.empty()) return std::nullopt;
    if (!db_) {
        try {
            Connect(Access::Write, kRetryBusyTimeoutMs);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        } catch (const Failure& failure) {
            Close();
            return failure.message;
        }
    }
    auto step = [](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };
    bool saved = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (saved && pending_.clearsAll()) saved = step(deleteAll_);
    for (auto it = pending_.values().begin(); saved && it != pending_.values().end(); ++it) {
        const auto& [key, value] = *it;
        if (const int* number = std::get_if<int>(&value)) {
            BindText(upsert_, 1, key);
            sqlite3_bind_int(upsert_, 2, *number);
            saved = step(upsert_);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            BindText(upsert_, 1, key);
            BindText(upsert_, 2, *text);
            saved = step(upsert_);
        } else {
            BindText(delete_, 1, key);
            saved = step(delete_);
        }
    }
    saved = saved && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (saved) {
        pending_.Clear();
        return std::nullopt;
    }
    std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A fresh connection with the next change leaves nothing of this failure behind.
    Close();
    return why;
}

void SqlitePrefStore::ReportSaveFailure(const std::string& why) {
    if (failing_) return;
    failing_ = true;
    Log::Error("Cannot save to the preference store " + file_.string() + " (" + why +
               "); the game keeps this run's changes and saves them with the next one that "
               "gets through");
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) {
    return values_.GetInt(key, defaultValue);
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    return values_.GetString(key, defaultValue);
}

bool SqlitePrefStore::HasKey(std::string_view key) {
    return values_.HasKey(key);
}

bool SqlitePrefStore::Commit(const PrefChanges& changes) {
    values_.Commit(changes);
    if (saving_ == Saving::Never) return false;
    pending_.Merge(changes);
    if (std::optional<std::string> why = SavePending()) {
        ReportSaveFailure(*why);
        return false;
    }
    if (failing_) {
        failing_ = false;
        Log::Info("The preference store " + file_.string() + " is saved again");
    }
    return true;
}

}  // namespace engine
