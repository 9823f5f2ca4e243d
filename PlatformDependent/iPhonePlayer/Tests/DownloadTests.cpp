/*
 * Checks downloads, the web view and URL opening end to end: downloads and pages come from a
 * Python HTTP server on the loopback address, opened URLs go to a small shell script. The server
 * is a child process that starts on the first TestServer::Get and reports its port through a pipe;
 * Serve drops files into the folder it publishes. Transfers progress while the main run loop runs,
 * so tests poll with RunUntil, and the container tests also call UpdateAllWebStreams inside the
 * polled condition. The server, the caching manager and the device facts are shared by the whole
 * process, so tests that replace the last two reset them before they end.
 */
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceWebView.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/URLLoading.h"
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "PlatformDependent/iPhonePlayer/iPhonePreferences.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/WebStreamTool/WebStreamWriter.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The loopback server: started once for the test program, stopped by closing its input.
class TestServer
{
public:
    // The function-local static starts the server on the first call and keeps it until the program
    // exits, when the destructor stops it and removes the folder.
    static TestServer& Get()
    {
        static TestServer server;
        return server;
    }
    int Port() const { return m_Port; }
    // Files here are served as /files/<name>.
    const std::string& Folder() const { return m_Folder; }
    std::string Url(const std::string& path, const std::string& authority = std::string()) const
    {
        return "http://" + (authority.empty() ? "127.0.0.1" : authority) + ":" + std::to_string(m_Port) +
               path;
    }

private:
    TestServer()
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char folder[] = "/tmp/vantle-served-XXXXXX";
        m_Folder = mkdtemp(folder);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child must drop its copy of the write end. If it stayed open here, the server's
            // standard input would never reach its end when the parent closes m_Input, and the
            // destructor would wait forever.
            close(in[1]);
            close(out[0]);
            execlp("python3", "python3", VANTLE_DOWNLOAD_SERVER, m_Folder.c_str(),
                   static_cast<char*>(nullptr));
            // Reached when python3 could not be started. _exit skips the static destructors and
            // exit handlers that the child copied from the test program.
            _exit(127);
        }
        // The parent gives up the child's ends. With out[1] still open here, the read below would
        // block instead of seeing end of file if the child died before printing its port.
        close(in[0]);
        close(out[1]);
        m_Input = in[1];
        char line[32] = {};
        size_t used = 0;
        // Reads one byte at a time up to the newline and leaves at least one zero at the end of
        // the buffer. A server that prints "8123" and a newline gives port 8123, as atoi stops at
        // the newline; one that exits without printing leaves an empty line and port 0.
        while (used + 1 < sizeof(line) && read(out[0], line + used, 1) == 1 && line[used] != '\n')
            used++;
        close(out[0]);
        m_Port = atoi(line);
    }
    ~TestServer()
    {
        // Closing the pipe is what tells the server to end, so it has to come before waitpid,
        // which would otherwise block.
        if (m_Input >= 0)
            close(m_Input);
        if (m_Pid > 0)
            waitpid(m_Pid, nullptr, 0);
        DeleteFileOrDirectory(m_Folder);
    }
    std::string m_Folder;
    // The -1 values mean no child and no pipe; they keep the destructor from waiting or closing
    // when the constructor returned early. A port of 0 marks a server that did not start.
    pid_t m_Pid = -1;
    int m_Input = -1;
    int m_Port = 0;
};

// Holds one reference to a download for the length of a scope, so an ASSERT that leaves a test
// early still releases it. The implicit copy takes no reference of its own, so keep instances as
// locals and do not pass them by value.
struct Download
{
    explicit Download(WWW* www) : www(www) { www->Retain(); }
    ~Download() { www->Release(); }
    std::string Text() const
    {
        // Built from pointer and size, since container bytes can include zeros that would cut a C
        // string short.
        return std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize());
    }
    WWW* www;
};

// Runs the main run loop until the condition holds or five seconds pass.
template <class Condition> bool RunUntil(Condition condition)
{
    // The steady clock keeps the limit at five seconds even if the system time is changed during a
    // run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // Short slices bring control back to the condition often. A condition that already holds
        // returns true without running the loop at all.
        RunLoop::Main().RunInMode(0.005, false);
    }
    return true;
}

