/*
 * Plain C entry points that scripts call to share by mail, text message, tweet or feed post. Each
 * one wraps its C strings with NativeArgumentText, makes one call to a shared manager or a compose
 * function, and turns a bool answer into a NativeBool. Nothing is stored here, so whatever lasts
 * between calls lives in the managers. Sending and learning the outcome are separate calls: a
 * script starts a message or post with one native and asks for its result later with another.
 */
#include "Classes/PluginNatives.h"
#include "Classes/ServiceNatives.h"
#include "Classes/SharingManagers.h"
#include "Platform/Services/ComposeSheets.h"

// The sharing natives: mail, text messages, the social network, tweets and the photo album.
PLUGIN_NATIVE NativeBool CanSendEmail()
{
    // Asks the compose layer directly. SendEmail below forwards without making this check, so a
    // script that wants the answer first has to call both.
    return ToNativeBool(ComposeCanSendMail());
}

PLUGIN_NATIVE NativeBool SendEmail(const char* body, const char* subject)
{
    // Body comes before subject. Both are plain C strings, so swapping them on either side still
    // compiles and mixes up the mail.
    return ToNativeBool(
        EmailManager::Shared().SendEmail(NativeArgumentText(body), NativeArgumentText(subject)));
}

PLUGIN_NATIVE NativeBool GetSendEmailSuccessful()
{
    // No message is identified here: the answer comes from the same shared manager that SendEmail
    // used, not from a handle to one mail.
    return ToNativeBool(EmailManager::Shared().TakeSent());
}

PLUGIN_NATIVE NativeBool CanSendSMS()
{
    return ToNativeBool(ComposeCanSendText());
}

PLUGIN_NATIVE NativeBool SendSMS(const char* body)
{
    return ToNativeBool(SMSManager::Shared().SendSMS(NativeArgumentText(body)));
}

PLUGIN_NATIVE NativeBool GetSendSMSSuccessful()
{
    return ToNativeBool(SMSManager::Shared().TakeSent());
}

PLUGIN_NATIVE NativeBool PerformFacebookSSO(const char* token, const char* expiry)
{
    return ToNativeBool(
        FacebookManager::Shared().PerformSSO(NativeArgumentText(token), NativeArgumentText(expiry)));
}

PLUGIN_NATIVE NativeBool TokensAreValid(const char* token, const char* expiry)
{
    return ToNativeBool(
        FacebookManager::Shared().TokensAreValid(NativeArgumentText(token), NativeArgumentText(expiry)));
}

PLUGIN_NATIVE void FacebookLogout()
{
    FacebookManager::Shared().Logout();
}

PLUGIN_NATIVE void GetFacebookUserInfo()
{
    // Returns nothing to the script, so the user info cannot be read from this call's result.
    FacebookManager::Shared().GetUserInfo();
}

PLUGIN_NATIVE void GetFacebookFriendsList()
{
    FacebookManager::Shared().GetFriendsList();
}

PLUGIN_NATIVE void GetFacebookUserPermissions()
{
    FacebookManager::Shared().GetUserPermissions();
}

PLUGIN_NATIVE void GetFacebookFriendInfo(const char* personId)
{
    FacebookManager::Shared().GetFriendInfo(NativeArgumentText(personId));
}

PLUGIN_NATIVE void SendFacebookAppRequest(const char* message)
{
    FacebookManager::Shared().SendAppRequest(NativeArgumentText(message));
}

PLUGIN_NATIVE void PostToFacebook(const char* name, const char* caption, const char* description,
                                  const char* link, const char* picture)
{
    // Five arguments of one type, matched by position only; keep this order in step with the
    // script declaration.
    FacebookManager::Shared().PostToFeed(NativeArgumentText(name), NativeArgumentText(caption),
                                         NativeArgumentText(description), NativeArgumentText(link),
                                         NativeArgumentText(picture));
}

PLUGIN_NATIVE NativeBool GetFacebookPostSuccessful()
{
    return ToNativeBool(FacebookManager::Shared().TakePostSuccessful());
}

PLUGIN_NATIVE NativeBool GetFacebookAppRequestSuccessful()
{
    return ToNativeBool(FacebookManager::Shared().TakeAppRequestSuccessful());
}

PLUGIN_NATIVE NativeBool CanSendTweet()
{
    return ToNativeBool(ComposeCanSendTweet());
}

PLUGIN_NATIVE NativeBool SendTweet(const char* text, const char* url, const char* imagePath)
{
    return ToNativeBool(TwitterManager::Shared().SendTweet(NativeArgumentText(text), NativeArgumentText(url),
                                                           NativeArgumentText(imagePath)));
}

PLUGIN_NATIVE int TweetGetResolution()
{
    // Passed on as a plain int, unlike the other results, so values beyond yes and no reach the
    // script unchanged.
    return TwitterManager::Shared().TakeResolution();
}

PLUGIN_NATIVE NativeBool CopyImageToCameraRoll(const char* imagePath)
{
    return ToNativeBool(CopyImageToPhotoAlbum(NativeArgumentText(imagePath)));
}
