#pragma once

#include <functional>
#include <string>
#include <vector>

// The platform's compose sheets (mail, text message, tweet) and the photo album. A presented sheet is
// shown until the input script's "sheet <cancelled|saved|sent|failed|done>" finishes the sheet shown last,
// which answers its completion with the result's number for its kind (mail: cancelled 0, saved 1, sent 2,
// failed 3; message: cancelled 0, sent 1, failed 2; tweet: cancelled 0, done 1; a result the kind does not
// have is refused). A sent mail or message and a done tweet are recorded at the social server
// ("POST /social/message": kind, and the sheet's subject, body, recipients, text, URL, image file name).
// Whether a sheet can send is the device file's canSendMail, canSendText, canSendTweet.
enum ComposeSheetKind
{
    kComposeMail,
    kComposeMessage,
    kComposeTweet,
};

struct ComposeSheet
{
    ComposeSheetKind kind = kComposeMail;
    std::string subject;
    std::string body;
    bool bodyIsHTML = false;
    std::vector<std::string> recipients;
    std::string text;
    std::string url;
    std::string imagePath; // the attached image's file (empty: none)
    bool formSheet = false;
    bool animated = true;
    std::function<void(int result)> completion;
};

bool ComposeCanSendMail();
bool ComposeCanSendText();
bool ComposeCanSendTweet();
void PresentComposeSheet(const ComposeSheet& sheet);
// Dismisses the sheet shown last (animated or not); false when none is shown.
bool DismissComposeSheet(bool animated);
// The sheets presented and not dismissed, oldest first (tests).
std::vector<ComposeSheet> GetShownComposeSheets();
// Finishes the sheet shown last with a result word; false when none is shown or its kind has no such
// result.
bool FinishComposeSheet(const std::string& result);

// The photo album: the sandbox's "Media/PhotoAlbum" folder. Saving copies an image file (PNG or JPEG) into
// it under the given plain file name and answers from the run loop with an empty error, or with an error
// for an image that cannot be read or a name that is not plain.
std::string GetPhotoAlbumFolder();
bool IsPlainAlbumName(const std::string& name);
void SaveImageToPhotoAlbum(const std::string& imagePath, const std::string& name,
                           std::function<void(const std::string& error)> completion);

void RegisterComposeSheetInputCommands();
void ResetComposeSheets();
