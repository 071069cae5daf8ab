// Textures to and from real files in the data folder, through the preference
// store, and back from a render texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "foundation/files/TextureUtils.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::Color32;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Texture2D;
using Tolvane::TextureFormat;
using Tolvane::TextureUtils;

namespace {

// Makes blocks of 4 by 4 pixels by integer division. The block at the origin gets b, since 0 + 0
// is even; at x = 4, y = 0 the sum is 1 and the pixel gets a.
std::unique_ptr<Texture2D> Checker(int w, int h, Color32 a, Color32 b) {
    auto t = std::make_unique<Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, ((x / 4 + y / 4) % 2) ? a : b);
    }
    return t;
}

// Returns at most n bytes. The buffer is cut to the number really read, so a missing or short file
// gives a shorter vector and cannot match a signature through leftover zeros.
std::vector<unsigned char> Head(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(n);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Looks at the leading signature bytes and not at the extension, so the tests learn which encoder
// really wrote the file.
bool IsPng(const fs::path& f) { return Head(f, 4) == std::vector<unsigned char>{0x89, 'P', 'N', 'G'}; }
bool IsJpg(const fs::path& f) { return Head(f, 2) == std::vector<unsigned char>{0xFF, 0xD8}; }

class TextureUtilsTest : public engine::testing::EngineFixture {};

TEST_F(TextureUtilsTest, PngRoundTripIsExactAndJpgIsClose) {
    // One of the colours has an alpha of 128, so the exact comparison of pixels also shows that
    // partial transparency survives the PNG round trip.
    auto tex = Checker(16, 8, Color32(255, 0, 0, 255), Color32(0, 0, 255, 128));
    // The test does not create the shots folder, so saving has to do it. The name is relative to
    // the data folder.
    ASSERT_TRUE(TextureUtils::SaveToPersistentDataPath(*tex, "shots/exact.png"));
    auto back = TextureUtils::LoadFromPersistentDataPath("shots/exact.png");
    ASSERT_NE(back, nullptr) << Errors();
    EXPECT_EQ(back->width(), 16);
    EXPECT_EQ(back->height(), 8);
    EXPECT_EQ(back->GetPixels32(), tex->GetPixels32());

    auto solid = std::make_unique<Texture2D>(16, 16);
    // 16 times 16 pixels make the 256 entries. A single colour suits the lossy format, as there
    // are no edges to blur; each channel may still be off by up to 6.
    solid->SetPixels32(std::vector<Color32>(256, Color32(200, 100, 50, 255)));
    ASSERT_TRUE(TextureUtils::Save(*solid, (dataDir() / "photo.JPEG").string()));
    // The extension is recognised regardless of case and in its long spelling, while an extension
    // that is not a JPG one, such as bmp below, falls back to PNG content.
    EXPECT_TRUE(IsJpg(dataDir() / "photo.JPEG"));
    auto jpg = TextureUtils::LoadTexture((dataDir() / "photo.JPEG").string());
    ASSERT_NE(jpg, nullptr);
    Color32 p = jpg->GetPixel32(8, 8);
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 100, 6);
    EXPECT_NEAR(p.b, 50, 6);
    ASSERT_TRUE(TextureUtils::Save(*solid, (dataDir() / "photo.bmp").string()));
    EXPECT_TRUE(IsPng(dataDir() / "photo.bmp"));
}

TEST_F(TextureUtilsTest, BytesThatDoNotDecodeAreAFailureNotATinyTexture) {
    ExpectErrorLog("TextureUtils:Load");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load begins.
    std::ofstream(dataDir() / "broken.png") << "this is not an image";
    log().Clear();
    EXPECT_EQ(TextureUtils::LoadFromPersistentDataPath("broken.png"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "holds no PNG or JPG image"));
    // Raw bytes and sprites fail in the same way as files: the caller gets null and has to check
    // for it.
    EXPECT_EQ(TextureUtils::LoadTextureFromBytes({1, 2, 3}), nullptr);
    EXPECT_EQ(TextureUtils::LoadSprite((dataDir() / "broken.png").string()), nullptr);
    // A missing file is null without a log.
    log().Clear();
    EXPECT_EQ(TextureUtils::LoadFromPersistentDataPath("missing.png"), nullptr);
    EXPECT_TRUE(log().entries().empty());
}

