#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

// A file found in an asset folder; name is the file name without its extension.
struct AssetFile {
    std::filesystem::path path;
    std::string name;
};

// One record of a folder of JSON files, with the file it came from.
struct JsonRecord {
    std::filesystem::path file;
    std::string name;  // the file name without its extension
    std::string path;  // where the record sits in its file: "" for the whole file, or "[2]"
    nlohmann::json value;
};

// Assets by name from the asset folder: a name is a path relative to the folder, without its
// extension ("rigs/fighter", "Flag/flag_france"). A name that would leave the folder is refused;
// a missing or malformed asset logs one error naming the file and comes back empty, so callers
// simply skip it.
class Resources {
public:
    // Builds the template of a file; logs its own error and returns null when the file is bad.
    using TemplateLoader =
        std::function<TemplatePtr(const std::filesystem::path& file, const std::string& name)>;

    // Also forgets templates loaded from the previous folder.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file of name with the first extension that exists ("" stands for the name as it is).
    static std::optional<std::filesystem::path> Resolve(std::string_view name,
                                                        const std::vector<std::string>& extensions);
    // The files of a folder with one of the extensions, in file-name order; hidden files (an
    // editor's backups and locks) are left out.
    static std::vector<AssetFile> ListFolder(std::string_view folder,
                                             const std::vector<std::string>& extensions);

    // The whole text of a file (one that Resolve found); one that cannot be read logs an error.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    static std::optional<std::string> LoadText(std::string_view name);     // name, then name.txt
    static std::optional<nlohmann::json> LoadJson(std::string_view name);  // name.json, then name
    // Every record of the folder's JSON files: a file holding one object is one record, a file
    // holding an array gives each of its objects in order.
    static std::vector<JsonRecord> LoadFolder(std::string_view folder);

    // A template made in code; registering null removes the name.
    static void RegisterTemplate(std::string name, TemplatePtr tpl);
    // Templates kept in files with this extension (".tmj"); a later loader for the same
    // extension replaces the earlier one.
    static void RegisterTemplateLoader(std::string extension, TemplateLoader loader);
    // A registered template, else one loaded from a file once and kept.
    static TemplatePtr LoadTemplate(std::string_view name);
};

}  // namespace engine
