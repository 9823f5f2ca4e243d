/*
 * Fetches web pages as text into views and hands URLs to an external program. A load goes from
 * LoadURL to a new WebPageLoader, which gathers the body from the connection's callbacks, puts it
 * into the view on success and then tells the delegate. Replacing a load and destroying a view
 * both go through DropLoader, because either may happen while the loader's own delegate call is
 * still on the stack. Shown views sit in one process-wide list whose last entry receives the
 * script's close command.
 */
#include "Platform/Device/DeviceWebView.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/URLLoading.h"
#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
// Raw pointers in the order shown, newest last. The destructor calls Remove, so no entry outlives
// its view.
std::vector<DeviceWebView*>& ShownViews()
{
    static std::vector<DeviceWebView*> views;
    return views;
}

bool gCommandRegistered = false;

// The constructor calls this for every view; the process-wide flag lets the first call register
// the command and makes later ones return at once.
void RegisterCloseCommand()
{
    if (gCommandRegistered)
        return;
    gCommandRegistered = true;
    RegisterInputScriptCommand("web-view-close",
                               [](const std::string& argument)
                               {
                                   if (!argument.empty())
                                       return false;
                                   // The view is looked up when the action runs, not when the
                                   // command is read, so a view removed in between is not touched.
                                   // The command answers true even if no view is shown by then.
                                   RunLoop::Main().PerformOnMainThread(
                                       []
                                       {
                                           if (DeviceWebView* view = GetShownDeviceWebView())
                                               view->PressCloseButton();
                                       },
                                       false);
                                   return true;
                               });
}
} // namespace

// Fetches one page into its view.
class WebPageLoader : public URLConnectionDelegate
{
public:
    WebPageLoader(DeviceWebView& view, const std::string& url) : m_View(view)
    {
        URLRequest request;
        request.url = url;
        // The constructor just records a failed start. LoadURL reports it once the view owns the
        // loader.
        m_Connection.reset(new URLConnection(request, this));
        if (!m_Connection->IsRunning())
            m_StartFailed = true;
    }
    void DidReceiveResponse(int64_t) override {}
    void DidReceiveData(const void* data, size_t length) override
    {
        m_Body.append(static_cast<const char*>(data), length);
    }
    void DidFinishLoading() override
    {
        m_Done = true;
        // The text is replaced before the delegate hears of it, so DidFinishLoad can read the new
        // page. A failed load leaves the former text in place.
        m_View.m_Page = m_Body;
        // The delegate may start another load or destroy the view. The mark tells DropLoader that
        // this loader still has a call on the stack.
        InCall call(*this);
        if (m_View.m_Delegate)
            m_View.m_Delegate->DidFinishLoad();
    }
    void DidFail(const std::string& error) override
    {
        m_Done = true;
        InCall call(*this);
        if (m_View.m_Delegate)
            m_View.m_Delegate->DidFailLoad(error);
    }
    bool IsInCall() const { return m_InCall; }
    bool IsLoading() const { return !m_Done && !m_StartFailed; }
    // No delegate call follows.
    void Cancel() { m_Connection->Cancel(); }
    bool StartFailed() const { return m_StartFailed; }

private:
    DeviceWebView& m_View;
    std::unique_ptr<URLConnection> m_Connection;
    std::string m_Body;
    bool m_Done = false;
    bool m_StartFailed = false;
    bool m_InCall = false;

    // Clears the mark when the delegate call returns, which writes to the loader, so the loader
    // must still exist then.
    struct InCall
    {
        explicit InCall(WebPageLoader& loader) : loader(loader) { loader.m_InCall = true; }
        ~InCall() { loader.m_InCall = false; }
        WebPageLoader& loader;
    };
};

DeviceWebView::DeviceWebView(const Frame& pageFrame, const Frame& buttonFrame, const std::string& buttonTitle)
    : m_PageFrame(pageFrame), m_ButtonFrame(buttonFrame), m_ButtonTitle(buttonTitle)
{
    RegisterCloseCommand();
}

DeviceWebView::~DeviceWebView()
{
    Remove();
    DropLoader();
}

// A loader dropped from inside its own delegate call must not destroy its connection there: it is
// stopped and kept until a later drop outside a call (or the program's end).
void DeviceWebView::DropLoader()
{
    static std::vector<std::unique_ptr<WebPageLoader>> dropped;
    if (!m_Loader)
        return;
    m_Loader->Cancel();
    const bool inCall = m_Loader->IsInCall();
    dropped.push_back(std::move(m_Loader));
    // If page A's DidFinishLoad calls LoadURL for B, A is parked here. When B is later dropped
    // outside a call, A and B are destroyed together.
    if (!inCall)
        dropped.erase(std::remove_if(dropped.begin(), dropped.end(),
                                     [](const std::unique_ptr<WebPageLoader>& loader)
                                     { return !loader->IsInCall(); }),
                      dropped.end());
}

void DeviceWebView::Show()
{
    // Showing a view that is already shown does not move it to the end of the list.
    if (m_Shown)
        return;
    m_Shown = true;
    ShownViews().push_back(this);
}

void DeviceWebView::Remove()
{
    if (!m_Shown)
        return;
    m_Shown = false;
    std::vector<DeviceWebView*>& views = ShownViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void DeviceWebView::LoadURL(const std::string& url)
{
    // The old load is stopped first, so none of its callbacks mix with those of the new one.
    DropLoader();
    if (m_Delegate)
        m_Delegate->DidStartLoad();
    m_Loader.reset(new WebPageLoader(*this, url));
    // This failure is reported from within LoadURL itself. The loader stays in place, but
    // IsLoading answers false for it.
    if (m_Loader->StartFailed() && m_Delegate)
        m_Delegate->DidFailLoad("The URL could not be loaded.");
}

void DeviceWebView::LoadHTMLString(const std::string& html)
{
    m_Page = html;
}

bool DeviceWebView::IsLoading() const
{
    return m_Loader && m_Loader->IsLoading();
}

void DeviceWebView::PressCloseButton()
{
    if (m_CloseAction)
        m_CloseAction();
}

DeviceWebView* GetShownDeviceWebView()
{
    return ShownViews().empty() ? nullptr : ShownViews().back();
}

bool IsOpenableURL(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string scheme = url.substr(0, colon);
    const bool web = strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0;
    const bool mail = strcasecmp(scheme.c_str(), "mailto") == 0;
    if (!web && !mail)
        return false;
    // The scheme's case does not matter, but a web URL needs "://" right after it, while mailto
    // needs just the colon.
    if (web && url.compare(colon, 3, "://") != 0)
        return false;
    if (url.size() == colon + (web ? 3 : 1))
        return false;
    // The bytes are taken as unsigned, so UTF-8 bytes from 0x80 up pass instead of counting as
    // negative values below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool DeviceOpenURL(const std::string& url)
{
    if (!IsOpenableURL(url))
    {
        fprintf(stderr, "-> not opening '%s': only http, https and mailto URLs are handed to the system\n",
                url.c_str());
        return false;
    }
    const std::string opener = GetDeviceFacts().urlOpener;
    if (opener.empty())
    {
        fprintf(stderr, "-> no program opens URLs on this device: %s\n", url.c_str());
        return false;
    }
    // The URL is one argument of the program: nothing is run through a shell.
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number rather than -1, and looks a name without a slash up in
    // PATH. Success means that the program started, not that it opened the URL.
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    {
        fprintf(stderr, "-> the URL opener '%s' could not be started\n", opener.c_str());
        return false;
    }
    // Collects the child's exit status so it does not stay a zombie, without making the caller
    // wait for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
