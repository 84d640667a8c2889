#pragma once
// Mail through the desktop's mail program: the message (subject, body, one attachment) is
// handed to "xdg-email", which opens the user's mail program with it; the user picks the
// recipients and sends. The tool is looked up on PATH when the object is made, so the
// program starts without it. Errors are shown with the mail error texts.
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class CMapi {
public:
    // Status: ready, or the mail tool is missing.
    static constexpr std::int32_t kReady = 0;
    static constexpr std::int32_t kNotLoaded = 2;
    // Results of SendMail (the mail error codes).
    static constexpr std::int32_t kSent = 0;
    static constexpr std::int32_t kCancelled = 1;
    static constexpr std::int32_t kFailure = 2;
    static constexpr std::int32_t kAttachmentMissing = 11;
    static constexpr std::int32_t kAttachmentNotReadable = 12;

    // With ask set, a long operation (message 1652) is begun first; when the feedback manager
    // refuses it, the mail tool is not looked up and nothing is ever sent.
    explicit CMapi(bool ask);
    // Ends the long operation when this object began it.
    virtual ~CMapi();
    CMapi(const CMapi&) = delete;
    CMapi& operator=(const CMapi&) = delete;

    std::int32_t GetStatus() const { return status_; }
    bool IsOperationBegun() const { return operationBegun_; }

    // Hands the message to the mail tool and waits for it (bounded); a failure is shown with
    // ShowMapiError. Answers the mail error code; kNotLoaded when the tool is missing.
    std::int32_t SendMail(const SString& subject, const SString& body, const SString& attachment);
    // Shows the text of the code (nothing for a cancelled mail).
    static void ShowMapiError(std::int32_t code);
    // The text of a mail error code.
    static SString GetMapiErrorText(std::int32_t code);
    // A line feed, message 1654, a blank, the edition's name and ".\n".
    static SString GetMailClosingText();
    // The edition's name used in the closing text (set by the application at start-up).
    static void SetEditionName(const SString& name);

private:
    std::int32_t status_ = kNotLoaded;
    bool operationBegun_ = false;
    std::string tool_;
};
