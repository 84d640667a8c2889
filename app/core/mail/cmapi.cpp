/*
 * Sends a mail by running an external tool and turns its outcome into mail error codes and texts.
 * The constructor settles whether sending is possible at all: it may first begin a long operation,
 * then looks up the tool and sets the status that SendMail tests. The destructor closes an
 * operation begun there, so the object's lifetime spans the whole operation. Error texts and the
 * edition name are shared by all objects and need no instance.
 */
#include "app/core/mail/cmapi.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/mail/mapisendmail.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/base/direntry.h"
#include "platform/system/process.h"

#include <utility>
#include <vector>

namespace {
constexpr std::int32_t kMsgSendingMail = 1652;
constexpr std::int32_t kMsgMailClosing = 1654;
constexpr const char* kMailTool = "xdg-email";
// The mail tool returns once the mail program has the message; a hanging tool is given up.
constexpr int kToolWaitMs = 120000;

// The static is made on first use and handed out by reference, so SetEditionName can assign
// through it and readers get the default until then.
SString& EditionName() {
    static SString name("Ardenix");
    return name;
}

// Searched from the front by GetMapiErrorText. Codes need not be contiguous: 7 has no entry and
// gets the "Unknown error." text.
const std::pair<std::uint32_t, const char*> kErrorTexts[] = {
    {0, "The call succeeded."},
    {1, "The user canceled one of the dialog boxes."},
    {2, "One or more unspecified errors occurred."},
    {3, "There was no default logon, and the user failed to log on successfully when the logon "
        "dialog box was displayed."},
    {4, "An attachment could not be written to a temporary file because there was not enough "
        "space on the disk."},
    {5, "There was insufficient memory to proceed."},
    {6, "Access denied."},
    {8, "The user had too many sessions open simultaneously."},
    {9, "There were too many file attachments."},
    {10, "There were too many recipients."},
    {11, "An attachment could not be located at the specified path. Either the drive letter was "
         "invalid, the path was not found on that drive, or the file was not found in that "
         "path."},
    {12, "The specified attachment could not be opened."},
    {13, "An attachment could not be written to a temporary file. Check directory permissions."},
    {14, "A recipient did not appear in the address list."},
    {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC."},
    {16, "A matching message could not be found."},
    {17, "An invalid message identifier was passed in the lpszMessageID parameter."},
    {18, "The text in the message was too large."},
    {19, "An invalid session handle was used for the lhSession parameter. The session was not "
         "terminated."},
    {20, "Type not supported"},
    {21, "A recipient matched more than one of the recipient descriptor structures and "
         "MAPI_DIALOG was not set."},
    {22, "Message is in use."},
    {23, "Network failure."},
    {24, "The value of the nEditFields parameter was outside the range of 0 through 4. No list "
         "of recipient entries was returned."},
    {25, "One or more recipients were invalid or did not resolve to any address."},
    {26, "The operation was not supported by the underlying messaging system."},
    {0x80004005u, "The function cannot find a matching value."},
    {0x80040401u, "Timeout."},
};
} // namespace

CMapi::CMapi(bool ask) {
    if (ask) {
        FeedBackManager* manager = GetFeedBackManager();
        if (manager != nullptr) {
            // Returning here leaves status_ at kNotLoaded and operationBegun_ false, so SendMail
            // refuses and the destructor ends nothing. Without a manager the lookup goes ahead and
            // no operation is begun.
            if (!manager->BeginOperation(GetMessageText(kMsgSendingMail)))
                return;
            operationBegun_ = true;
        }
    }
    tool_ = plat::FindProgram(kMailTool, {});
    status_ = tool_.empty() ? kNotLoaded : kReady;
}

CMapi::~CMapi() {
    if (operationBegun_)
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->EndOperation();
}

// Blocks the caller until the tool ends or kToolWaitMs, two minutes, has passed; a timeout comes
// back as kFailure.
std::int32_t CMapi::SendMail(const SString& subject, const SString& body,
                             const SString& attachment) {
    // No error is shown on this path. kNotLoaded and kFailure are both 2, so only GetStatus tells
    // a missing tool from a failed call.
    if (status_ != kReady)
        return kNotLoaded;
    // The file list stays empty for an empty attachment name, and the tool then gets no "--attach"
    // argument.
    MapiMessage message{subject.GetStr(), body.GetStr(), {}};
    if (attachment.Len() > 0)
        message.files.push_back(
            MapiFileDesc{attachment.GetStr(), DirEntry(attachment).GetName().GetStr()});
    const std::int32_t code = MAPISendMail(tool_, message, kToolWaitMs);
    if (code != kSent)
        ShowMapiError(code);
    return code;
}

// The cast lets negative codes match the unsigned table: -2147467259 becomes 0x80004005.
SString CMapi::GetMapiErrorText(std::int32_t code) {
    for (const auto& [value, text] : kErrorTexts)
        if (value == static_cast<std::uint32_t>(code))
            return SString(text);
    return SString("Unknown error.");
}

// Without a feedback manager the error is dropped silently, so callers that must react need the
// code SendMail answers.
void CMapi::ShowMapiError(std::int32_t code) {
    if (code == kCancelled)
        return;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowError(SString("MAPI error: ") + GetMapiErrorText(code));
}

// Put together anew on each call, so a name set later shows in the next text. With the default
// name it ends in " Ardenix.\n".
SString CMapi::GetMailClosingText() {
    return SString("\n") + GetMessageText(kMsgMailClosing) + " " + EditionName() + ".\n";
}

void CMapi::SetEditionName(const SString& name) {
    EditionName() = name;
}
