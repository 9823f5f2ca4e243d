#include "Platform/Device/CaptureDevice.h"
#include "Platform/Device/DeviceFacts.h"
#include "PlatformDependent/iPhonePlayer/Tests/TheoraTestSupport.h"
#include "PlatformDependent/iPhonePlayer/VideoTexture.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
class CameraEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InitializeClassesWithoutEngine(
            []
            {
                RegisterTextureClasses();
                RegisterClass_WebCamTexture();
            });
    }
};
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new CameraEnvironment), true);

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(m_Device.get());
        UseCameras({"Back Camera|back|low,medium,640x480|pattern", "Back Camera|front|low,medium|pattern",
                    "Back Camera|front|1280x720|pattern"});
    }
    void TearDown() override
    {
        for (WebCamTexture* t : m_Textures)
            DestroySingleObject(t);
        m_Textures.clear();
        SetGfxDevice(nullptr);
        m_Device.reset();
        ResetCaptureDevices();
        SetDeviceFacts(DeviceFacts());
    }
    void UseCameras(const std::vector<std::string>& lines, const char* version = "5.1")
    {
        DeviceFacts facts;
        facts.systemVersion = version;
        std::string text;
        for (const std::string& line : lines)
            text += "camera = " + line + "\n";
        ASSERT_TRUE(ParseDeviceFacts(text, facts, "cameras"));
        SetDeviceFacts(facts);
    }
    WebCamTexture* MakeTexture()
    {
        WebCamTexture* t = VANTLE_NEW(WebCamTexture, kMemTexture)(kMemTexture, kCreateObjectDefault);
        Object::AllocateAndAssignInstanceID(t);
        m_Textures.push_back(t);
        return t;
    }
    // Runs the per-frame update of video textures until the condition holds (false after 10 s).
    bool UpdateUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            BaseVideoTexture::UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<RecordingGfxDevice> m_Device;
    std::vector<WebCamTexture*> m_Textures;
    ScopedLogCapture m_Log;
};
} // namespace

TEST_F(CameraTest, TheDeviceListNumbersDuplicateNames)
{
    std::vector<WebCamDevice> devices;
    GetWebCamDevices(devices);
    ASSERT_EQ(3u, devices.size());
    EXPECT_EQ("Back Camera", devices[0].name);
    EXPECT_EQ("Back Camera 1", devices[1].name);
    EXPECT_EQ("Back Camera 2", devices[2].name);
    EXPECT_EQ(0, devices[0].flags);
    EXPECT_EQ(1, devices[1].flags);
    EXPECT_EQ(1, WebCamTexture::FindDevice("Back Camera 1"));
    EXPECT_EQ(0, WebCamTexture::FindDevice(""));

    UseCameras({}, "3.1.3");
    GetWebCamDevices(devices);
    EXPECT_TRUE(devices.empty());
    EXPECT_TRUE(m_Log.Contains(
        "Video Capture is not available on this device. Make sure you are running iOS 4.0 or newer"));
    UseCameras({});
    EXPECT_EQ(-1, WebCamTexture::FindDevice(""));
    EXPECT_TRUE(m_Log.Contains("No available webcams are found."));
}

TEST_F(CameraTest, ThePresetIsTheAcceptedOneNearestTheRequestedWidth)
{
    struct Case
    {
        const char* device;
        int width;
        const char* preset;
    } cases[] = {
        {"Back Camera", 600, "AVCaptureSessionPreset640x480"},
        {"Back Camera", 0, "AVCaptureSessionPresetLow"},
        {"Back Camera", 470, "AVCaptureSessionPresetMedium"},
        // Not accepted by the camera: the nearest one it takes.
        {"Back Camera 1", 600, "AVCaptureSessionPresetMedium"},
        {"Back Camera 2", 0, "AVCaptureSessionPreset1280x720"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.device << " " << c.width);
        WebCamTexture* t = MakeTexture();
        t->SetDevice(c.device);
        t->SetRequestedWidth(c.width);
        t->SetRequestedHeight(1);
        t->Play();
        ASSERT_NE(nullptr, t->GetController());
        ASSERT_NE(nullptr, t->GetController()->GetCaptureSession());
        EXPECT_STREQ(c.preset, t->GetController()->GetCaptureSession()->GetSessionPreset());
        t->Stop();
    }
}

