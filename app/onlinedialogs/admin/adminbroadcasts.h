#pragma once
// AdminBroadcasts: the server's broadcast entries, each a name with its costs per duration and
// its duration (0 to 65535 each). An entry nobody touched goes back as it came; a number typed
// outside 0 to 65535 is refused with the range message instead of wrapping.
#include "app/dialogs/rzdialog.h"
#include "app/online/lobby/quarnlobbymanager.h"

#include <vector>

class AdminBroadcasts : public RZDialog {
public:
    // Its own number: 25109 is the server statistics'.
    static constexpr unsigned kTemplate = 25119;
    static constexpr int kList = 2580;
    static constexpr int kName = 1003;
    static constexpr int kCosts = 40455;
    static constexpr int kDuration = 2510;
    static constexpr int kAdd = 2484;
    static constexpr int kDelete = 2581;
    static constexpr int kMostValue = 65535;

    using Entry = QuarnLobbyManager::BroadcastAccount;

    AdminBroadcasts(plat::CWnd* parent, const std::vector<Entry>& entries);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

    // The entries in list order (after OK: the edited ones).
    const std::vector<Entry>& GetEntries() const { return entries_; }
    // Adds the edits' entry; false (nothing added) when a number is outside 0 .. 65535.
    bool Add();
    void Delete();

private:
    void ShowSelected();

    std::vector<Entry> entries_;
};

// Runs the dialog over the current frame on the entries; on OK they are the edited ones.
bool RunBroadcastsDialog(std::vector<QuarnLobbyManager::BroadcastAccount>& entries);