WWW* Get(const std::string& url)
{
    // No body and a length of -1 make this a GET. The last two arguments are the cache switch and
    // the cached version, so nothing is cached here.
    return WWW::Create(url.c_str(), nullptr, -1, WWWHeaders(), 0, false, 0);
}

class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // What the player installs at start.
        InstallShellPlatformServices();
        // A fatal failure in SetUp makes the framework skip the test body, so a server that did
        // not start gives one clear failure per test and no timeouts.
        ASSERT_GT(TestServer::Get().Port(), 0);
    }
    void TearDown() override
    {
        // The body's Download locals are gone by now. Waiting for the count to reach zero keeps
        // one test's connections out of the next test's GetRunningCount checks.
        EXPECT_TRUE(RunUntil([] { return URLConnection::GetRunningCount() == 0; }));
    }
    // Initialised while the fixture is constructed, so the server is already up when SetUp checks
    // its port.
    const TestServer& server = TestServer::Get();
};

TEST_F(DownloadTest, AGetDeliversTheBodyWithItsProgressAndEta)
{
    Download d(Get(server.Url("/hello")));
    // Create has to yield the iPhone class on this platform; the container test below relies on
    // that with a static_cast.
    ASSERT_NE(nullptr, dynamic_cast<iPhoneWWW*>(d.www));
    // The run loop has not run since Create, so these are the values of a download that has
    // received nothing: an infinite ETA and no progress either way.
    EXPECT_FALSE(d.www->IsDone());
    EXPECT_TRUE(std::isinf(d.www->GetETA()));
    EXPECT_EQ(0.0f, d.www->GetProgress());
    EXPECT_EQ(0.0f, d.www->GetUploadProgress());
    ASSERT_TRUE(RunUntil([&] { return d.www->IsDone(); }));
    EXPECT_EQ("hello world", d.Text());
    EXPECT_EQ(nullptr, d.www->GetError());
    EXPECT_EQ(1.0f, d.www->GetProgress());
    // Upload progress also ends at 1 for a GET, though it has no body to send.
    EXPECT_EQ(1.0f, d.www->GetUploadProgress());
    EXPECT_EQ(0.0, d.www->GetETA());
    EXPECT_EQ(server.Url("/hello"), d.www->GetUrl());
    // A cancel after completion changes nothing.
    d.www->Cancel();
    EXPECT_TRUE(d.www->IsDone());
    EXPECT_EQ("hello world", d.Text());
}

TEST_F(DownloadTest, APostSendsItsHeadersInKeyOrderAfterTheLengthAndAGetSendsNone)
{
    // The keys are listed out of order on purpose, and the length is given in lower case, so that
    // the order found in the echo must come from the sender. The 5 is the size of "lap=1".
    WWWHeaders headers{{"X-Zeta", "last"}, {"X-Alpha", "first"}, {"content-length", "5"}};
    const std::string body = "lap=1";
    Download post(
        WWW::Create(server.Url("/echo").c_str(), body.data(), int(body.size()), headers, 0, false, 0));
    // The same headers are passed to a GET, which must leave them out. Both transfers run side by
    // side on one run loop.
    Download get(WWW::Create(server.Url("/echo").c_str(), nullptr, -1, headers, 0, false, 0));
    ASSERT_TRUE(RunUntil([&] { return post.www->IsDone() && get.www->IsDone(); }));
    const std::string sent = post.Text();
    EXPECT_EQ(0u, sent.find("POST /echo\n")) << sent;
    const size_t length = sent.find("Content-Length: 5\n");
    const size_t alpha = sent.find("X-Alpha: first\n");
    const size_t zeta = sent.find("X-Zeta: last\n");
    ASSERT_NE(std::string::npos, length) << sent;
    ASSERT_NE(std::string::npos, alpha) << sent;
    ASSERT_NE(std::string::npos, zeta) << sent;
    EXPECT_LT(length, alpha);
    EXPECT_LT(alpha, zeta);
    // The echo ends with the request body, so its last five characters must be "lap=1".
    EXPECT_EQ("lap=1", sent.substr(sent.size() - body.size()));
    EXPECT_EQ(std::string::npos, get.Text().find("X-Alpha")) << get.Text();
    EXPECT_EQ(0u, get.Text().find("GET /echo\n"));
}

