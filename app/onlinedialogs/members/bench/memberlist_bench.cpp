// The member list dialog filled from a server list of 20,000 members whose names the lobby
// knows, then scrolled to its last row and painted there, as a user sees a crowded server's
// titled players or a full channel. Goal: under 300 ms.
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playeridcache.h"
#include "app/online/userlistsrecord.h"
#include "app/onlinedialogs/members/channelmembersdia.h"
#include "framework/window/zwinit.h"
#include "platform/window/guiapp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Both ServerList and the scroll to the last row use this count, so the row scrolled to is the
// last one the list holds.
constexpr int kMembers = 20000;
constexpr std::int32_t kFirstId = 100000;

// Fills the three parallel columns that the dialog reads by index: user id, session number and
// rank word. For k = 36 that gives id 100036, session 37 and the word 0x10003, which is rank code
// 3 with a 1 in the upper half.
UserListsRecord ServerList() {
    UserListsRecord list;
    for (int k = 0; k < kMembers; ++k) {
        list.listA.Append(kFirstId + k);
        list.listB.Append(k % 9 == 0 ? 1 + k % 400 : 0);
        list.listC.Append(k % 11 | ((k % 4 == 0 ? 1 : 0) << 16));
    }
    return list;
}

void KnowEveryName(PlayerIdCache& cache) {
    std::vector<DatabaseIdItem> places;
    places.reserve(kMembers);
    // 7919 shares no factor with 20000, so the names are all different and out of id order:
    // member0, member7919, member15838, member3757. The largest product, about 158 million, still
    // fits an int.
    for (int k = 0; k < kMembers; ++k)
        places.push_back({kFirstId + k,
                          SString(("member" + std::to_string((k * 7919) % kMembers)).c_str()),
                          GeoPosition{-60.0 + k % 120, -170.0 + k % 340, 1 + k % 200}});
    cache.AddPlaces(places);
}

void BM_MemberListDialogOf20000MembersScrolledToTheEnd(benchmark::State& state) {
    plat::EnsureGuiApplication();
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    LobbyTestBed bed;
    ZWInit();
    {
        // The inner block destroys the manager before ZWExit runs.
        LobbyManager manager(LogonIdentity("tester"), nullptr);
        KnowEveryName(manager.GetPlayerIdCache());
        const UserListsRecord list = ServerList();
        ModalDialogDriver driver;
        int rows = 0;
        for (auto _ : state) {
            CChannelMembersDia dialog(nullptr, list, manager, 0);
            // Armed before DoModal, because that call does not return until the dialog closes; the
            // WM_CLOSE at the end of the callback is what lets the iteration finish.
            driver.Arm([&](plat::HWND window) {
                ChannelMemberListControl* control = dialog.GetListControl();
                control->EnsureVisible(kMembers - 1);
                control->Update();
                rows = dialog.GetRows().GetItemCount();
                plat::SendMessage(window, plat::WM_CLOSE, 0, 0);
            });
            dialog.DoModal();
        }
        state.counters["rows"] = rows;
    }
    ZWExit();
    unsetenv("ARDENIX_RESOURCES");
}
BENCHMARK(BM_MemberListDialogOf20000MembersScrolledToTheEnd)->Unit(benchmark::kMillisecond);

} // namespace