TEST_F(CameraTest, FramesReachTheTextureFromTheSecondOn)
{
    WebCamTexture* t = MakeTexture();
    t->SetRequestedWidth(0);
    t->SetRequestedFPS(60);
    t->Play();
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_DOUBLE_EQ(1.0 / 60.0, t->GetController()->GetOutput()->GetMinFrameDuration());
    // The first frame sizes the buffer (each pixel the word 255); the next ones are copied into it.
    ASSERT_TRUE(UpdateUntil([&] { return t->GetFrameBuffer() != nullptr; }));
    EXPECT_EQ(192, t->GetDataWidth());
    EXPECT_EQ(144, t->GetDataHeight());
    EXPECT_EQ(kFmtBGRA32, t->GetVideoFormat());
    EXPECT_EQ(256u * 256u * 4u, t->GetMemoryFootprint());
    // A plain 2D texture without mip maps, its GL size the frame's (not the padded device texture's).
    EXPECT_EQ(kTexDim2D, t->GetDimension());
    EXPECT_FALSE(t->HasMipMaps());
    EXPECT_EQ(192, t->GetGLWidth());
    EXPECT_EQ(144, t->GetGLHeight());
    ASSERT_TRUE(UpdateUntil([&] { return t->GetFrameBuffer()[0] != 255u; }));
    // The pattern's bars are opaque BGRA colours.
    const uint8_t* first = reinterpret_cast<const uint8_t*>(t->GetFrameBuffer());
    EXPECT_EQ(255, first[3]);
    EXPECT_GT(m_Device->CountCalls("UploadTextureSubData2D") + m_Device->CountCalls("UploadTexture2D"), 0);
    t->Stop();
    EXPECT_EQ(nullptr, t->GetFrameBuffer());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->IsCaptureInitialised());
}

TEST_F(CameraTest, AnUnknownNameReportsPlayingWithoutFrames)
{
    WebCamTexture* t = MakeTexture();
    t->SetDevice("Side Camera");
    t->Play();
    EXPECT_TRUE(m_Log.Contains("Cannot find webcam device Side Camera."));
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FALSE(t->IsCaptureInitialised());
    EXPECT_EQ(nullptr, t->GetController());
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(nullptr, t->GetFrameBuffer());
}

TEST_F(CameraTest, PauseThenPlayRestartsTheSameSession)
{
    WebCamTexture* t = MakeTexture();
    t->Play();
    MyAVController* controller = t->GetController();
    CaptureSession* session = controller->GetCaptureSession();
    ASSERT_TRUE(UpdateUntil([&] { return session->GetDeliveredFrameCount() > 0; }));
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(session->IsRunning());
    const int delivered = session->GetDeliveredFrameCount();
    t->Play();
    EXPECT_EQ(controller, t->GetController());
    EXPECT_EQ(session, t->GetController()->GetCaptureSession());
    EXPECT_TRUE(session->IsRunning());
    ASSERT_TRUE(UpdateUntil([&] { return session->GetDeliveredFrameCount() > delivered; }));
}

