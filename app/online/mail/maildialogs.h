#pragma once
// The mail dialog the lobby runs: the compose dialog, installed by the program's windows (or a
// test's script); a mail is cancelled when none is installed.
#include "app/online/mail/messagingitem.h"

#include <functional>
#include <vector>

struct MailDialogs {
    // The compose dialog over the message, changed in place, offering the user's friends as
    // recipients; true on OK.
    std::function<bool(MessagingItem&, const std::vector<SString>& friendNames)> compose;

    // The installed answers.
    static MailDialogs& Get();
};
