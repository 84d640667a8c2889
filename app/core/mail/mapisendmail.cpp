#include "app/core/mail/mapisendmail.h"

#include "platform/system/process.h"

namespace {
// The mail error codes answered here (those of CMapi).
constexpr std::int32_t kMailSent = 0;
constexpr std::int32_t kMailFailure = 2;
constexpr std::int32_t kMailAttachmentMissing = 11;
constexpr std::int32_t kMailAttachmentNotReadable = 12;

// The exit codes of xdg-email: 2 a file does not exist, 5 no permission to read a file; 1
// (syntax), 3 (a required tool missing) and 4 (the action failed) are failures.
std::int32_t MailCodeOfToolExit(int exitCode) {
    switch (exitCode) {
    case 0:
        return kMailSent;
    case 2:
        return kMailAttachmentMissing;
    case 5:
        return kMailAttachmentNotReadable;
    default:
        return kMailFailure;
    }
}
} // namespace

std::int32_t MAPISendMail(const std::string& tool, const MapiMessage& message, int waitMs) {
    std::vector<std::string> arguments{"--subject", message.subject, "--body", message.noteText};
    for (const MapiFileDesc& file : message.files) {
        arguments.emplace_back("--attach");
        arguments.emplace_back(file.path);
    }
    plat::ChildProcess child;
    if (!child.Start(tool, arguments))
        return kMailFailure;
    const bool exited = child.WaitForExit(waitMs);
    const int exitCode = child.End();
    return exited ? MailCodeOfToolExit(exitCode) : kMailFailure;
}
