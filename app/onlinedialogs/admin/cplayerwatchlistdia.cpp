/*
 * Runs one modeless list box dialog whose content mirrors the names held by the lobby manager's
 * watch list. Adding changes the watch list first and then refills the box from it, while removing
 * takes the name out of both directly. The list is looked up through the lobby at each use, so a
 * lobby without a manager gives an empty box. A static pointer records the open dialog, and the
 * destructor clears it.
 */
#include "app/onlinedialogs/admin/cplayerwatchlistdia.h"

#include "app/dialogs/entry/dialogcommand.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/playeritemlist.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

CPlayerWatchListDia*& OpenDialog() {
    static CPlayerWatchListDia* open = nullptr;
    return open;
}

// The player's state bit that keeps him off the watch list.
constexpr std::uint32_t kUnlistedState = 0x1;

} // namespace

// The lobby is told here, before a window exists; when creation fails, deleting the object takes
// this back through the destructor.
CPlayerWatchListDia::CPlayerWatchListDia(QuarnLobbyWin& lobby)
    : RZModelessDialog(kTemplate, nullptr), lobby_(lobby) {
    lobby_.SetWatchListDialogOpen(true);
}

CPlayerWatchListDia::~CPlayerWatchListDia() {
    lobby_.SetWatchListDialogOpen(false);
    if (PlayerWatchList* list = GetWatchList())
        list->ForgetDialog();
    // The comparison matters for a dialog whose window could not be made: it was never recorded,
    // so its deletion must leave the record alone.
    if (OpenDialog() == this)
        OpenDialog() = nullptr;
}

CPlayerWatchListDia* CPlayerWatchListDia::Current() {
    return OpenDialog();
}

PlayerWatchList* CPlayerWatchListDia::GetWatchList() const {
    QuarnLobbyManager* manager = lobby_.GetQuarnManager();
    return manager ? manager->GetWatchList() : nullptr;
}

plat::BOOL CPlayerWatchListDia::OnInitDialog() {
    // The button that closes the dialog keeps its description's "Exit", which the base's
    // initialisation would replace by "OK".
    const std::string exitText = plat::GetWindowText(GetDlgItem(plat::IDOK));
    RZModelessDialog::OnInitDialog();
    SetDlgItemText(plat::IDOK, exitText.c_str());
    // The names the watch list holds, so that a reopened dialog shows them.
    ShowNames();
    return 1;
}

void CPlayerWatchListDia::ShowNames() {
    const plat::HWND names = GetDlgItem(kNames);
    plat::SendMessage(names, plat::LB_RESETCONTENT, 0, 0);
    if (PlayerWatchList* list = GetWatchList())
        for (const std::string& name : list->GetNames())
            plat::SendMessage(names, plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.c_str()));
}

plat::BOOL CPlayerWatchListDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        if (CommandId(wParam) == kAdd) {
            Add();
            return 1;
        }
        if (CommandId(wParam) == kRemove) {
            Remove();
            return 1;
        }
    }
    return RZModelessDialog::OnCommand(wParam, lParam);
}

// Players with the unlisted state bit or a name already in the box are skipped. The box is
// refilled only after the loop, so the check compares with the names shown before this call.
void CPlayerWatchListDia::Add() {
    QuarnLobbyManager* manager = lobby_.GetQuarnManager();
    PlayerWatchList* list = GetWatchList();
    if (!manager || !list)
        return;
    PlayerItemList selected;
    manager->NotifyWindowLink(selected);
    const plat::HWND names = GetDlgItem(kNames);
    for (std::int32_t row = 0; row < selected.GetCount(); ++row) {
        const PlayerItem* player = selected[row];
        if (!player || (player->GetState() & kUnlistedState) != 0)
            continue;
        const SString name = player->GetNameRef();
        // The search from -1 covers the whole box and ignores letter case, so "Anna" matches a
        // listed "ANNA"; no match gives LB_ERR, which is negative.
        const bool shown =
            plat::SendMessage(names, plat::LB_FINDSTRINGEXACT, static_cast<plat::WPARAM>(-1),
                              reinterpret_cast<plat::LPARAM>(name.GetStr())) >= 0;
        // Room is asked for again at each name, because the list can become full in the middle of
        // a large selection.
        if (!shown && list->CanAdd())
            list->Add(name);
    }
    ShowNames();
}

void CPlayerWatchListDia::Remove() {
    const plat::HWND names = GetDlgItem(kNames);
    const auto selected = plat::SendMessage(names, plat::LB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    char text[256] = {};
    // The text must be fetched before the row is deleted, since afterwards the same index names
    // the following row or none.
    plat::SendMessage(names, plat::LB_GETTEXT, static_cast<plat::WPARAM>(selected),
                      reinterpret_cast<plat::LPARAM>(text));
    plat::SendMessage(names, plat::LB_DELETESTRING, static_cast<plat::WPARAM>(selected), 0);
    if (PlayerWatchList* list = GetWatchList())
        list->Remove(SString(text));
}

CPlayerWatchListDia* OpenWatchListDialog(QuarnLobbyWin& lobby) {
    if (CPlayerWatchListDia* open = OpenDialog()) {
        plat::BringWindowToTop(open->m_hWnd);
        return open;
    }
    auto* dialog = new CPlayerWatchListDia(lobby);
    if (!dialog->Create(CPlayerWatchListDia::kTemplate, nullptr)) {
        delete dialog;
        return nullptr;
    }
    plat::ShowWindow(dialog->m_hWnd, plat::SW_SHOW);
    // Recorded only once the window exists, so the branch above can rely on its handle.
    OpenDialog() = dialog;
    return dialog;
}

void OpenPlayerWatchList(QuarnLobbyWin& lobby) {
    // The watch list (made on first use) opens its database and subscribes to the lists.
    if (QuarnLobbyManager* manager = lobby.GetQuarnManager())
        manager->OpenWatchList().Open();
    // This comes after the list is opened because a new dialog reads the names while it
    // initialises; one already open is only raised.
    OpenWatchListDialog(lobby);
}
