/*
 * Checks sprites from file to pixels, and the text measuring and caching of Fonts. The SpriteFiles
 * tests write assets into a temporary folder, load them through the static Sprites functions and
 * look at the sprite, its raster and the logged errors. Sprites keeps its cache between calls, so
 * the fixture clears it before and after each test, and a test clears it again where a file must
 * be read afresh. The remaining tests need no files: they compare sprites kept as runs with plain
 * images, and exercise Fonts, whose cache limit is likewise shared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A throw-away asset folder holding the files a test writes.
class SpriteFiles : public ::testing::Test {
protected:
    // The asset root is static as well, so each test points it at its own folder before loading
    // anything.
    SpriteFiles() {
        fs::create_directories(root / "Flag");
        Resources::SetRoot(root);
        Sprites::ClearCache();
    }
    ~SpriteFiles() override { Sprites::ClearCache(); }
    void Write(const std::string& name, const std::string& text) { dir.Write(name, text); }

    velkarn::test::TempDir dir{"velkarn-sprites"};
    // Initialised from dir, so it must stay declared after it; the errors reference depends on log
    // in the same way.
    fs::path root = dir.path();
    LogCapture log;
    std::vector<std::string>& errors = log.errors;
};

// At 10 pixels per unit, 30 by 20 pixels make 3 by 2 units. The three stripes are 10 pixels wide
// each, and a half-transparent green square covers the upper-left 4 by 4 pixels.
constexpr const char* kFrance = R"({"width":30,"height":20,"pixelsPerUnit":10,"pivot":[0.5,0],
  "shapes":[{"type":"stripes","x":0,"y":0,"w":30,"h":20,"colors":["#0055A4","#FFFFFF","#EF4135"],
             "direction":"vertical"},
            {"type":"rect","x":0,"y":0,"w":4,"h":4,"fill":"#00ff0080"}]})";

TEST_F(SpriteFiles, ShapeSpriteLoadsHeadlessAndRastersWithTheFileAxes) {
    Write("Flag/flag_france.json", kFrance);
    SpritePtr s = Sprites::Load("Flag/flag_france");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "flag_france");
    EXPECT_EQ(s->width, 30);
    EXPECT_EQ(s->height, 20);
    EXPECT_EQ(s->WorldSize(), (Vec2{3, 2}));
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0}));
    const Image& img = s->Raster();
    ASSERT_EQ(img.width(), 30);
    EXPECT_GT(img.ColorAt(5, 10).b, 0.6f);   // blue band on the left
    EXPECT_GT(img.ColorAt(25, 10).r, 0.9f);  // red band on the right
    // The file's (0, 0) is its upper-left: the green square sits in the first image rows.
    Color corner = img.ColorAt(1, 1);
    // Green at alpha 0x80 over the blue band, whose own green is 0x55 / 255 = 0.33, gives about
    // 0.67. Row 18 shows the bare band and stays at 0.33, so an upside-down raster would fail both
    // checks.
    EXPECT_GT(corner.g, 0.6f);
    EXPECT_LT(img.ColorAt(1, 18).g, 0.5f);
    // Compares pointers: the second load has to return the same sprite, not an equal one.
    EXPECT_EQ(Sprites::Load("Flag/flag_france"), s);  // cached
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteFiles, BrokenFilesLogOneErrorNamingTheFileAndGiveNone) {
    struct Case {
        const char* file;
        const char* text;
        const char* why;
    };
    // Each why is a fragment the message must contain, usually the field or value at fault. 1e400
    // is well-formed JSON text but too large for a double, hence the overflow message.
    const Case cases[] = {
        {"bad_json", "{\"width\": 3,", "not valid JSON"},
        {"no_size", R"({"height":4,"shapes":[]})", "width"},
        {"bad_shape", R"({"width":4,"height":4,"shapes":[{"type":"star"}]})", "star"},
        {"huge_number", R"({"width":4,"height":4,"shapes":[{"type":"circle","x":1e400}]})",
         "shapes[0].x is not valid JSON (number overflow"},
        {"misspelt_field",
         R"({"width":4,"height":4,"shapes":[{"type":"circle","x":1,"y":1,"r":1,"fil":"#fff"}]})",
         "shapes[0].fil is not a known field"},
        {"bad_colour",
         R"({"width":4,"height":4,"shapes":[{"type":"circle","x":1,"y":1,"r":1,"fill":"red"}]})",
         "colour"},
        {"odd_points", R"({"width":4,"height":4,"shapes":[{"type":"polygon","points":[0,0,1]}]})",
         "points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        errors.clear();
        Write(std::string("Flag/") + c.file + ".json", c.text);
        EXPECT_FALSE(Sprites::Load(std::string("Flag/") + c.file));
        // The failure has to be remembered too, or a sprite asked for again and again would fill
        // the log.
        EXPECT_FALSE(Sprites::Load(std::string("Flag/") + c.file));  // no second error
        // An assertion that ends the test, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string(c.file) + ".json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
    errors.clear();
    EXPECT_FALSE(Sprites::Load("Flag/missing"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpriteFiles, FolderGivesEverySpriteByNameAndSkipsBrokenOnes) {
    Write("Flag/flag_france.json", kFrance);
    Write("Flag/flag_plain.json", R"({"width":2,"height":2,"shapes":[]})");
    // Valid JSON, but an array rather than an object, so it accounts for the one error expected
    // below. The .txt file adds neither a sprite nor an error.
    Write("Flag/flag_broken.json", "[]");
    Write("Flag/notes.txt", "not a sprite");
    auto sprites = Sprites::LoadFolder("Flag");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name, "flag_france");
    EXPECT_EQ(sprites[1]->name, "flag_plain");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpriteFiles, PngSpriteLoadsWithItsPixels) {
    Image img(4, 2);
    img.at(0, 0) = Image::Pack({1, 0, 0, 1});
    img.at(3, 1) = Image::Pack({0, 0, 1, 0.5f});
    ASSERT_TRUE(img.SavePng(root / "Flag" / "dot.png"));
    SpritePtr s = Sprites::Load("Flag/dot");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 2);
    EXPECT_GT(s->Raster().ColorAt(0, 0).r, 0.99f);
    // A half does not fit exactly in 8 bits (127 / 255 = 0.498, 128 / 255 = 0.502), hence the
    // tolerance. ColorAt gives the colour undimmed by the alpha, so blue stays near 1 here.
    EXPECT_NEAR(s->Raster().ColorAt(3, 1).a, 0.5f, 0.01f);
    EXPECT_NEAR(s->Raster().ColorAt(3, 1).b, 1.0f, 0.02f);
}

// Read ahead on the workers, sprites arrive as if loaded here: the same pictures (made at the
// size asked for), the same errors, written on this thread and only when the sprite is asked
// for; a preload nobody takes is dropped with the folder it was read from.
TEST_F(SpriteFiles, PreloadedSpritesAreTheOnesLoaded) {
    Write("Flag/flag_france.json", kFrance);
    Write("Flag/flag_broken.json", R"({"width":4,"height":4,"shapes":[{"type":"star"}]})");
    Write("Flag/flag_unused.json", kFrance);
    std::vector<std::thread::id> loggedOn;
    // Notes the thread of every message, so one written by a worker would show in the final
    // comparison.
    int token = Log::Subscribe([&](const std::string&, const std::string&, LogType) {
        loggedOn.push_back(std::this_thread::get_id());
    });
    // Twice the file's 30 by 20, so the comparison covers a picture made at another size than the
    // sprite's own.
    const PictureSize drawn{60, 40};
    Sprites::PreloadFolder("Flag", drawn);
    Sprites::Preload("Flag/missing");
    Sprites::PreloadFolder("NoSuchFolder");

    SpritePtr france = Sprites::Load("Flag/flag_france");
    ASSERT_TRUE(france);
    EXPECT_EQ(Sprites::Load("Flag/flag_france"), france);
    // Parsed straight from the text, past both cache and preload, as the picture to compare
    // against.
    const SpritePtr direct = Sprites::Parse("flag_france", kFrance, "test");
    EXPECT_EQ(france->PixelsAt(drawn.width, drawn.height).image->pixels(),
              direct->PixelsAt(drawn.width, drawn.height).image->pixels());
    // The broken file, the missing one and the missing folder have all been preloaded by now, yet
    // nothing may be logged until they are asked for.
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(Sprites::Load("Flag/flag_broken"));
    EXPECT_FALSE(Sprites::Load("Flag/missing"));
    EXPECT_TRUE(Sprites::LoadFolder("NoSuchFolder").empty());
    const std::vector<std::string> ahead = errors;
    // Forgets the remembered failures, so the same three requests now fail without a preload and
    // their messages can be compared with those kept in ahead.
    Sprites::ClearCache();
    errors.clear();
    Sprites::Load("Flag/flag_broken");
    Sprites::Load("Flag/missing");
    Sprites::LoadFolder("NoSuchFolder");
    EXPECT_EQ(ahead, errors);
    EXPECT_EQ(ahead.size(), 3u);
    Log::Unsubscribe(token);
    // Three messages after preloading and three without, all six from the test's own thread.
    EXPECT_EQ(loggedOn, std::vector<std::thread::id>(6, std::this_thread::get_id()));

    Sprites::Preload("Flag/flag_unused");
    Sprites::ClearCache();
    // The file changes after the preload was dropped, so a width of 2 proves it was read again; a
    // leftover preload would give 30.
    Write("Flag/flag_unused.json", R"({"width":2,"height":2,"shapes":[]})");
    ASSERT_TRUE(Sprites::Load("Flag/flag_unused"));
    EXPECT_EQ(Sprites::Load("Flag/flag_unused")->width, 2);
}

// A sky graded row by row under a translucent sun, a cloud and a hill, like the backdrops.
constexpr const char* kSky = R"({"width":400,"height":300,"pixelsPerUnit":1,
  "shapes":[{"type":"gradient","x":0,"y":0,"w":400,"h":300,"from":"#4aa8ff","to":"#c8ecff",
             "direction":"vertical"},
            {"type":"circle","x":300,"y":80,"r":60,"fill":"#fff6b080"},
            {"type":"ellipse","x":120,"y":70,"rx":70,"ry":25,"fill":"#ffffffe0"},
            {"type":"polygon","points":[0,300,0,200,150,170,400,230,400,300],"fill":"#8fd18a"}]})";

// A large drawn sprite is kept as runs of equal pixels, and drawing them (flipped, tinted,
// clipped, over another picture) gives exactly the pixels of its plain raster.
TEST(SpritePixels, ALargeDrawnSpriteIsKeptAsRunsThatDrawItsPixels) {
    const SpritePtr sky = Sprites::Parse("sky", kSky, "test");
    ASSERT_TRUE(sky);
    ASSERT_TRUE(sky->PixelsAt(400, 300).runs);
    // The same pixels wrapped as a plain image, which is kept unpacked and so serves as the
    // reference.
    const auto plain = Sprite::FromImage("plain", sky->Raster(), 1.0f, sky->pivot);
    ASSERT_TRUE(plain->PixelsAt(400, 300).image);

    struct Case {
        float sx, sy;
        Color tint;
    };
    // Covers both signs on each axis, and one case with a tint that scales each channel
    // differently and is see-through.
    const Case cases[] = {{1, -1, Color::White()},
                          {-1, -1, Color::White()},
                          {1, 1, Color::White()},
                          {-1, 1, Color{1.0f, 0.5f, 0.25f, 0.6f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.sx << "," << c.sy);
        Image under(380, 280);
        // A pattern of opaque and translucent blocks, 7 by 5 pixels each, so blending over either
        // kind of pixel is compared.
        for (int y = 0; y < under.height(); ++y) {
            for (int x = 0; x < under.width(); ++x)
                under.at(x, y) = (x / 7 + y / 5) % 2 ? 0xff203040u : 0x80102010u;
        }
        Image packed = under, unpacked = under;
        for (auto [target, sprite] :
             {std::pair{&packed, sky}, std::pair{&unpacked, SpritePtr(plain)}}) {
            CanvasPainter painter(*target, 1.0f);
            painter.SetSpace(Space::Screen);
            // Clips to x from 15 to 345 and y from 10 to 260, inside the 380 by 280 target, so
            // runs can be cut part-way.
            painter.PushClip(Rect{15, 10, 330, 250});
            painter.DrawSprite(*sprite, Affine2{c.sx, 0, 0, c.sy, 170, 130}, c.tint);
        }
        EXPECT_EQ(packed.pixels(), unpacked.pixels());
    }

    // Drawn at another size it is packed too: the shapes drawn afresh at that size.
    const Sprite::Pixels twice = sky->PixelsAt(800, 600);
    ASSERT_TRUE(twice.runs);
    Image drawn(800, 600);
    CanvasPainter painter(drawn, 1.0f);
    painter.SetSpace(Space::Screen);
    // Maps (x, y) to (2x, 600 - 2y): the shapes are held with y up while image rows count down, so
    // y = 300 lands on row 0.
    DrawShapes(painter, sky->shapes(), Affine2{2, 0, 0, -2, 0, 600});
    EXPECT_EQ(twice.runs->Unpack().pixels(), drawn.pixels());

    // Neighbouring pixels all differ, so there are no runs to gain from and Pack must decline.
    Image noise(300, 300);
    for (std::size_t i = 0; i < noise.pixels().size(); ++i)
        noise.pixels()[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u);
    EXPECT_FALSE(RunImage::Pack(noise, 0.25));
}

TEST(Fonts, MeasuresGrowWithTextSizeAndWeight) {
    TextMetrics one = Fonts::Measure("Velkarn", 24, false);
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 20);
    // Asks for 1.8 times rather than 2, since glyph widths need not scale exactly with the size.
    EXPECT_GT(Fonts::Measure("Velkarn", 48, false).width, one.width * 1.8f);
    EXPECT_GT(Fonts::Measure("Velkarn", 24, true).width, one.width);
    TextMetrics two = Fonts::Measure("Velkarn\nArena", 24, false);
    // A second line adds one lineHeight, which need not equal the height of a single line.
    EXPECT_NEAR(two.height, one.height + one.lineHeight, 0.5f);
    auto wrapped = Fonts::Lines("the quick brown fox jumps", 24, false, 120);
    EXPECT_GT(wrapped.size(), 1u);
    // Wrapping must agree with Measure, or a line could stick out of the width it was wrapped to.
    for (const auto& line : wrapped) EXPECT_LE(Fonts::Measure(line, 24, false).width, 120);
    // UTF-8 (a flag name with accents) and broken bytes neither crash nor vanish.
    EXPECT_GT(Fonts::Measure("Côte d’Ivoire", 24, false).width, 50);
    EXPECT_GE(Fonts::Measure("\xff\xfe", 24, false).width, 0);
}

TEST(Fonts, RenderedLinesAreCachedWithinABound) {
    Fonts::SetCacheLimit(4);
    const AlphaMask* first = Fonts::RenderLine("Hello", 20, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(Fonts::RenderLine("Hello", 20, false), first);
    // Ten more lines against a limit of four push older ones out, possibly the first, so its
    // pointer is not used after this loop.
    for (int i = 0; i < 10; ++i) Fonts::RenderLine("line " + std::to_string(i), 20, false);
    EXPECT_EQ(Fonts::cachedLines(), 4u);
    EXPECT_EQ(Fonts::RenderLine("", 20, false), nullptr);
    // The limit is shared by the whole process; left at four, it would carry over into tests that
    // run later.
    Fonts::SetCacheLimit(512);
}

}  // namespace
}  // namespace engine
