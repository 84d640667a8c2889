/*
 * Keeps one process-wide set of dialogs, built on first use with compose empty.
 */
#include "app/online/mail/maildialogs.h"

MailDialogs& MailDialogs::Get() {
    static MailDialogs dialogs;
    return dialogs;
}