TEST_F(CameraTest, ALargerFrameIsCopiedOnlyAsFarAsTheBufferGoes)
{
    WebCamTexture* t = MakeTexture();
    t->SetRequestedFPS(120);
    t->Play();
    ASSERT_TRUE(UpdateUntil([&] { return t->GetFrameBuffer() != nullptr; }));
    ASSERT_EQ(192, t->GetDataWidth());
    // The sensor now delivers 300 x 200: the buffer keeps the first frame's size and nothing is written
    // past it (AddressSanitizer watches the copy).
    SetCaptureDeviceFrameSize(0, 300, 200);
    MyAVController* controller = t->GetController();
    ASSERT_TRUE(UpdateUntil([&] { return controller->GetWidth() == 300; }));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(UpdateUntil([&] { return controller->IsUpdated(); }));
    EXPECT_EQ(192, t->GetDataWidth());
    EXPECT_EQ(144, t->GetDataHeight());
    // A smaller one fills only its part.
    SetCaptureDeviceFrameSize(0, 20, 10);
    ASSERT_TRUE(UpdateUntil([&] { return controller->GetWidth() == 20; }));
    t->Stop();
}

TEST_F(CameraTest, StopWhileFramesArriveFreesNothingInUse)
{
    UseCameras({"Fast|back|1280x720|pattern"});
    for (int round = 0; round < 8; ++round)
    {
        WebCamTexture* t = MakeTexture();
        t->SetRequestedWidth(1280);
        t->SetRequestedFPS(round % 2 ? 240 : 0);
        t->Play();
        ASSERT_TRUE(UpdateUntil([&] { return t->GetFrameBuffer() != nullptr; }));
        ASSERT_TRUE(UpdateUntil([&] { return t->GetController()->IsUpdated(); }));
        t->Stop();
        EXPECT_EQ(nullptr, t->GetFrameBuffer());
        // Destroying a playing texture stops its capture first.
        t->Play();
        ASSERT_TRUE(UpdateUntil([&] { return t->GetFrameBuffer() != nullptr; }));
        DestroySingleObject(t);
        m_Textures.pop_back();
    }
}

TEST_F(CameraTest, ATheoraSourceLoopsItsFrames)
{
    TemporaryFolder folder;
    const std::string movie = folder.File("camera.ogv");
    ASSERT_TRUE(WriteTheoraMovie(movie, 64, 48, 10, {{255, 0, 0}, {0, 0, 255}}));
    UseCameras({"Loop|back|low|" + movie});
    WebCamTexture* t = MakeTexture();
    t->SetRequestedFPS(100);
    t->Play();
    ASSERT_TRUE(UpdateUntil([&] { return t->GetFrameBuffer() != nullptr; }));
    // BGRA: red is (0, 0, 255), blue (255, 0, 0); both show up as the file loops.
    auto pixel = [&]
    { return reinterpret_cast<const uint8_t*>(t->GetFrameBuffer() + 50 * t->GetBufferWidth() + 50); };
    ASSERT_TRUE(UpdateUntil([&] { return pixel()[2] > 200 && pixel()[0] < 60; }));
    ASSERT_TRUE(UpdateUntil([&] { return pixel()[0] > 200 && pixel()[2] < 60; }));
    ASSERT_TRUE(UpdateUntil([&] { return pixel()[2] > 200 && pixel()[0] < 60; }));
    t->Stop();
}

TEST(CameraFacts, BadCameraLinesAreRefused)
{
    ScopedLogCapture log;
    for (const char* line : {"camera = A|side|low|pattern", "camera = |back|low|pattern",
                             "camera = A|back|huge|pattern", "camera = A|back|low", "camera = A|back|low|"})
    {
        SCOPED_TRACE(line);
        DeviceFacts facts;
        EXPECT_FALSE(ParseDeviceFacts(line, facts, "cameras"));
        EXPECT_TRUE(facts.cameras.empty());
    }
    DeviceFacts facts;
    EXPECT_TRUE(ParseDeviceFacts("camera = Front | front | | movie.ogv\n", facts, "cameras"));
    ASSERT_EQ(1u, facts.cameras.size());
    EXPECT_TRUE(facts.cameras[0].front);
    EXPECT_TRUE(facts.cameras[0].presets.empty());
    EXPECT_EQ("movie.ogv", facts.cameras[0].source);
}
