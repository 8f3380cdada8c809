/*
 * Exercises Resources on a real folder tree: finding text, JSON and templates by name, keeping
 * names inside the asset folder, reading a folder of records and caching templates. The fixture
 * makes a fresh temporary folder for each test and points Resources at the assets folder in it,
 * since that root is shared state. Errors gather in a log that TakeErrors empties, so each count
 * covers only the calls since the last take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;
using namespace std::string_literals;

// An asset folder of its own per test, with a sibling folder playing "the rest of the disk".
class ResourcesTest : public testing::Test {
protected:
    // secret.txt sits beside the root and not in it, where a name that escapes would find it.
    void SetUp() override {
        fs::create_directories(root_);
        dir_.Write("secret.txt", "outside");
        Resources::SetRoot(root_);
    }

    void Asset(const std::string& relative, const std::string& text) {
        dir_.Write(fs::path("assets") / relative, text);
    }
    // Errors logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(log_.errors, {}); }

    // Members are built in the order declared: dir_ has to come before base_ and root_, which are
    // worked out from its path, and base_ before root_.
    velkarn::test::TempDir dir_{"velkarn-resources"};
    fs::path base_ = dir_.path(), root_ = base_ / "assets";
    LogCapture log_;
};

TEST_F(ResourcesTest, LoadsTextAndJsonByName) {
    Asset("names.txt", "Ana,Bao,Chi,Dung");
    Asset("notes", "exact name");
    Asset("notes.txt", "with extension");
    Asset("Skin/red.json", R"({"name":"Red","id":3})");
    Asset("Mapnew/Map1.tmj", R"({"width":30})");

    // names has no exact file, so the .txt one is found; notes exists both ways and the exact name
    // wins.
    EXPECT_EQ(Resources::LoadText("names"), "Ana,Bao,Chi,Dung");
    EXPECT_EQ(Resources::LoadText("notes"), "exact name");
    EXPECT_EQ(Resources::LoadJson("Skin/red").value()["id"], 3);
    EXPECT_EQ(Resources::LoadJson("Mapnew/Map1.tmj").value()["width"], 30);
    // No red.png exists, so the search goes on to the second extension.
    EXPECT_EQ(Resources::Resolve("Skin/red", {".png", ".json"}), root_ / "Skin/red.json");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ResourcesTest, MissingAndMalformedAssetsLogOneErrorNamingTheFile) {
    Asset("Skin/broken.json", "{\n  \"name\": \"Blue\",\n  \"id\": ,\n}");

    EXPECT_EQ(Resources::LoadJson("Skin/broken"), std::nullopt);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((root_ / "Skin/broken.json").string()), std::string::npos);
    // The value after "id" is missing on the third line of the text, which is where the error must
    // point.
    EXPECT_NE(errors[0].find("line 3, column"), std::string::npos) << errors[0];

    EXPECT_EQ(Resources::LoadText("nothing/here"), std::nullopt);
    EXPECT_EQ(Resources::LoadJson("Skin"), std::nullopt);  // a folder is no asset file
    errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find((root_ / "nothing/here.txt").string()), std::string::npos);
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetFolderAreRefused) {
    Asset("inside.txt", "fine");
    // up points back at the folder that holds the root, so up/secret has no .. in it and yet ends
    // outside; only following the link shows that.
    fs::create_directory_symlink(base_, root_ / "up");
    fs::create_symlink(base_ / "secret.txt", root_ / "leak.txt");
    fs::create_symlink(root_ / "inside.txt", root_ / "alias.txt");

    // The s suffix keeps the zero byte within the last name; a plain literal would be cut to "bad"
    // and would not test it.
    const std::string refused[] = {
        "",          "/etc/passwd", "../secret", "Skin/../../secret",
        "..",        "up/secret",   "leak",      (base_ / "secret").string(),
        "bad\0name"s};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_EQ(Resources::Resolve(name, {".txt"}), std::nullopt);
        // One error comes from LoadText and one from Resolve.
        EXPECT_EQ(TakeErrors().size(), 2u);
    }
    EXPECT_TRUE(Resources::LoadFolder("up").empty());
    EXPECT_EQ(TakeErrors().size(), 1u);
    // A link that stays inside the folder is an ordinary asset.
    EXPECT_EQ(Resources::LoadText("alias"), "fine");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ResourcesTest, LoadFolderGivesEveryRecordInFileNameOrder) {
    Asset("Hat/b_pair.json", R"([{"id":2},{"id":3},7])");
    Asset("Hat/a_single.json", R"({"id":1})");
    Asset("Hat/c_broken.json", R"({"id":)");
    Asset("Hat/d_number.json", "42");
    Asset("Hat/e_last.json", R"({"id":4})");
    Asset("Hat/readme.txt", "not a record");
    Asset("Hat/.e_last.json.swp", "editor junk");
    Asset("Hat/.hidden.json", R"({"id":99})");
    fs::create_symlink(base_ / "secret.txt", root_ / "Hat/f_leak.json");

    std::vector<engine::JsonRecord> records = Resources::LoadFolder("Hat");
    std::vector<int> ids;
    std::vector<std::string> names;
    for (const auto& record : records) {
        ids.push_back(record.value["id"]);
        names.push_back(record.name);
        EXPECT_EQ(record.file, root_ / "Hat" / (record.name + ".json"));
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    // b_pair appears twice because each object in its list becomes a record of its own, while the
    // 7 beside them is dropped. The two dot files add neither a record nor an error.
    EXPECT_EQ(names, (std::vector<std::string>{"a_single", "b_pair", "b_pair", "e_last"}));
    // The stray list item, the broken file, the bare number and the link out: one error each.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("f_leak.json: it leads outside") != e.npos;
                            }),
              1);

    EXPECT_TRUE(Resources::LoadFolder("NoSuchFolder").empty());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ResourcesTest, TemplatesComeFromCodeOrFromFilesAndAreLoadedOnce) {
    auto popup = engine::MakeTemplate("RewardPopup", [](engine::GameObject&) {});
    Resources::RegisterTemplate("test/RewardPopup", popup);
    // Counts the loader's runs: Map1 makes it 1, Bad makes it 2, since the count rises before the
    // throw, and Map1 after the new SetRoot makes it 3. Map9 has no file and ../Mapnew/Map1 is
    // refused, so neither gets that far.
    int loads = 0;
    Resources::RegisterTemplateLoader(
        ".testmap", [&](const fs::path& file, const std::string& name) -> engine::TemplatePtr {
            ++loads;
            if (file.stem() == "Bad") throw std::runtime_error("no layers");
            EXPECT_EQ(file, root_ / (name + ".testmap"));
            return engine::MakeTemplate(name, [](engine::GameObject&) {});
        });
    Asset("Mapnew/Map1.testmap", "{}");
    Asset("Mapnew/Bad.testmap", "{}");

    EXPECT_EQ(Resources::LoadTemplate("test/RewardPopup"), popup);
    engine::TemplatePtr map = Resources::LoadTemplate("Mapnew/Map1");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "Mapnew/Map1");
    EXPECT_EQ(Resources::LoadTemplate("Mapnew/Map1"), map);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(TakeErrors().empty());

    EXPECT_EQ(Resources::LoadTemplate("Mapnew/Bad"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Mapnew/Map9"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("../Mapnew/Map1"), nullptr);
    EXPECT_EQ(TakeErrors().size(), 3u);

    // Another asset folder has other files; code-made templates stay.
    Resources::SetRoot(root_);
    // Setting the root drops templates loaded from files even when the folder is the same, so Map1
    // is built anew.
    EXPECT_NE(Resources::LoadTemplate("Mapnew/Map1"), map);
    EXPECT_EQ(loads, 3);
    // Registering null takes the name out again, so the next lookup finds nothing.
    Resources::RegisterTemplate("test/RewardPopup", nullptr);
    EXPECT_EQ(Resources::LoadTemplate("test/RewardPopup"), nullptr);
    TakeErrors();
}

}  // namespace
