#pragma once

#include <memory>
#include <string>

class DeviceWebView;
class WebViewDelegateBridge;

// Shows a page inside the application: a web view over the screen with a "Close" button below it and an
// error page when loading fails. Closing removes both, hides the status bar and resumes the player.
class WebViewController
{
public:
    WebViewController();
    ~WebViewController();
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    // Puts the view and the button on the window, shows the status bar and loads the URL.
    void Load(const std::string& url);
    // The close button.
    void Action();
    void WebViewDidStartLoad() {}
    void WebViewDidFinishLoad() {}
    void WebViewDidFailLoadWithError(const std::string& description);

    DeviceWebView& GetWebView() { return *m_WebView; }

private:
    std::unique_ptr<DeviceWebView> m_WebView;
    std::unique_ptr<WebViewDelegateBridge> m_Bridge;
};

// The page a failed load shows: the description HTML-escaped into the red error text.
std::string MakeWebViewErrorPage(const std::string& description);
// Text safe inside HTML: & < > " ' as character references.
std::string EscapeHTML(const std::string& text);

// Hands the URL to the system (http, https and mailto only); nothing is reported back.
void OpenURLWithSystem(const char* url);
// Whether the status bar is shown (the web view shows it while open).
bool IsStatusBarShown();
