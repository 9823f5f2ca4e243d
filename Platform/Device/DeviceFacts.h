#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One camera of the device: "camera = <name> | front or back | <presets> | <source>" with presets among
// low, medium, 640x480, 1280x720 (comma separated; the ones the session accepts) and the source "pattern"
// (a moving test pattern) or a Theora file (looped; relative paths are in the bundle).
struct DeviceCamera
{
    std::string name;
    bool front = false;
    std::vector<std::string> presets;
    std::string source = "pattern";
};

// What the simulated device is: read from the device file beside the bundle ("Device.txt") or set by the
// launcher or a test. One "key = value" line per fact; '#' starts a comment.
struct DeviceFacts
{
    std::string machine = "iPhone4,1"; // the "hw.machine" system control
    std::string model = "iPhone";
    std::string systemVersion = "5.1";
    int interfaceIdiom = 0; // 0 phone, 1 pad
    std::vector<std::string> languages = {"en"};
    std::string locale = "en_US";
    int screenWidth = 320; // points
    int screenHeight = 480;
    float screenScale = 2.0f;
    int reachability = 2;    // 0 none, 1 carrier network, 2 local network
    int processorCount = 0;  // 0: the machine's own
    int orientation = 1;     // device orientation at start
    std::string display;     // an X11 display to open a window on; empty: headless
    int frameCount = 60;     // frames to run before terminating; 0: no limit
    float frameClock = 0;    // > 0: the clock reads this many seconds a displayed frame (frame-exact runs)
    // "clockStart = 2027-01-04T09:00:00Z" (UTC): the device's wall clock reads that moment at launch
    // (DeviceClock.h); without it, the machine's clock.
    bool hasClockStart = false;
    int64_t clockStart = 0; // seconds since 1970 UTC
    std::string inputScript; // recorded input and lifecycle events
    std::string sandbox;     // the sandbox root; empty: the default beside the bundle
    std::string lastFrameFile; // a plain file name in Documents for the last presented frame (PNG) at exit
    std::string frameTimesFile; // a plain file name in Documents for one line per frame (FrameTimes.h)
    // A relative name in Documents: the runtime's coverage profiler writes which script methods ran there when
    // the runtime shuts down (test tooling; empty: no profiler is loaded).
    std::string scriptCoverage;
    // "captured": without a window, only the frames whose picture is taken (a capture of the input script, a
    // screenshot, the last frames) are drawn to the screen; "all" (the default) draws every frame.
    bool drawCapturedOnly = false;
    // "frame": a frame does not end while a load it started (a level, an asset bundle) still runs, so that the
    // loads take the same frames on any machine; "background" (the default): they run beside the frames.
    bool loadsEachFrame = false;
    std::string urlOpener;     // the program that opens URLs handed to the system (empty: none opens them)
    std::string bundleIdentifier = "com.vantle.player";
    std::string bundleVersion = "1.0";
    std::string bundleName = "Vantle";
    std::string deviceIdentifier = "00000000-0000-0000-0000-000000000000";
    int gyroscope = 0;     // 1: the motion manager has a gyroscope
    std::string pushToken; // hex bytes of the push token the registration answers with
    std::string pushError; // without a token: the registration's error text (empty: none given)
    int maxOpenGLESLevel = 2; // the highest OpenGL ES API level the phone has (1: OpenGL ES 1.1 only)
    std::vector<DeviceCamera> cameras; // in the order of the "camera" lines
    // The keychain file, outside the sandbox so that it outlives a reinstall (relative paths are in the
    // bundle); empty: "Keychain" beside the sandbox folder.
    std::string keychain;
    // PEM certificates of the authorities HTTPS trusts (relative paths are in the bundle); empty: the
    // system's own.
    std::string trustedCertificates;
    // The network interface whose hardware address the device reports; empty: the first one that is not
    // the loopback.
    std::string networkInterface;
    // The store's and the analytics service's addresses (https://host:port); empty: not reachable.
    std::string storeServer;
    std::string analyticsServer;
    int canMakePayments = 1; // 0: payments are switched off on this device
    // The social network's and the advertising networks' addresses (https://host:port); empty: not reachable.
    std::string socialServer;
    std::string adServer;
    // Seconds a shown full-screen advertisement lasts before the advertising stand-in ends it; 0: until the
    // input script ends it.
    int adDuration = 0;
    // 0: the mail, message or tweet sheet cannot send on this device (no account set up).
    int canSendMail = 1;
    int canSendText = 1;
    int canSendTweet = 1;
    // "gc.<key> = <value>" lines in file order: the game-services kit reads and checks them.
    std::vector<std::pair<std::string, std::string>> gameServices;
    // "audio.<key> = <value>" lines in file order: the audio kit reads and checks them.
    std::vector<std::pair<std::string, std::string>> audio;
};

// Parses device-file text into facts (starting from the defaults). Bad lines are logged with their line
// number and skipped; the result is false when any line was bad.
bool ParseDeviceFacts(const std::string& text, DeviceFacts& facts, const std::string& sourceName);
// Reads a device file; a missing file leaves the defaults and answers false without logging.
bool LoadDeviceFactsFile(const std::string& path, DeviceFacts& facts);

// The facts of this process.
const DeviceFacts& GetDeviceFacts();
void SetDeviceFacts(const DeviceFacts& facts);
// Whether SetDeviceFacts was called (a launcher or a test chose the device; the device file is then not
// read).
bool AreDeviceFactsSet();

// Compares dotted versions numerically part by part (missing parts count as 0): -1, 0 or 1.
int CompareVersionStrings(const std::string& a, const std::string& b);
// Whether the device's system version is at least the given one.
bool DeviceSystemVersionAtLeast(const char* version);
