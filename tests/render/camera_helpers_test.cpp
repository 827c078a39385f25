// The camera helpers: the capture file name, F12 capturing once per press, and the targets
// CameraDepth and ScreenTexture make.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "camera/screen_shot.h"
#include "camera/screen_texture.h"
#include "engine/core/log.h"
#include "engine/io/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "render/render_fixture.h"

namespace {

using namespace engine;
using Utils::LocalTime;
using Utils::ScreenShot;

TEST(ScreenShotName, IsTheLocalTimeRunTogetherWithAFourDigitMillisecond) {
    struct Case {
        LocalTime time;
        const char* name;
    };
    // Month to second take two digits and the millisecond four, so 42 becomes 0042. The year is
    // not padded: 987 gives a name one digit shorter than the others.
    const Case cases[] = {
        {{2024, 3, 5, 7, 8, 9, 42}, "ScreenShot/202403050708090042.png"},
        {{1999, 12, 31, 23, 59, 59, 999}, "ScreenShot/199912312359590999.png"},
        {{2030, 1, 1, 0, 0, 0, 0}, "ScreenShot/203001010000000000.png"},
        {{987, 10, 10, 10, 10, 10, 100}, "ScreenShot/98710101010100100.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenShot::FileName(c.time), c.name);
}

// PNG width and height from the IHDR chunk.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file that is absent, shorter than 24 bytes or without the letters PNG after its first byte
    // gives 0 by 0, which no expected size matches.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG integers are big-endian. The 8-byte signature and the chunk's 8 bytes of length and type
    // come first, so the width is at 16 and the height at 20; 540 is read as 2 * 256 + 28.
    const auto be = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {be(16), be(20)};
}

class ScreenShotKey : public render_testing::RenderTest {
protected:
    // The capture name is a relative path, so the process moves into the temporary folder and
    // captures land where Captures looks.
    void SetUp() override {
        RenderTest::SetUp();
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        AddImage("red", {0, 0, 1080, 1920}, render_testing::kRed);
        shot = eng->CreateObject("Shot")->AddComponent<ScreenShot>();
        // The clock reads the fixture's now when called, so a test sets the time of a capture by
        // changing that member.
        shot->SetClock([this] { return now; });
    }
    // Moves back before dir is destroyed with the fixture, so later tests do not run inside this
    // test's folder.
    void TearDown() override { std::filesystem::current_path(m_previous); }
    // An absent folder gives an empty list, where iterating it would throw. The result is sorted
    // because directory order is unspecified.
    std::vector<std::filesystem::path> Captures() const {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::is_directory(dir.Path() / "ScreenShot"))
            for (auto& entry : std::filesystem::directory_iterator(dir.Path() / "ScreenShot"))
                out.push_back(entry.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->TickMicros(16667);
    }

    testing_support::TempDir dir{"meowsum-shot"};
    ScreenShot* shot = nullptr;
    LocalTime now{2024, 3, 5, 7, 8, 9, 42};

private:
    std::filesystem::path m_previous;
};

TEST_F(ScreenShotKey, HoldingF12CapturesOnceAtTheScreenSize) {
    Frames(3);
    // Frames without a press write nothing and do not even make the folder.
    EXPECT_TRUE(Captures().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ScreenShot"));

    eng->PressKey("F12");  // a held key arrives once: the window drops repeats
    Frames(1);
    now.millisecond = 43;  // a capture on any later frame would get another name
    Frames(20);
    const auto files = Captures();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "202403050708090042.png");
    // The picture has the screen's 540 x 960 pixels, not the canvas's 1080 x 1920 units.
    EXPECT_EQ(PngSize(files[0]), std::make_pair(540, 960));

    // The clock now says 43 ms, so this capture gets a name of its own and adds a file instead of
    // replacing the first.
    eng->PressKey("F12");
    Frames(2);
    EXPECT_EQ(Captures().size(), 2u);
}

TEST_F(ScreenShotKey, AFolderThatCannotBeMadeEndsThatCaptureOnly) {
    // A regular file takes the folder's name, so the directory cannot be created until it is
    // removed below.
    std::ofstream(dir.Path() / "ScreenShot") << "in the way";
    LogCapture log;
    eng->PressKey("F12");
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScreenShot"));
    std::filesystem::remove(dir.Path() / "ScreenShot");
    eng->PressKey("F12");
    Frames(1);
    // The same component captures again once the way is free, so the failed press did not disable
    // it.
    EXPECT_EQ(Captures().size(), 1u);
}

class CameraHelpers : public render_testing::RenderTest {
protected:
    // The zero tick starts the loaded components, which is when they link up or fail.
    void Load(const char* json) {
        LoadScene(*eng, nlohmann::json::parse(json), "test scene");
        eng->TickMicros(0);
    }
};

TEST_F(CameraHelpers, CameraDepthAsksForDepthAndMakesItsTargetsOnce) {
    Load(R"({"objects":[{"name":"Cam","components":[{"type":"Camera"},{"type":"CameraDepth"}]}]})");
    Object* cam = eng->Find("/Cam");
    auto* camera = cam->GetComponent<Camera>();
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::Depth);
    // The start sets only the depth mode; the camera has no targets until CreateBuffer is invoked.
    EXPECT_EQ(camera->ColorTarget(), nullptr);

    ASSERT_TRUE(InvokeHandler(*cam, "CreateBuffer"));
    const auto color = camera->ColorTarget(), depth = camera->DepthTarget();
    ASSERT_TRUE(color && depth);
    EXPECT_EQ(color->Format(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(depth->Format(), RenderTextureFormat::Depth);
    for (const auto& t : {color, depth}) {
        EXPECT_EQ(t->Width(), 540);
        EXPECT_EQ(t->Height(), 960);
        EXPECT_EQ(t->DepthBits(), 32);
    }

    // The screen grows and the camera is pointed elsewhere; a second call makes nothing new.
    eng->SetScreenSize(1080, 1920);
    camera->SetTargetTexture(nullptr);
    ASSERT_TRUE(InvokeHandler(*cam, "CreateBuffer"));
    // The same pointers come back, so the second call attaches the kept pair again. They keep
    // their first size, 540 wide, though the screen is now 1080.
    EXPECT_EQ(camera->ColorTarget(), color);
    EXPECT_EQ(camera->DepthTarget(), depth);
    EXPECT_EQ(color->Width(), 540);
}

TEST_F(CameraHelpers, ScreenTextureShowsItsCameraThroughTheRawImage) {
    Load(R"({"objects":[
        {"name":"Cam","components":[{"type":"Camera"}]},
        {"name":"Shown","components":[{"type":"RawImage"},{"type":"ScreenTexture","targetCamera":"/Cam"}]}]})");
    auto* camera = eng->Find("/Cam")->GetComponent<Camera>();
    auto* raw = eng->Find("/Shown")->GetComponent<RawImage>();
    ASSERT_TRUE(camera->TargetTexture());
    // The camera draws into the very texture the RawImage shows; equal pointers are the whole link
    // between them.
    EXPECT_EQ(raw->texture, camera->TargetTexture());
    EXPECT_EQ(camera->ColorTarget(), camera->TargetTexture());
    EXPECT_EQ(raw->texture->Format(), RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(raw->texture->DepthBits(), 24);
    EXPECT_EQ(raw->texture->Width(), 540);
    EXPECT_EQ(raw->texture->Height(), 960);
    EXPECT_FALSE(eng->TakeFailure());
}

TEST_F(CameraHelpers, MissingPartsFailTheStartAndAreLogged) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Each scene lacks one thing: the Camera beside CameraDepth, the targetCamera path, or the
    // RawImage beside ScreenTexture.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"CameraDepth"}]}]})", "no Camera"},
        {R"({"objects":[{"name":"A","components":[{"type":"RawImage"},{"type":"ScreenTexture"}]}]})",
         "targetCamera is not set"},
        {R"({"objects":[{"name":"Cam","components":[{"type":"Camera"}]},
                        {"name":"A","components":[{"type":"ScreenTexture","targetCamera":"/Cam"}]}]})",
         "no RawImage"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so an error logged by an earlier scene cannot satisfy the check
        // below.
        LogCapture log;
        Load(c.scene);
        // The failed start does not escape from the load as an exception; the engine holds it
        // until it is taken here.
        const auto failure = eng->TakeFailure();
        ASSERT_TRUE(failure) << c.message;
        EXPECT_NE(failure->find(c.message), std::string::npos) << *failure;
        EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
        eng->TickMicros(16667);  // and the frame loop goes on
    }
}

}  // namespace