TEST_F(DownloadTest, AHeaderThatCouldSplitTheRequestIsRefusedByName)
{
    ScopedLogCapture log;
    // The carriage return and line feed in X-Bad's value would end that line and begin an
    // X-Injected header; "Bad Name" has a space, which a header name may not contain.
    WWWHeaders headers{{"X-Good", "yes"}, {"X-Bad", "a\r\nX-Injected: 1"}, {"Bad Name", "v"}};
    // The one-byte body makes this a POST. A GET sends none of the caller's headers, so X-Good
    // would be missing and the checks below would prove nothing.
    Download d(WWW::Create(server.Url("/echo").c_str(), "b", 1, headers, 0, false, 0));
    ASSERT_TRUE(RunUntil([&] { return d.www->IsDone(); }));
    EXPECT_NE(std::string::npos, d.Text().find("X-Good: yes"));
    EXPECT_EQ(std::string::npos, d.Text().find("X-Injected"));
    EXPECT_EQ(std::string::npos, d.Text().find("X-Bad"));
    // One message for each refused field, and the request still goes out with the remaining ones.
    EXPECT_EQ(1u, log.CountContaining("WWW: the header field 'X-Bad' was not sent"));
    EXPECT_EQ(1u, log.CountContaining("WWW: the header field 'Bad Name' was not sent"));
}

TEST_F(DownloadTest, CredentialsOfTheUrlAnswerTheServersChallengeOnlyOnItsOwnHost)
{
    Download d(Get(server.Url("/auth", "u:p@127.0.0.1")));
    // GetUrl gives the address without user and password, so code that logs or compares it never
    // sees them.
    EXPECT_EQ(server.Url("/auth"), d.www->GetUrl());
    ASSERT_TRUE(RunUntil([&] { return d.www->IsDone(); }));
    // The first request went without them; the challenge was answered.
    EXPECT_EQ(0u, d.Text().find("welcome u after ")) << d.Text();

    // A redirect to another host name carries no credentials.
    Download moved(Get(server.Url("/redirect", "u:p@127.0.0.1")));
    ASSERT_TRUE(RunUntil([&] { return moved.www->IsDone(); }));
    // The page at the end of the redirect reports the Authorization header it received, and there
    // was none.
    EXPECT_EQ("authorization: None", moved.Text());
}

TEST_F(DownloadTest, AnErrorPageIsDataAndARefusedConnectionIsAnError)
{
    Download missing(Get(server.Url("/missing")));
    ASSERT_TRUE(RunUntil([&] { return missing.www->IsDone(); }));
    // The server did answer, so GetError stays null and the body of the error page is the data.
    // Callers cannot learn of a missing page from GetError.
    EXPECT_EQ(nullptr, missing.www->GetError());
    EXPECT_EQ("no such page", missing.Text());

    // Nothing listens on port 1.
    Download refused(Get("http://127.0.0.1:1/x"));
    ASSERT_TRUE(RunUntil([&] { return refused.www->IsDone(); }));
    ASSERT_NE(nullptr, refused.www->GetError());
    EXPECT_EQ(0u, refused.www->GetSize());
}

TEST_F(DownloadTest, CancelStopsATransferAtOnce)
{
    Download d(Get(server.Url("/drip")));
    // Waits until the transfer is well under way, so that progress lies strictly between 0 and 1
    // and the ETA is a finite positive number.
    ASSERT_TRUE(RunUntil([&] { return d.www->GetSize() >= 5000; }));
    EXPECT_GT(d.www->GetProgress(), 0.0f);
    EXPECT_LT(d.www->GetProgress(), 1.0f);
    EXPECT_GT(d.www->GetETA(), 0.0);
    EXPECT_FALSE(std::isinf(d.www->GetETA()));
    d.www->Cancel();
    // Taken right after the cancel and compared again after twenty more run loop passes, which
    // would deliver any late bytes.
    const size_t size = d.www->GetSize();
    EXPECT_EQ(0u, URLConnection::GetRunningCount());
    for (int i = 0; i < 20; ++i)
        RunLoop::Main().RunInMode(0.005, false);
    EXPECT_EQ(size, d.www->GetSize());
    // A cancelled download does not count as done, so a loop that waits for IsDone after Cancel
    // would run into its time limit.
    EXPECT_FALSE(d.www->IsDone());
}

