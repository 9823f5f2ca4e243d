#pragma once

#include <functional>
#include <memory>
#include <string>

class URLConnection;
class WebPageLoader;

// A web view over the screen with a close button below it. A page is fetched by the device's URL
// loading and kept as the text the view shows; the input script's "web-view-close" presses the close
// button of the view shown last. Main thread only.
class DeviceWebView
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() {}
        virtual void DidStartLoad() {}
        virtual void DidFinishLoad() {}
        virtual void DidFailLoad(const std::string& error) { (void)error; }
    };

    // Frames in points: the page, then the close button.
    struct Frame
    {
        int x, y, width, height;
    };

    DeviceWebView(const Frame& pageFrame, const Frame& buttonFrame, const std::string& buttonTitle);
    ~DeviceWebView();
    DeviceWebView(const DeviceWebView&) = delete;
    DeviceWebView& operator=(const DeviceWebView&) = delete;

    void SetDelegate(Delegate* delegate) { m_Delegate = delegate; }
    void SetCloseAction(std::function<void()> action) { m_CloseAction = std::move(action); }

    // Adds the page and the button to the window, or takes them off it.
    void Show();
    void Remove();
    bool IsShown() const { return m_Shown; }

    void LoadURL(const std::string& url);
    void LoadHTMLString(const std::string& html);
    bool IsLoading() const;
    // What the view shows: the page's body, or the HTML given.
    const std::string& GetPageText() const { return m_Page; }
    const std::string& GetButtonTitle() const { return m_ButtonTitle; }
    const Frame& GetPageFrame() const { return m_PageFrame; }
    const Frame& GetButtonFrame() const { return m_ButtonFrame; }
    // The close button's touch-up-inside.
    void PressCloseButton();

private:
    friend class WebPageLoader;
    void DropLoader();
    Frame m_PageFrame;
    Frame m_ButtonFrame;
    std::string m_ButtonTitle;
    std::string m_Page;
    bool m_Shown = false;
    Delegate* m_Delegate = nullptr;
    std::function<void()> m_CloseAction;
    std::unique_ptr<WebPageLoader> m_Loader;
};

// The web view shown last, or null.
DeviceWebView* GetShownDeviceWebView();

// Hands a URL to the system: only http, https and mailto URLs without control characters or spaces are
// opened, by the device file's "urlOpener" program run with the URL as its one argument (no shell).
// False when the URL is refused or no program could be started.
bool DeviceOpenURL(const std::string& url);
// Whether DeviceOpenURL accepts the URL's form.
bool IsOpenableURL(const std::string& url);
