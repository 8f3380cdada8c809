/*
 * Finds assets by name under one root folder and hands them out as text, JSON, records or
 * templates. Lookups go through Find, which checks the name, tries the extensions in order and
 * refuses a file whose real path leaves the root. The file found is then read by ReadFile and
 * parsed by ParseJsonFile, or given to the loader registered for its extension. Root, templates
 * and loaders live in one shared state, so SetRoot must come before the first lookup, and a
 * template loader before the templates that need it.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The std::less<> comparison lets a string_view be looked up without building a string. The order
// of loaders is the order in which LoadTemplate tries their extensions.
struct ResourceState {
    fs::path root;
    std::map<std::string, TemplatePtr, std::less<>> registered;
    std::map<std::string, TemplatePtr, std::less<>> loaded;  // from files of the current root
    std::vector<std::pair<std::string, Resources::TemplateLoader>> loaders;
};

// Built on first use, so templates and loaders can be registered even while other static objects
// are being constructed. The state has no lock; calls that change it must not overlap with other
// calls.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// Where a lookup ended: the file, or none. A lookup that found a reason to refuse the name has
// already said so in the log.
struct Lookup {
    std::optional<fs::path> file;
    std::size_t extensionIndex = 0;  // of the extension that found the file
    fs::path realRoot;
    bool logged = false;
    std::string tried;
};

std::string Quoted(std::string_view name) {
    // Built up, not as "'" + name + "'": GCC 12 warns wrongly about that once inlined here.
    std::string quoted(1, '\'');
    quoted += name;
    quoted += '\'';
    return quoted;
}

// Judges the name alone, before the disk is touched. A NUL is refused because system calls would
// end the path there. ".." is refused as a whole part, so "a/../b" fails although it would stay
// inside, while "a..b" passes.
bool StaysInside(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const fs::path relative(name);
    if (relative.has_root_path()) return false;
    return std::none_of(relative.begin(), relative.end(),
                        [](const fs::path& part) { return part == ".."; });
}

// Compares part by part, not as text: "/assets2/x" starts with the letters of "/assets" but is not
// within it. Both paths must already be canonical, or links and dots would mislead the comparison.
bool IsWithin(const fs::path& folder, const fs::path& path) {
    auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// The real folder everything must stay in, or none (logged) when it cannot be used.
std::optional<fs::path> RealRoot(std::string_view forName) {
    const fs::path& root = State().root;
    if (root.empty()) {
        Log::Error("No asset folder is set; cannot load " + Quoted(forName));
        return std::nullopt;
    }
    std::error_code ec;
    // canonical follows links and needs the folder to exist, so a missing root is reported here
    // and not as a missing asset.
    fs::path real = fs::canonical(root, ec);
    if (ec) {
        Log::Error("The asset folder " + root.string() + " cannot be used (" + ec.message() +
                   "); cannot load " + Quoted(forName));
        return std::nullopt;
    }
    return real;
}

// Symlinks are fine as long as they end up inside the asset folder.
bool RefuseIfOutside(const fs::path& realRoot, const fs::path& candidate) {
    std::error_code ec;
    fs::path real = fs::canonical(candidate, ec);
    // A path that cannot be resolved counts as outside, so a doubtful file is refused.
    if (!ec && IsWithin(realRoot, real)) return false;
    Log::Error("Refused the asset " + candidate.string() + ": it leads outside the asset folder");
    return true;
}

// Tries name plus extension in the order given and takes the first entry of the wanted type. For
// "a" with ".json" and "" it tries "a.json", then "a". Plain absence is not logged here, because
// each caller words that message itself.
Lookup Find(std::string_view name, const std::vector<std::string>& extensions, fs::file_type type) {
    Lookup out;
    // True from the start, since the early returns below have logged their reason or found the
    // file; it turns false when every extension has been tried in vain.
    out.logged = true;
    if (!StaysInside(name)) {
        Log::Error("Refused the asset name " + Quoted(name) +
                   ": names are relative paths inside the asset folder");
        return out;
    }
    std::optional<fs::path> realRoot = RealRoot(name);
    if (!realRoot) return out;
    out.realRoot = *realRoot;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        // Built on the root as it was set, not on its real path, so results and messages show the
        // folder in the caller's form.
        fs::path candidate = State().root / (std::string(name) + extensions[i]);
        out.tried += (out.tried.empty() ? "" : ", ") + candidate.string();
        std::error_code ec;
        // status follows links, so a link to a file counts as a file. Missing entries and errors
        // give another type and are passed over.
        if (fs::status(candidate, ec).type() != type) continue;
        // A refused candidate ends the lookup; later extensions are not tried in its place.
        if (RefuseIfOutside(out.realRoot, candidate)) return out;
        out.file = std::move(candidate);
        out.extensionIndex = i;
        return out;
    }
    out.logged = false;
    return out;
}

std::optional<nlohmann::json> ParseJsonFile(const fs::path& file) {
    std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) return std::nullopt;
    // The lambda returns an optional on purpose: ReadAsset answers a failure with an empty value
    // of that type, and an empty json would be a null that looks like a successful parse.
    return ReadAsset(file, [&] { return std::optional<nlohmann::json>(ParseJson(*text)); });
}

// Takes the value by copy or move so that records can be moved out of it. In a list a bad item
// costs only itself: with items 0 and 2 as objects and 1 a number, "[0]" and "[2]" are kept and
// "[1]" is logged. An empty list gives no record and no error.
void AddRecords(const fs::path& file, const std::string& name, nlohmann::json value,
                std::vector<JsonRecord>& out) {
    if (value.is_object()) {
        out.push_back({file, name, "", std::move(value)});
        return;
    }
    if (!value.is_array()) {
        LogBrokenAsset(file, "the file holds neither a record nor a list");
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string path = ItemPath("", i);
        if (value[i].is_object()) {
            out.push_back({file, name, std::move(path), std::move(value[i])});
        } else {
            LogBrokenAsset(file, path + " is not a record; it is skipped");
        }
    }
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    State().root = std::move(root);
    // Loaded templates are kept by name relative to the root, so the same name may now mean
    // another file. Registered ones do not depend on the folder and stay.
    State().loaded.clear();
}

const fs::path& Resources::Root() {
    return State().root;
}

std::optional<fs::path> Resources::Resolve(std::string_view name,
                                           const std::vector<std::string>& extensions) {
    Lookup lookup = Find(name, extensions, fs::file_type::regular);
    if (!lookup.file && !lookup.logged) {
        Log::Error("Missing asset " + Quoted(name) + " (looked for " + lookup.tried + ")");
    }
    return lookup.file;
}

std::vector<AssetFile> Resources::ListFolder(std::string_view folder,
                                             const std::vector<std::string>& extensions) {
    // The empty extension makes Find look for the folder under its own name.
    Lookup lookup = Find(folder, {""}, fs::file_type::directory);
    if (!lookup.file) {
        if (!lookup.logged) Log::Error("Missing asset folder " + lookup.tried);
        return {};
    }
    std::vector<AssetFile> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(*lookup.file, ec)) {
        const fs::path& path = entry.path();
        const std::string fileName = path.filename().string();
        if (fileName.starts_with(".")) continue;
        // Compares the last extension exactly, dot and case included: "a.JSON" does not match
        // ".json".
        if (std::find(extensions.begin(), extensions.end(), path.extension().string()) ==
            extensions.end()) {
            continue;
        }
        // The folder itself is known to lie inside; only a link in it can lead elsewhere.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        if (entry.is_symlink(typeError) && RefuseIfOutside(lookup.realRoot, path)) continue;
        files.push_back({path, path.stem().string()});
    }
    if (ec)
        Log::Error("Cannot list the asset folder " + lookup.file->string() + ": " + ec.message());
    // Sorting by the bytes of the file name gives the same order on every machine.
    std::sort(files.begin(), files.end(), [](const AssetFile& a, const AssetFile& b) {
        return a.path.filename().string() < b.path.filename().string();
    });
    return files;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // In blocks, not a character at a time: that cost as much as parsing a small file.
    std::error_code sizeUnknown;
    if (const auto size = fs::file_size(file, sizeUnknown); !sizeUnknown) text.reserve(size);
    // The last block is usually short: read then fails but gcount still holds the bytes. A file of
    // 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, in.gcount());
    // Reaching the end also sets the fail bit, so the test asks for an unopened file or a real
    // read error instead.
    if (!in.is_open() || in.bad()) {
        Log::Error("Cannot read the asset file " + file.string());
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::optional<fs::path> file = Resolve(name, {"", ".txt"});
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    std::optional<fs::path> file = Resolve(name, {".json", ""});
    return file ? ParseJsonFile(*file) : std::nullopt;
}

std::vector<JsonRecord> Resources::LoadFolder(std::string_view folder) {
    std::vector<JsonRecord> records;
    for (const AssetFile& file : ListFolder(folder, {".json"})) {
        // A file that cannot be read or parsed has already been logged and is left out; the others
        // still give their records.
        if (auto value = ParseJsonFile(file.path)) {
            AddRecords(file.path, file.name, std::move(*value), records);
        }
    }
    return records;
}

// A registered template hides a file of the same name, even one already loaded. Removing it makes
// the file reachable again.
void Resources::RegisterTemplate(std::string name, TemplatePtr tpl) {
    if (tpl) {
        State().registered.insert_or_assign(std::move(name), std::move(tpl));
    } else {
        State().registered.erase(name);
    }
}

void Resources::RegisterTemplateLoader(std::string extension, TemplateLoader loader) {
    auto& loaders = State().loaders;
    auto same = std::find_if(loaders.begin(), loaders.end(),
                             [&](const auto& entry) { return entry.first == extension; });
    if (same != loaders.end()) {
        // Replacing in place keeps the extension's turn in the search order. Templates already
        // loaded by the old loader stay in use until SetRoot.
        same->second = std::move(loader);
    } else {
        loaders.emplace_back(std::move(extension), std::move(loader));
    }
}

// Looks in code templates first, then in the loaded ones, and goes to disk last. Failures are not
// remembered, so a later call tries the file again.
TemplatePtr Resources::LoadTemplate(std::string_view name) {
    ResourceState& state = State();
    if (auto it = state.registered.find(name); it != state.registered.end()) return it->second;
    if (auto it = state.loaded.find(name); it != state.loaded.end()) return it->second;

    std::vector<std::string> extensions;
    // Filled in the order of the loaders, so that extensionIndex also picks the loader. With no
    // loaders the list is empty and the message below leaves out its part about files.
    for (const auto& [extension, loader] : state.loaders) extensions.push_back(extension);
    Lookup lookup = Find(name, extensions, fs::file_type::regular);
    if (!lookup.file) {
        if (!lookup.logged) {
            Log::Error(
                "No template " + Quoted(name) + ": none registered in code" +
                (lookup.tried.empty() ? "" : " and no file (looked for " + lookup.tried + ")"));
        }
        return nullptr;
    }
    // A copy: the loader may register further loaders or load nested templates.
    TemplateLoader loader = state.loaders[lookup.extensionIndex].second;
    TemplatePtr tpl;
    try {
        tpl = loader(*lookup.file, std::string(name));
    } catch (const std::exception& e) {
        Log::Error("Cannot load the template " + lookup.file->string() + ": " + e.what());
        return nullptr;
    }
    // Stored after the loader returns, since nested loads may have changed the map meanwhile. A
    // null is not stored; the loader has logged its own reason.
    if (tpl) state.loaded.insert_or_assign(std::string(name), tpl);
    return tpl;
}

}  // namespace engine
