#pragma once
// The test of a publishing account: log in, enter the folder, upload a small file and delete it
// again, so that nothing is left behind on the server.
#include "app/publishing/publishsettings.h"

#include <string>

// The outcomes of the account test.
enum class AccountTestResult {
    Connected,    // logged in, uploaded and deleted
    NoConnection, // the login failed
    NoFolder,     // the folder is not there
    NoUpload      // the upload failed
};

// Runs the test with the settings' server, folder and account. The local test file is written
// in a private temporary folder and removed afterwards; reason receives the server's answer on
// failure (never the password).
AccountTestResult TestPublishAccount(const PublishSettings& settings, std::string& reason,
                                     const std::string& certificateFile = {});

// The text the user is shown for an outcome.
std::string AccountTestText(AccountTestResult result, const std::string& reason);
