/*
 * Keeps a stack of shown mail, message and tweet sheets and lets the input script end the top one
 * with a named result. FinishComposeSheet translates the result into the number for the sheet's
 * kind, has a sent sheet recorded by the social server, and then calls the sheet's completion,
 * which is expected to call DismissComposeSheet. Separately, images are checked and copied into a
 * photo album folder in the sandbox, with the outcome delivered through the run loop.
 */
#include "Platform/Services/ComposeSheets.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/ServiceAsk.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstring>

namespace
{
// The last element is the topmost sheet, the one that finishing and dismissing act on.
std::vector<ComposeSheet>& ShownComposeSheets()
{
    static std::vector<ComposeSheet> sheets;
    return sheets;
}

// The result's number for the sheet's kind, -1 when the kind has no such result.
int ComposeResultNumber(ComposeSheetKind kind, const std::string& result)
{
    static const char* const mail[] = {"cancelled", "saved", "sent", "failed"};
    static const char* const message[] = {"cancelled", "sent", "failed"};
    static const char* const tweet[] = {"cancelled", "done"};
    // Numbers are positions in the kind's own list: "sent" is 2 for mail, 1 for a message and -1
    // for a tweet. The count below has to match the length of the chosen list.
    const char* const* names = kind == kComposeMail ? mail : kind == kComposeMessage ? message : tweet;
    const int count = kind == kComposeMail ? 4 : kind == kComposeMessage ? 3 : 2;
    for (int i = 0; i < count; ++i)
        if (result == names[i])
            return i;
    return -1;
}

// The number has a meaning only together with the kind: 1 is a sent message or a done tweet, but
// merely a saved mail.
bool IsComposeSent(ComposeSheetKind kind, int result)
{
    return (kind == kComposeMail && result == 2) || (kind == kComposeMessage && result == 1) ||
           (kind == kComposeTweet && result == 1);
}

// "/a/b/c.png" gives "c.png"; a path without a slash comes back whole, and an empty one stays
// empty.
std::string ComposeFileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RecordSentComposeSheet(const ComposeSheet& sheet)
{
    // Indexed by the sheet's kind, so the order has to follow the enum's values.
    static const char* const kinds[] = {"mail", "message", "tweet"};
    std::string recipients;
    // Joined with commas and no leading one: "a" and "b" become "a,b".
    for (const std::string& recipient : sheet.recipients)
        recipients += (recipients.empty() ? "" : ",") + recipient;
    // The outcome matters for the warning alone; the number handed to the sheet's completion does
    // not depend on it.
    AskService(GetDeviceFacts().socialServer, "/social/message",
               {{"kind", kinds[sheet.kind]},
                {"subject", sheet.subject},
                {"body", sheet.body},
                {"recipients", recipients},
                {"text", sheet.text},
                {"url", sheet.url},
                {"image", ComposeFileName(sheet.imagePath)}},
               [](int status, const std::string&, const std::string& error)
               {
                   if (status != 200)
                       WarningString("The sent message was not recorded: " +
                                     (error.empty() ? "status " + std::to_string(status) : error));
               });
}

// Decides by the leading bytes, the PNG signature or the JPEG start ff d8 ff, and not by the
// file's extension.
bool IsAlbumImage(const std::string& path)
{
    unsigned char head[8] = {};
    if (path.empty() || !ReadFileHead(path, head, sizeof(head)))
        return false;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return std::memcmp(head, png, 8) == 0 || (head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff);
}
} // namespace

// PresentComposeSheet does not consult this or the two checks below, so asking first is up to the
// caller.
bool ComposeCanSendMail()
{
    return GetDeviceFacts().canSendMail != 0;
}

bool ComposeCanSendText()
{
    return GetDeviceFacts().canSendText != 0;
}

bool ComposeCanSendTweet()
{
    return GetDeviceFacts().canSendTweet != 0;
}

void PresentComposeSheet(const ComposeSheet& sheet)
{
    static const char* const kinds[] = {"mail", "message", "tweet"};
    ShownComposeSheets().push_back(sheet);
    // Just the kind is logged, not the recipients or the text.
    LogString(std::string("Compose sheet: ") + kinds[sheet.kind]);
}

// Removes the topmost sheet without calling its completion; the argument has no effect. False
// means no sheet was shown.
bool DismissComposeSheet(bool)
{
    if (ShownComposeSheets().empty())
        return false;
    ShownComposeSheets().pop_back();
    return true;
}

std::vector<ComposeSheet> GetShownComposeSheets()
{
    return ShownComposeSheets();
}

bool FinishComposeSheet(const std::string& result)
{
    if (ShownComposeSheets().empty())
        return false;
    // A copy, because the completion may dismiss the sheet; that would destroy the stored element,
    // and the function being run with it.
    const ComposeSheet sheet = ShownComposeSheets().back();
    const int number = ComposeResultNumber(sheet.kind, result);
    // A result the kind does not have, such as "saved" for a message, leaves the sheet shown and
    // its completion uncalled.
    if (number < 0)
        return false;
    if (IsComposeSent(sheet.kind, number))
        RecordSentComposeSheet(sheet);
    // The completion dismisses the sheet (as the platform's delegates must).
    if (sheet.completion)
        sheet.completion(number);
    return true;
}

// Names the folder without creating it; SaveImageToPhotoAlbum does that when it writes.
std::string GetPhotoAlbumFolder()
{
    return GetSandboxRoot() + "/Media/PhotoAlbum";
}

// The name is appended to the album folder, so it must not lead out of it: slashes are not in the
// allowed set, and the leading dot check rules out "..". A name of 128 characters passes, one of
// 129 does not.
bool IsPlainAlbumName(const std::string& name)
{
    if (name.empty() || name.size() > 128 || name[0] == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return true;
}

void SaveImageToPhotoAlbum(const std::string& imagePath, const std::string& name,
                           std::function<void(const std::string& error)> completion)
{
    // Stays empty on success. The chain stops at the first step that fails, so nothing is created
    // or written for a bad name or an unreadable image.
    std::string error;
    std::string bytes;
    if (!IsPlainAlbumName(name))
        error = "the album name is not a plain file name";
    else if (!IsAlbumImage(imagePath) || !ReadTextFile(bytes, imagePath))
        error = "the image cannot be read";
    else if (!CreateDirectoryRecursive(GetPhotoAlbumFolder()) ||
             !WriteWholeFile(bytes.data(), bytes.size(), GetPhotoAlbumFolder() + "/" + name))
        error = "the album cannot be written";
    // Even an early failure is reported through the run loop, so the completion does not run
    // inside this call. Both values are captured by copy because the locals are gone by then.
    RunLoop::Main().PerformOnMainThread(
        [completion, error]
        {
            if (completion)
                completion(error);
        },
        false);
}

void RegisterComposeSheetInputCommands()
{
    RegisterInputScriptCommand("sheet",
                               [](const std::string& argument)
                               {
                                   // These are the results of all three kinds together. The word
                                   // alone is checked here; whether the shown sheet has that
                                   // result is found out later on the run loop, so true means
                                   // accepted, not finished.
                                   if (argument != "cancelled" && argument != "saved" && argument != "sent" &&
                                       argument != "failed" && argument != "done")
                                       return false;
                                   RunLoop::Main().PerformOnMainThread(
                                       [argument]
                                       {
                                           if (!FinishComposeSheet(argument))
                                               ErrorString("sheet: no sheet is shown that has the result " +
                                                           argument);
                                       },
                                       false);
                                   return true;
                               });
}

// Drops the sheets without calling their completions.
void ResetComposeSheets()
{
    ShownComposeSheets().clear();
}
