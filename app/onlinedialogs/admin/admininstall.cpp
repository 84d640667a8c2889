#include "app/onlinedialogs/admin/admininstall.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/onlinedialogs/admin/cmanageusersdia.h"

namespace {

constexpr std::int32_t kAdministrators = 0;
constexpr std::int32_t kOperatorsFull = 1;

bool OpenUsersDialog(QuarnLobbyManager& manager, std::int32_t kind) {
    if (kind == kAdministrators)
        return OpenAdminUsersDialog(&manager) != nullptr;
    return OpenSysopUsersDialog(&manager, kind != kOperatorsFull) != nullptr;
}

// An account the server sent goes to the newest users dialog; a damaged one is reported and
// leaves the dialog as it was.
void ShowUserRecord(SocketsMessage& message) {
    CManageUsersDia* dialog = CManageUsersDia::CurrentUserDialog();
    if (!dialog)
        return;
    RZPlayerDataEx account;
    if (!account.Read(message.GetReadStream())) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("The server's account record could not be read."));
        return;
    }
    dialog->ShowUser(account);
}

} // namespace

void InstallAdminDialogs() {
    auto& staff = QuarnLobbyManager::StaffDialogs::Get();
    staff.openUsers = &OpenUsersDialog;
    staff.userRecord = &ShowUserRecord;
}