TEST_F(DownloadTest, WithoutAnAnnouncedLengthProgressStaysZero)
{
    Download d(Get(server.Url("/unsized")));
    ASSERT_TRUE(RunUntil([&] { return d.www->IsDone(); }));
    EXPECT_EQ(5000u, d.www->GetSize());
    // Without a total there is nothing to measure against, so progress is still 0 after all 5000
    // bytes have arrived. Completion has to be read from IsDone, not from a progress of 1.
    EXPECT_EQ(0.0f, d.www->GetProgress());
}

TEST_F(DownloadTest, ADownloadReleasedWhileRunningStopsItsTransfer)
{
    // A plain pointer instead of Download, because the test itself has to drop the last reference
    // while bytes are still arriving.
    WWW* www = Get(server.Url("/drip"));
    www->Retain();
    ASSERT_TRUE(RunUntil([&] { return www->GetSize() > 0; }));
    www->Release();
    // Checked without another run loop pass: the release itself must stop the connection.
    EXPECT_EQ(0u, URLConnection::GetRunningCount());
}

TEST(DownloadUrls, CredentialsAreTakenFromTheAuthorityOnly)
{
    struct Case
    {
        std::string url, user, password, rest;
        bool taken;
    };
    const std::string longName(300, 'n');
    // Credentials count only between "://" and the next slash, so an @ in a query or in an address
    // without a scheme is left alone. Each part is cut to 255 characters: a 300-character user
    // keeps 255 and its password comes back empty, while a 300-character password is cut and
    // leaves the user "u" whole.
    const Case cases[] = {
        {"http://u:p@host/a", "u", "p", "http://host/a", true},
        {"http://host/a?mail=me@there", "", "", "http://host/a?mail=me@there", false},
        {"http://" + longName + ":p@host/", std::string(255, 'n'), "", "http://host/", true},
        {"http://u:" + longName + "@host/", "u", std::string(255, 'n'), "http://host/", true},
        {"http://u@host", "u", "", "http://host", true},
        {"host/u:p@x", "", "", "host/u:p@x", false},
    };
    for (const Case& c : cases)
    {
        // TakeURLCredentials removes what it takes from the string it is given, so it works on a
        // copy and c.url stays intact for the messages.
        std::string url = c.url, user, password;
        EXPECT_EQ(c.taken, TakeURLCredentials(url, user, password)) << c.url;
        EXPECT_EQ(c.user, user) << c.url;
        EXPECT_EQ(c.password, password) << c.url;
        EXPECT_EQ(c.rest, url) << c.url;
    }
}

TEST(DownloadUrls, HeaderNamesAreTokensAndValuesHoldNoLineBreaks)
{
    EXPECT_TRUE(URLConnection::IsValidHeaderName("X-Lap_Time.1"));
    // Empty, a space, a colon, a control character and two of HTTP's separators: none of them can
    // be part of a token.
    for (const char* bad : {"", "Two Words", "Colon:", "Tab\t", "Quote\"", "Brace{"})
        EXPECT_FALSE(URLConnection::IsValidHeaderName(bad)) << bad;
    EXPECT_TRUE(URLConnection::IsValidHeaderValue("text/plain; q=0.5"));
    EXPECT_FALSE(URLConnection::IsValidHeaderValue("a\rb"));
    EXPECT_FALSE(URLConnection::IsValidHeaderValue("a\nb"));
    // The explicit length keeps the zero byte inside the string. From the bare literal the string
    // would be just "a", which is valid.
    EXPECT_FALSE(URLConnection::IsValidHeaderValue(std::string("a\0b", 3)));
}
} // namespace

namespace
{
// Publishes the bytes under the given name, replacing an earlier file of that name, and returns
// its URL. The stream is closed as the function returns, so the file is complete before a caller
// can request it.
std::string Serve(const std::string& name, const std::string& bytes)
{
    std::ofstream out(AppendPathName(TestServer::Get().Folder(), name), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return TestServer::Get().Url("/files/" + name);
}

std::vector<WebStreamFile> ContainerFiles()
{
    // The letters repeat every 26 bytes and shift by one every 1000: index 1 gives 7, an 'h', and
    // index 1000 gives 7001 % 26 = 7, also 'h', where the unshifted pattern would give 'g'.
    // Misplaced data therefore shows up, and the content is the same on every call, which lets
    // callers build the container and the expected files separately.
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); i++)
        big[i] = char('a' + (i * 7 + i / 1000) % 26);
    return {{"CustomAssetBundle-http", big}, {"level0", "a small level"}};
}

