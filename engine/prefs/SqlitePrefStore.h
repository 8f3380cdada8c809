#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file. Every write is its own transaction and is on
// disk when the call returns, so a process killed at any moment loses nothing it was told was
// saved. A file that is not a healthy store of ours is moved aside under a dated name and a
// fresh store starts in its place; if even that fails, the values live in memory for this run.
class SqlitePrefStore : public PrefStore {
public:
    explicit SqlitePrefStore(std::filesystem::path file);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be used and values only last for this run.
    bool persistent() const { return persistent_; }

    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    struct Failure;

    void Open();
    void OpenInMemory();
    void Connect(const std::string& target);
    void Close();
    // The new name of the file, or none with ec telling why it stayed.
    std::optional<std::filesystem::path> MoveAside(std::error_code& ec) const;
    // Runs the select for key; on true the statement sits on the value's row until it is reset.
    bool FindValue(std::string_view key);
    void Write(sqlite3_stmt* statement, std::string_view key, const char* action);

    std::filesystem::path file_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
