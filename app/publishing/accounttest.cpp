/*
 * Tries a publishing account end to end over one connection: log in, enter the folder, upload a
 * tiny file and delete it. The stages run in that order and the first to fail ends the test, so
 * each result also says that the earlier stages worked. The result and the reason then go to the
 * text function, which shows the reason for a failed connection only and fixed words otherwise.
 */
#include "app/publishing/accounttest.h"

#include "platform/internet/ftpconnection.h"
#include "platform/system/privatefiles.h"

#include <filesystem>

namespace {

constexpr const char* kTestFileName = "xytestxy.htm";
constexpr const char* kTestFileBytes = "xxxx";

} // namespace

AccountTestResult TestPublishAccount(const PublishSettings& settings, std::string& reason,
                                     const std::string& certificateFile) {
    reason.clear();
    plat::RZFtpConnection connection(false, settings.Secure ? plat::FtpSecurity::Tls
                                                            : plat::FtpSecurity::Plain);
    connection.SetCertificateFile(certificateFile);
    if (!connection.Connect(settings.URL.GetStr(), settings.User.GetStr(),
                            settings.Password.GetStr())) {
        reason = connection.GetLastError();
        return AccountTestResult::NoConnection;
    }
    // An empty subfolder skips the change of directory, so the upload then goes to wherever the
    // login starts.
    if (settings.Subdir.Len() > 0 && !connection.SetDirectory(settings.Subdir.GetStr())) {
        reason = connection.GetLastError();
        return AccountTestResult::NoFolder;
    }
    const std::string folder = plat::MakePrivateRuntimeFolder("ardenix-web");
    const std::string local = folder + "/" + kTestFileName;
    // The folder is checked first: with an empty name the path would be "/xytestxy.htm", in the
    // root directory, and the short circuit keeps that from being written.
    if (folder.empty() || !plat::WriteFileNoFollow(local, kTestFileBytes)) {
        reason = "cannot write the test file";
        return AccountTestResult::NoUpload;
    }
    const bool uploaded = connection.Upload(local, kTestFileName);
    if (uploaded)
        connection.Delete(kTestFileName);
    else
        reason = connection.GetLastError();
    std::error_code ignored;
    // The error_code form does not throw for a file system error, so a local file that cannot be
    // removed does not change the outcome.
    std::filesystem::remove(local, ignored);
    return uploaded ? AccountTestResult::Connected : AccountTestResult::NoUpload;
}

std::string AccountTestText(AccountTestResult result, const std::string& reason) {
    switch (result) {
    case AccountTestResult::Connected:
        return "Connected, OK";
    case AccountTestResult::NoFolder:
        return "Subdirectory Problem";
    case AccountTestResult::NoUpload:
        return "Can't upload";
    case AccountTestResult::NoConnection:
        return reason.empty() ? "Can't establish internet connection" : reason;
    }
    // Reached only with a value that is none of the enumerators.
    return {};
}
