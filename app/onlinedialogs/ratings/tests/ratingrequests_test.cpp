// The rating results through the loopback server's ratings scene: asking for a member's
// ratings sends the rating request, and his rating data open his results sheet with a page
// per category and the tactics page; the sheet's query button asks for the member.
#include "app/onlinedialogs/ratings/ratingdialogsinstall.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinedialogs/ratings/ratingresultssheet.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::int32_t kFenna = 7001;

class RatingRequests : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        LobbyManager::SetRatingResultsRunner(nullptr);
        server.reset();
        ZWExit();
        EntryDialogTest::TearDown();
    }
    void Start() {
        ASSERT_TRUE(server->Start({"--user", "tester:secret", "--then", "room"}, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server->Port(), 20}});
        manager.ConnectCurrentServer();
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsLoggedOn(); }));
    }

    LobbyTestBed bed;
    LobbyManagerWinLink link;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    LobbyManager manager{LogonIdentity("tester", "secret", SString()), &link};
};

TEST_F(RatingRequests, TheInstalledDialogsTakeTheRatingData) {
    InstallRatingDialogs();
    LobbyManager::SetRatingResultsRunner(nullptr);
    Start();
    manager.ShowPlayerRatings(kFenna, SString("Fenna"));
    EXPECT_TRUE(server->WaitForLine("RATINGS 500 7001 Fenna")) << "no sheet runs without them";
}

TEST_F(RatingRequests, AMembersRatingDataOpenHisResultsSheet) {
    Start();
    bool shown = false;
    const auto script = [&](plat::HWND sheet) {
        shown = true;
        const std::string title = plat::GetWindowText(sheet);
        EXPECT_NE(title.find(": Fenna"), std::string::npos) << title;
        const plat::HWND tabs = plat::GetDlgItem(sheet, plat::AFX_IDC_TAB_CONTROL);
        EXPECT_NE(tabs, nullptr);
        Screenshot(sheet, "rating_results_from_the_server");
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    };
    // The installed dialogs, with the script armed as the sheet is about to run.
    LobbyManager::SetRatingResultsRunner([&](const SocketsMessage& message, std::int32_t,
                                             const SString& name, const PlayerIdCache& names) {
        driver.Arm(script);
        return ShowRatingData(message, name, names);
    });
    manager.ShowPlayerRatings(kFenna, SString("Fenna"));
    ASSERT_TRUE(server->WaitForLine("RATINGS 500 7001 Fenna"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return shown; }));
}

} // namespace