TEST_F(TextureUtilsTest, EmptyNamesAndKeysAreLoggedWithTheirCaller) {
    // Several prefixes differ from the method called: loading through a preference key logs under
    // FileUtils, and SaveToPersistentDataPath logs as SaveInPersistentDataPath. The texts are
    // compared literally, so a changed prefix must be changed here as well.
    ExpectErrorLog("FileUtils:LoadPlayerPrefsImage - key cannot be empty");
    ExpectErrorLog("FileUtils:LoadPlayerPrefsImage - key not found");
    ExpectErrorLog("FileUtils:LoadPlayerPrefsImageFromBytes - key not found");
    ExpectErrorLog("TextureUtils:GetPlayerPrefsTexturePath - key not found");
    ExpectErrorLog("TextureUtils:Save - filePath cannot be empty");
    ExpectErrorLog("TextureUtils:SaveAsPlayerPrefs - filename cannot be empty");
    ExpectErrorLog("TextureUtils:SaveInPersistentDataPath - filename cannot be empty");
    Texture2D tex(2, 2);
    // Pairs a call with the message it must log. The lambdas capture tex by reference, which is
    // fine because it is declared before them and outlives the table.
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { TextureUtils::Save(tex, ""); }, "TextureUtils:Save - filePath cannot be empty"},
        {[&] { TextureUtils::SaveToPersistentDataPath(tex, ""); },
         "TextureUtils:SaveInPersistentDataPath - filename cannot be empty"},
        {[&] { TextureUtils::SaveAsPlayerPrefs(tex, "", "K"); },
         "TextureUtils:SaveAsPlayerPrefs - filename cannot be empty"},
        {[&] { TextureUtils::GetPlayerPrefsTexturePath("absent"); },
         "TextureUtils:GetPlayerPrefsTexturePath - key not found"},
        {[&] { TextureUtils::LoadTextureFromPlayerPrefs(""); }, "FileUtils:LoadPlayerPrefsImage - key cannot be empty"},
        {[&] { TextureUtils::LoadTexturesFromPlayerPrefs("absent"); },
         "FileUtils:LoadPlayerPrefsImage - key not found"},
        {[&] { TextureUtils::LoadPlayerPrefsImageFromBytes("absent", TextureFormat::RGBA32, 1, 1); },
         "FileUtils:LoadPlayerPrefsImageFromBytes - key not found"},
    };
    for (const Case& c : cases) {
        log().Clear();
        c.call();
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.message)) << c.message;
    }
}

TEST_F(TextureUtilsTest, StoredOrPassedNamesCannotLeaveTheDataFolder) {
    ExpectErrorLog("FileUtils:LoadPersistentDataImage - filename must stay inside the data");
    ExpectErrorLog("TextureUtils:GetPlayerPrefsTexturePath - filename must stay inside the");
    ExpectErrorLog("TextureUtils:SaveAsPlayerPrefs - filename must stay inside the data fo");
    ExpectErrorLog("TextureUtils:SaveInPersistentDataPath - filename must stay inside the");
    Texture2D tex(2, 2);
    // A sibling of the data folder, reached below both by a relative name with two dots and by its
    // absolute path.
    fs::path outside = dataDir().parent_path() / "escaped.png";
    log().Clear();
    EXPECT_FALSE(TextureUtils::SaveAsPlayerPrefs(tex, "../escaped.png", "Shot"));
    // A refused name must not reach the store either, or the key would refer to an image that was
    // never written.
    EXPECT_FALSE(PlayerPrefs::HasKey("Shot"));
    EXPECT_FALSE(TextureUtils::SaveToPersistentDataPath(tex, outside.string()));
    EXPECT_FALSE(fs::exists(outside));
    // One error for each of the two refused saves; the log was cleared just before them.
    EXPECT_EQ(log().Count(LogLevel::Error), 2);

    // A name planted in the store is refused when it is read back.
    ASSERT_TRUE(TextureUtils::Save(tex, outside.string()));
    // The line above has put a real image at the outside path, since Save takes a full path and is
    // not confined to the data folder. The null result below therefore comes from refusing the
    // name and not from a missing file.
    PlayerPrefs::SetString("Planted", "../escaped.png");
    EXPECT_EQ(TextureUtils::LoadTextureFromPlayerPrefs("Planted"), nullptr);
    EXPECT_EQ(TextureUtils::GetPlayerPrefsTexturePath("Planted"), "");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "must stay inside the data folder: ../escaped.png"));
}

TEST_F(TextureUtilsTest, TextureListsAreNumberedFilesUnderOneKey) {
    // Keeps the textures alive, while list only borrows their pointers. The widths 1, 2 and 3
    // serve as marks that show the order after loading.
    std::vector<std::unique_ptr<Texture2D>> owned;
    std::vector<const Texture2D*> list;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<Texture2D>(i + 1, 1));
        list.push_back(owned.back().get());
    }
    // A three-digit number starting at 000 goes before the extension, or at the end if there is
    // none. The dot in dir.v2 belongs to a folder and is no extension, so that name ends in
    // frame000.
    struct Case {
        const char* fileName;
        std::vector<std::string> files;
    } cases[] = {
        {"shot.png", {"shot000.png", "shot001.png", "shot002.png"}},
        {"plain", {"plain000", "plain001", "plain002"}}, // no extension: still numbered files
        {"dir.v2/frame", {"dir.v2/frame000", "dir.v2/frame001", "dir.v2/frame002"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TextureUtils::SaveAsPlayerPrefs(list, c.fileName, "K")) << c.fileName;
        for (const std::string& f : c.files) EXPECT_TRUE(fs::exists(dataDir() / f)) << f;
        // The key holds the relative names joined by line breaks, with none after the last, and
        // loading splits them again in the same order.
        EXPECT_EQ(PlayerPrefs::GetString("K"), c.files[0] + "\n" + c.files[1] + "\n" + c.files[2]);
        auto loaded = TextureUtils::LoadTexturesFromPlayerPrefs("K");
        ASSERT_EQ(loaded.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(loaded[i], nullptr) << c.fileName << " " << i;
            EXPECT_EQ(loaded[i]->width(), i + 1);
        }
    }
    fs::remove(dataDir() / "shot001.png");
    // The last case left the dir.v2 names under this key, so the shot names are put back by hand,
    // including the one just deleted.
    PlayerPrefs::SetString("K", "shot000.png\nshot001.png\nshot002.png");
    auto gap = TextureUtils::LoadTexturesFromPlayerPrefs("K");
    ASSERT_EQ(gap.size(), 3u);
    // A missing file leaves a null in its slot instead of shortening the list, so later entries
    // keep their index and callers must check each pointer.
    EXPECT_EQ(gap[1], nullptr);
    EXPECT_NE(gap[2], nullptr);
}