// Copies each file out of the stream's block storage into a map, so that comparisons depend on
// names and contents and not on the order of entries.
std::map<std::string, std::string> StreamFiles(VantleWebStream& stream)
{
    std::map<std::string, std::string> files;
    for (const FileStream::Entry& entry : stream.GetStorage()->GetFiles())
    {
        std::string bytes;
        // Positions count from the start of the storage, not of the file, so a file may begin in
        // the middle of a block: position kFileStreamBlockSize + 5 is byte 5 of block 1.
        for (size_t p = entry.offset; p < entry.offset + entry.size; p++)
            bytes += char(entry.blocks[p / kFileStreamBlockSize][p % kFileStreamBlockSize]);
        files[entry.name] = bytes;
    }
    return files;
}

TEST_F(DownloadTest, AContainerOverHttpBecomesAWebStreamOfItsFiles)
{
    ScopedLogCapture log;
    std::map<std::string, std::string> expected;
    for (const WebStreamFile& file : ContainerFiles())
        expected[file.name] = file.data;
    for (bool compressed : {true, false})
    {
        WebStreamWriteOptions options;
        options.compressed = compressed;
        const std::string container = WriteWebStream(ContainerFiles(), options);
        Download d(Get(Serve(compressed ? "web.vantle3d" : "raw.vantle3d", container)));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                // RunUntil evaluates the condition between run loop slices, so network delivery
                // and web stream work take turns until the download is done.
                UpdateAllWebStreams();
                return d.www->IsDone();
            }));
        d.www->BlockUntilDone();
        VantleWebStream* stream = d.www->GetWebStream();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(d.www->GetError(), nullptr);
        EXPECT_EQ(StreamFiles(*stream), expected);
        // The bytes stay the download's data too.
        EXPECT_EQ(d.Text(), container);
        // The size is that of the container as transferred, not of the files unpacked from it.
        EXPECT_EQ(static_cast<iPhoneWWW*>(d.www)->GetEstimatedSize(), container.size());
    }
}

TEST_F(DownloadTest, BrokenContainersEndTheDownloadWithTheStreamsError)
{
    ScopedLogCapture log;
    const std::string container = WriteWebStream(ContainerFiles(), WebStreamWriteOptions());
    struct Case
    {
        const char* name;
        std::string bytes;
        bool stream;
        const char* error;
    };
    // The first container lacks its last 100 bytes: it is recognised as a stream, which then
    // reports the error. The second is built with an explicit length of 16 because it holds zero
    // bytes, at the first of which the string would otherwise end.
    const Case cases[] = {
        {"cut.vantle3d", container.substr(0, container.size() - 100), true, "Bad file length."},
        // A valid signature whose header never completes stays plain data.
        {"short.vantle3d", std::string("VantleWeb\0\0\0\0\3v\0", 16), false, nullptr},
    };
    for (const Case& c : cases)
    {
        Download d(Get(Serve(c.name, c.bytes)));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                UpdateAllWebStreams();
                return d.www->IsDone();
            }))
            << c.name;
        d.www->BlockUntilDone();
        EXPECT_EQ(d.www->GetWebStream() != nullptr, c.stream) << c.name;
        if (c.error)
            EXPECT_STREQ(d.www->GetError(), c.error) << c.name;
        else
            EXPECT_EQ(d.www->GetError(), nullptr) << c.name;
        // Whatever became of the stream, the received bytes remain readable as they came.
        EXPECT_EQ(d.Text(), c.bytes) << c.name;
    }
}

