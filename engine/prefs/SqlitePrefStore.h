#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file. Every commit is its own transaction and is on
// disk when the call returns true, so a process killed at any moment loses nothing it was told
// was saved.
//
// The run plays from its own copy of the values, read once at start, so a file that cannot be
// written never costs the player what was earned: a full disk or another I/O error keeps the
// changes in memory and saves them with the next change that gets through. Only a file that is
// not a healthy store of ours is moved aside under a dated name for a fresh one; a read-only
// file and one written by a newer version of the game are read and left as they are.
class SqlitePrefStore : public PrefStore {
public:
    explicit SqlitePrefStore(std::filesystem::path file);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // False when this run's changes are kept only in memory from now on.
    bool persistent() const { return saving_ != Saving::Never; }
    // Changes of this run that are not in the file yet.
    bool unsaved() const { return !pending_.empty(); }

    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    bool Commit(const PrefChanges& changes) override;

private:
    struct Failure;
    enum class Access { Write, Read, ReadIgnoringOthers };
    enum class Saving {
        ToFile,  // connected, or connecting again with the next change
        Never,   // the start said why
    };

    void Open();
    void OpenAfter(const Failure& failure);
    void RecoverFromDamage(const Failure& failure);
    // Why the game may not write in the file's folder, when it may not.
    std::optional<std::string> FolderProblem() const;
    // Fills the run's values from the file without writing to it; false when nothing was read.
    bool ReadWithoutWriting();
    // False when the file is empty and holds no values yet.
    bool Connect(Access access, int busyTimeoutMs);
    void Close();
    void LoadValues();
    // The new name of the file, or none with ec telling why it stayed.
    std::optional<std::filesystem::path> MoveAside(std::error_code& ec) const;
    // Writes every unsaved change in one transaction; the error text on failure.
    std::optional<std::string> SavePending();
    void ReportSaveFailure(const std::string& why);

    std::filesystem::path file_;
    Saving saving_ = Saving::Never;
    MemoryPrefStore values_;
    PrefChanges pending_;
    bool failing_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
