/*
 * Edits a private copy of the broadcast entries in a modal dialog and hands it back only on OK. A
 * list box row and its entry are matched by index alone, so adding and deleting change the list
 * box and the vector together. Clicks arrive in OnCommand, which passes everything it does not
 * handle to the base class.
 */
#include "app/onlinedialogs/admin/adminbroadcasts.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/onlinedialogs/admin/adminvalidation.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

constexpr std::int32_t kNumberRangeText = 3724;

// The range message of a number outside 0 .. 65535.
void RefuseNumber(plat::HWND edit) {
    // Without a feedback manager the message is skipped, but the focus still moves to the refused
    // edit.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(GetMessageText(kNumberRangeText));
    plat::SetFocus(edit);
}

} // namespace

AdminBroadcasts::AdminBroadcasts(plat::CWnd* parent, const std::vector<Entry>& entries)
    : RZDialog(kTemplate, parent), entries_(entries) {}

plat::BOOL AdminBroadcasts::OnInitDialog() {
    RZDialog::OnInitDialog();
    const plat::HWND list = GetDlgItem(kList);
    // Row n must stay entries_[n], so the list box has to keep the order of insertion and must not
    // sort.
    for (const Entry& entry : entries_)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(entry.name.GetStr()));
    return 1;
}

plat::BOOL AdminBroadcasts::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (id == kList && code == plat::LBN_SELCHANGE) {
        ShowSelected();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kAdd) {
        Add();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kDelete) {
        Delete();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void AdminBroadcasts::ShowSelected() {
    const auto selected = plat::SendMessage(GetDlgItem(kList), plat::LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected; the sign is tested before the cast, which
    // would turn -1 into a huge index.
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries_.size())
        return;
    // The edits are not tied to the row afterwards: changing them and clicking Add appends a new
    // entry and leaves the selected one as it is.
    const Entry& entry = entries_[static_cast<std::size_t>(selected)];
    SetDlgItemText(kName, entry.name.GetStr());
    SetDlgItemText(kCosts, std::to_string(entry.first));
    SetDlgItemText(kDuration, std::to_string(entry.second));
}

bool AdminBroadcasts::Add() {
    Entry entry;
    entry.name = SString(plat::GetWindowText(GetDlgItem(kName)).c_str());
    // Costs are checked before duration, and the first bad number ends the call while the entry is
    // still local, so no half-filled entry is stored. 65535 passes; 65536, -1 and an empty edit
    // are refused.
    for (const auto& [id, value] :
         {std::pair{kCosts, &entry.first}, std::pair{kDuration, &entry.second}}) {
        int typed = 0;
        const plat::HWND edit = GetDlgItem(id);
        if (!adminvalidation::ParseInt(plat::GetWindowText(edit), typed) || typed < 0 ||
            typed > kMostValue) {
            RefuseNumber(edit);
            return false;
        }
        *value = typed;
    }
    entries_.push_back(entry);
    plat::SendMessage(GetDlgItem(kList), plat::LB_ADDSTRING, 0,
                      reinterpret_cast<plat::LPARAM>(entry.name.GetStr()));
    // Only the name is cleared; costs and duration stay in their edits for the next entry.
    SetDlgItemText(kName, "");
    return true;
}

void AdminBroadcasts::Delete() {
    const plat::HWND list = GetDlgItem(kList);
    const auto selected = plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries_.size())
        return;
    // Row and entry go together, so the later ones move up by one in both and the indexes still
    // agree.
    plat::SendMessage(list, plat::LB_DELETESTRING, static_cast<plat::WPARAM>(selected), 0);
    entries_.erase(entries_.begin() + selected);
}

void AdminBroadcasts::OnOK() {
    EndDialog(plat::IDOK);
}

bool RunBroadcastsDialog(std::vector<QuarnLobbyManager::BroadcastAccount>& entries) {
    // Declared before the dialog so that it is destroyed after it.
    CurrentFrameParent parent;
    AdminBroadcasts dialog(parent.Get(), entries);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    entries = dialog.GetEntries();
    return true;
}