TEST_F(DownloadTest, ACachedDownloadWritesItsFilesIntoTheCache)
{
    ScopedLogCapture log;
    char sandbox[] = "/tmp/vantle-download-cache-XXXXXX";
    SetSandboxRoot(mkdtemp(sandbox));
    // The manager is dropped after the sandbox root has changed, so that the one used from here on
    // belongs to the new folder. Waiting for its scan lets the test start from a settled cache.
    DestroyCachingManager();
    GetCachingManager().GetCurrentCache().WaitForScan();
    const std::string url =
        Serve("cached.vantle3d", WriteWebStream(ContainerFiles(), WebStreamWriteOptions()));
    {
        // Caching is on with version 7, and the lookups below need the same URL and version. The
        // inner scope releases the download before the caching manager is destroyed.
        Download d(WWW::Create(url.c_str(), nullptr, -1, WWWHeaders(), 0, true, 7));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                UpdateAllWebStreams();
                return d.www->IsDone();
            }));
        EXPECT_EQ(d.www->GetError(), nullptr);
        const std::string folder =
            GetCachingManager().GetCurrentCache().GetFolderPath(Cache::GetFolderName(url, 7), false);
        std::string level;
        ReadTextFile(level, AppendPathName(folder, "level0"));
        EXPECT_EQ(level, "a small level");
        EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 7));
    }
    DestroyCachingManager();
    // mkdtemp wrote the real name into this array, so it now names the folder to delete.
    DeleteFileOrDirectory(sandbox);
}

TEST_F(DownloadTest, ACachedDownloadWithAnExpectedSHA1IsCachedOnlyWhenItsBytesHaveIt)
{
    ScopedLogCapture log;
    char sandbox[] = "/tmp/vantle-download-sha1-XXXXXX";
    SetSandboxRoot(mkdtemp(sandbox));
    DestroyCachingManager();
    GetCachingManager().GetCurrentCache().WaitForScan();
    const std::string container = WriteWebStream(ContainerFiles(), WebStreamWriteOptions());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(container.data(), container.size(), digest, &length, EVP_sha1(), nullptr);
    std::string right;
    // Two digits per byte, with a leading zero where needed: 0x0A becomes "0A". The 20 bytes of a
    // SHA-1 thus give 40 digits.
    for (unsigned int i = 0; i < length; ++i)
        right += FormatString("%02X", digest[i]);
    // It has the length of a real digest, so the case is about different bytes and not about a
    // malformed value.
    const std::string wrong = std::string(40, '0');
    struct Case
    {
        const char* name;
        std::string sha1;
        bool cached;
    };
    // Both cases serve the same container, but under different names, so each has its own URL and
    // cache entry.
    const Case cases[] = {{"right.vantle3d", right, true}, {"wrong.vantle3d", wrong, false}};
    for (const Case& c : cases)
    {
        const std::string url = Serve(c.name, container);
        Download d(WWW::Create(url.c_str(), nullptr, -1, WWWHeaders(), 0, true, 3));
        // Set before the run loop next runs, and so before any bytes have been delivered.
        d.www->ExpectSHA1(c.sha1);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                UpdateAllWebStreams();
                return d.www->IsDone();
            }))
            << c.name;
        d.www->BlockUntilDone();
        EXPECT_EQ(GetCachingManager().IsVersionCached(url, 3), c.cached) << c.name;
        // Checks the disk as well as the manager's answer: a mismatch must leave no folder behind.
        EXPECT_EQ(IsDirectoryCreated(GetCachingManager().GetCurrentCache().GetFolderPath(
                      Cache::GetFolderName(url, 3), false)),
                  c.cached)
            << c.name;
        if (c.cached)
            EXPECT_TRUE(d.www->GetIntegrityError().empty()) << c.name;
        else
        {
            // The message quotes the expected digest, and the stream, which still exists, carries
            // the same text as its error.
            EXPECT_NE(d.www->GetIntegrityError().find(wrong), std::string::npos) << c.name;
            ASSERT_NE(d.www->GetWebStream(), nullptr);
            EXPECT_EQ(d.www->GetWebStream()->GetError(), d.www->GetIntegrityError()) << c.name;
        }
    }
    DestroyCachingManager();
    DeleteFileOrDirectory(sandbox);
}