TEST_F(TextureUtilsTest, RawBytesRoundTripAndWrongSizesAreRefused) {
    ExpectErrorLog("FileUtils:LoadImageFromBytes -");
    auto tex = Checker(4, 2, Color32(1, 2, 3, 4), Color32(5, 6, 7, 8));
    ASSERT_TRUE(TextureUtils::SaveAsBytesToPlayerPrefs(*tex, "raw.bin", "Raw"));
    // The file holds pixels only: 4 times 2 pixels of four bytes are 32 bytes, with no header.
    // That is why format and size must be passed again when loading.
    EXPECT_EQ(fs::file_size(dataDir() / "raw.bin"), 4u * 2u * 4u);
    auto back = TextureUtils::LoadPlayerPrefsImageFromBytes("Raw", TextureFormat::RGBA32, 4, 2);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPixels32(), tex->GetPixels32());
    log().Clear();
    // 4 by 4 pixels would need 64 bytes and only 32 are stored, so the load is refused instead of
    // filling part of a texture.
    EXPECT_EQ(TextureUtils::LoadPlayerPrefsImageFromBytes("Raw", TextureFormat::RGBA32, 4, 4), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "does not hold 4 x 4 pixels"));
    // Here the file is too long, not too short: 24 bytes would be needed. The size must match
    // exactly.
    auto asRgb = TextureUtils::LoadPersistentDataImageFromBytes("raw.bin", TextureFormat::RGB24, 4, 2);
    EXPECT_EQ(asRgb, nullptr); // 32 bytes are not 8 pixels of three bytes
}

TEST_F(TextureUtilsTest, AWriteThatCannotHappenIsAFailureAndLeavesTheOldFile) {
    ExpectErrorLog("FileUtils:SaveImageAsBytes - could not write");
    ExpectErrorLog("TextureUtils:LoadImage - could not read");
    ExpectErrorLog("TextureUtils:Save - could not write");
    Texture2D tex(2, 2);
    // A plain file with this name makes it impossible to create a folder called blocker, so the
    // save below fails on its path whatever the image holds.
    std::ofstream(dataDir() / "blocker") << "a file where a folder should be";
    log().Clear();
    EXPECT_FALSE(TextureUtils::SaveToPersistentDataPath(tex, "blocker/a.png"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "TextureUtils:Save - could not write"));
    // Now a folder occupies the name of the target file. Saving must report failure and leave the
    // folder in place, and loading from it returns null as well.
    fs::create_directories(dataDir() / "taken.png");
    EXPECT_FALSE(TextureUtils::SaveAsBytesToPersistentDataPath(tex, "taken.png"));
    EXPECT_TRUE(fs::is_directory(dataDir() / "taken.png"));
    EXPECT_EQ(TextureUtils::LoadFromPersistentDataPath("taken.png"), nullptr);
}

// A separate fixture, because this test needs the camera that RenderFixture provides.
class RenderTextureReadBackTest : public rendertest::RenderFixture {};

TEST_F(RenderTextureReadBackTest, ReadingBackRestoresThePreviousTarget) {
    engine::RenderTexture target(8, 4);
    engine::RenderTexture previous(2, 2);
    camera->targetTexture = &target;
    camera->backgroundColor = engine::Color(0, 1, 0, 0.5f);
    // Runs a frame so that the camera draws its background into target before it is read back.
    Step();
    // Reading back may switch the active target for a while. Making an unrelated one active first
    // lets the test tell a true restore from a reset to null or to target.
    engine::RenderTexture::SetActive(&previous);
    auto opaque = TextureUtils::ToTexture2D(target);
    EXPECT_EQ(engine::RenderTexture::active(), &previous);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->width(), 8);
    EXPECT_EQ(opaque->height(), 4);
    EXPECT_EQ(opaque->GetPixel32(3, 2).g, 255);
    // The background has an alpha of 0.5, yet the default conversion gives 255: without the second
    // argument the result is opaque.
    EXPECT_EQ(opaque->GetPixel32(3, 2).a, 255);
    // Repeats the check with no active target, so that null too is restored and target is not left
    // active.
    engine::RenderTexture::SetActive(nullptr);
    auto clear = TextureUtils::ToTexture2D(target, true);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    EXPECT_EQ(clear->GetPixel32(3, 2).g, 255);
}

} // namespace
