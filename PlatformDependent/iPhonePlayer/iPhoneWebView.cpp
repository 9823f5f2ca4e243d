#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"
#include "Platform/Device/DeviceWebView.h"
#include "Runtime/Misc/Player.h"

namespace
{
bool gStatusBarShown = false;
}

class WebViewDelegateBridge : public DeviceWebView::Delegate
{
public:
    explicit WebViewDelegateBridge(WebViewController& controller) : m_Controller(controller) {}
    void DidStartLoad() override { m_Controller.WebViewDidStartLoad(); }
    void DidFinishLoad() override { m_Controller.WebViewDidFinishLoad(); }
    void DidFailLoad(const std::string& error) override { m_Controller.WebViewDidFailLoadWithError(error); }

private:
    WebViewController& m_Controller;
};

std::string EscapeHTML(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string MakeWebViewErrorPage(const std::string& description)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHTML(description) +
           "</font></center></html>";
}

WebViewController::WebViewController()
    : m_WebView(new DeviceWebView({0, 16, 320, 432}, {0, 448, 320, 32}, "Close")),
      m_Bridge(new WebViewDelegateBridge(*this))
{
    m_WebView->SetDelegate(m_Bridge.get());
    m_WebView->SetCloseAction([this] { Action(); });
}

WebViewController::~WebViewController()
{
    m_WebView->Remove();
    m_WebView->SetDelegate(nullptr);
}

void WebViewController::Load(const std::string& url)
{
    m_WebView->Show();
    gStatusBarShown = true;
    m_WebView->LoadURL(url);
}

void WebViewController::Action()
{
    m_WebView->Remove();
    gStatusBarShown = false;
    SetPlayerPause(0);
}

void WebViewController::WebViewDidFailLoadWithError(const std::string& description)
{
    m_WebView->LoadHTMLString(MakeWebViewErrorPage(description));
}

void OpenURLWithSystem(const char* url)
{
    DeviceOpenURL(url != nullptr ? url : "");
}

bool IsStatusBarShown()
{
    return gStatusBarShown;
}