TEST_F(DownloadTest, TheWebViewShowsThePageOrAnEscapedErrorAndClosesFromTheInputScript)
{
    ScopedLogCapture log;
    WebViewController controller;
    DeviceWebView& view = controller.GetWebView();
    EXPECT_EQ(view.GetButtonTitle(), "Close");
    // The page begins 16 points down and is 432 high; 16 + 432 = 448 is where the button starts.
    EXPECT_EQ(view.GetPageFrame().y, 16);
    EXPECT_EQ(view.GetPageFrame().height, 432);
    EXPECT_EQ(view.GetButtonFrame().y, 448);

    controller.Load(server.Url("/hello"));
    // The view and the status bar appear as soon as Load is called, before any of the page has
    // arrived.
    EXPECT_TRUE(view.IsShown());
    EXPECT_TRUE(IsStatusBarShown());
    EXPECT_EQ(GetShownDeviceWebView(), &view);
    ASSERT_TRUE(RunUntil([&] { return !view.IsLoading(); }));
    EXPECT_EQ(view.GetPageText(), "hello world");

    // A refused connection: its description, escaped, in the red error text.
    controller.Load("http://127.0.0.1:1/<b>");
    ASSERT_TRUE(RunUntil([&] { return !view.IsLoading(); }));
    // rfind with position 0 can match at the very start only, which makes this a prefix test.
    EXPECT_EQ(view.GetPageText().rfind("<html><center><font size=+5 color='red'>An error occurred:<br>", 0),
              0u);
    EXPECT_EQ(view.GetPageText().find("<b>"), std::string::npos);
    // The markup characters <, >, &, ' and " each become an entity exactly once; the ampersands of
    // the new entities are not escaped again.
    EXPECT_EQ(MakeWebViewErrorPage("a <script>'x'&\"y\""),
              "<html><center><font size=+5 color='red'>An error occurred:<br>a &lt;script&gt;&#39;x&#39;&amp;"
              "&quot;y&quot;</font></center></html>");

    BuildSettings* settings = Object::Produce<BuildSettings>();
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    // Starts paused, because closing the view is expected to resume the player, as the check for 0
    // below shows.
    SetPlayerPause(1);
    // The leading 1 is the frame at which the line fires, and the next call displays frame 1. The
    // view then goes away during run loop passes, hence the wait.
    ASSERT_TRUE(LoadInputScript("1 web-view-close\n", "web view test"));
    DeviceFrameWillDisplay(1);
    ASSERT_TRUE(RunUntil([&] { return !view.IsShown(); }));
    EXPECT_FALSE(IsStatusBarShown());
    EXPECT_EQ(GetPlayerPause(), 0);
    // The context must let go of the settings before they are destroyed, or it would keep a
    // dangling pointer.
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    DestroySingleObject(settings);
    EXPECT_EQ(GetShownDeviceWebView(), nullptr);
}

TEST(OpenURL, OnlyWebAndMailUrlsReachTheOpenerAsOneArgument)
{
    struct Case
    {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case. A web address needs both slashes and a host,
    // and spaces or line breaks are refused. "-h" has no scheme, and the opener could take it for
    // an option.
    const Case cases[] = {
        {"http://example.com/a?b=c", true},
        {"HTTPS://example.com", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http:/example.com", false},
        {"http://", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"", false},
        {"-h", false},
        {"tel:123", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableURL(c.url), c.opened) << c.url;

    char folder[] = "/tmp/vantle-opener-XXXXXX";
    const std::string dir = mkdtemp(folder);
    const std::string opener = AppendPathName(dir, "opener");
    {
        // The inner scope closes the script before it is run, since Linux refuses to execute a
        // file that is open for writing. The script stores its first argument beside itself,
        // without adding a newline, so the text can be compared exactly.
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n";
    }
    chmod(opener.c_str(), 0755);
    DeviceFacts facts;
    facts.urlOpener = opener;
    SetDeviceFacts(facts);
    // Characters a shell would act on stay part of the one argument.
    const std::string url = "http://example.com/$(touch${IFS}" + dir + "/pwned);x=`id`";
    // The address holds a command substitution that uses ${IFS} because a real space would be
    // refused. If a shell expanded it, the file "pwned" would appear in the folder.
    ASSERT_TRUE(DeviceOpenURL(url));
    const std::string opened = AppendPathName(dir, "opened");
    // The opener is a separate process, so its file is polled for up to 200 times 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !IsFileCreated(opened); i++)
        usleep(10000);
    // The shell creates the output file before printf writes to it, so the file can exist while
    // still empty; this pause gives the text time to arrive.
    usleep(50000);
    std::string text;
    ReadTextFile(text, opened);
    EXPECT_EQ(text, url);
    EXPECT_FALSE(IsFileCreated(AppendPathName(dir, "pwned")));
    EXPECT_FALSE(DeviceOpenURL("file:///etc/passwd"));
    // The facts outlive the test, so the opener must not stay set once its folder is deleted.
    SetDeviceFacts(DeviceFacts());
    DeleteFileOrDirectory(dir);
}
} // namespace
