// The services the program installs for its watch sessions: the chairman's electronic board
// (the one adapter follows his kernel unless another adapter exists), the file a system
// operator's broadcast resumes from the broadcast list in the application-data folder, and the
// internet address the transmit command offers (the last web source, then the address typed
// before).
#include "app/playwindow/watchwin/watchsessionservices.h"

#include "app/chess/rzgame.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/follow/internetaddressdialog.h"
#include "app/game/follow/transmissionlist.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/startgamedata.h"
#include "app/online/models/watchsession.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/playwindow/watchwin/broadcastlist.h"
#include "common/testing/testfolders.h"
#include "common/testing/userfolders.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/tests/scratchfolder.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace watchsessionservicestest {

constexpr std::int32_t kSessionId = 3701;

// The lobby of the test: a system operator who may want his electronic board.
class BoardHost : public SessionHost {
public:
    int Send(const SocketsMessage&, std::int32_t) override { return 1; }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return true; }
    bool IsGuest() const override { return false; }
    bool WantsElectronicBoard() const override { return wantsBoard; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    bool wantsBoard = false;
};

class KernelLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = 0;
};

class WatchServicesTest : public testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        InstallWatchSessionServices();
    }
    void TearDown() override {
        DeleteElectronicBoard();
        session.reset();
        kernel.reset();
        DeleteTransmissionList();
        WatchSession::SetServices({});
        WatchGameKernel::SetElectronicBoardOpener(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // The chairman session of a broadcast record; its frame gives it a watch kernel when asked.
    void OpenBroadcast(std::int32_t sessionId, bool withKernel) {
        session.reset();
        kernel.reset();
        RZStartBroadcastData record;
        record.sessionId = sessionId;
        session = WatchSession::CreateForBroadcast(&host, record, [&](WatchSession& opened, bool) {
            auto owned = std::make_unique<KernelLink>();
            KernelLink& link = *owned;
            opened.SetWinLink(std::move(owned));
            if (withKernel) {
                kernel = std::make_unique<WatchGameKernel>(new RZGame, true, &kernelLink, ticks,
                                                           &opened);
                link.kernel = kernel.get();
            }
            return true;
        });
        ASSERT_NE(session, nullptr);
    }

    ScratchFolder scratch{"ardenix-watchservices-"};
    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    BoardHost host;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<WatchGameKernel> kernel;
};

// A chairman who wants his board gets the program's one adapter on his kernel; an adapter
// already serving another kernel stays that kernel's; a session without a kernel starts none.
TEST_F(WatchServicesTest, TheChairmansBoardFollowsHisKernelUnlessAnotherAdapterExists) {
    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    host.wantsBoard = true;
    OpenBroadcast(kSessionId, true);
    EXPECT_TRUE(IsElectronicBoardOf(kernel.get()));
    EXPECT_NE(dynamic_cast<WatchServerDGTBoard*>(GetElectronicBoard()), nullptr);
    DeleteElectronicBoard();

    WatchGameKernel other(new RZGame, true, &kernelLink, ticks, nullptr);
    StartElectronicBoard(std::make_unique<WatchServerDGTBoard>(&other, nullptr));
    ASSERT_TRUE(IsElectronicBoardOf(&other));
    OpenBroadcast(kSessionId, true);
    EXPECT_FALSE(IsElectronicBoardOf(kernel.get()));
    EXPECT_TRUE(IsElectronicBoardOf(&other)) << "the other kernel keeps its adapter";
    DeleteElectronicBoard();

    OpenBroadcast(kSessionId, false);
    EXPECT_FALSE(ElectronicBoardExists()) << "no kernel";
}

// The broadcast list of the application-data folder names the file a session's transmission
// follows: a listed session resumes it when its broadcast record comes again, another session
// transmits nothing.
TEST_F(WatchServicesTest, ABroadcastResumesTheTransmissionOfItsListedFile) {
    const ardenix_testing::UserFoldersBelow folders(scratch.path);
    SystemInfo info((scratch.path / "bin" / "Ardenix11").c_str());
    const std::string target = (scratch.path / "round.pgn").string();
    std::ofstream(target) << "";
    BroadcastList(std::string(info.GetAppDataProgramFolder().GetFull(true).GetStr()))
        .SetPath(kSessionId, SString(target.c_str()));
    for (const std::int32_t sessionId : {kSessionId, kSessionId + 1}) {
        OpenBroadcast(sessionId, true);
        RZStartBroadcastData record;
        record.sessionId = sessionId;
        ASSERT_TRUE(session->UpdateBroadcastData(record));
        EXPECT_EQ(session->HasPgnTransmission(), sessionId == kSessionId) << sessionId;
    }
}

// The transmit command's address question, after the kind question answered "a file on a web
// or FTP server": the first offer is the last web source of the program's transmission list
// with its user (nothing without a list); after an address the command refuses, the address
// typed is offered again.
class AddressQuestionTest : public WatchServicesTest {
protected:
    void SetUp() override {
        WatchServicesTest::SetUp();
        InstallEntryDialogs();
        driver = std::make_unique<ModalDialogDriver>();
        offered.clear();
        InternetAddressDialogHook() = [](SString& address, SString& user, SString&) {
            offered.emplace_back(address.GetStr(), user.GetStr());
            if (offered.size() > 1)
                return false;
            address = SString(kRefused);
            return true;
        };
    }
    void TearDown() override {
        EXPECT_EQ(driver->Pending(), 0u);
        driver.reset();
        InternetAddressDialogHook() = nullptr;
        WatchServicesTest::TearDown();
    }
    // Answers the kind question with its second choice.
    void AnswerInternet() {
        driver->Arm([](plat::HWND dialog) {
            const std::string internet = GetMessageText(2253).GetStr();
            for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
                 child = plat::GetWindow(child, plat::GW_HWNDNEXT))
                if (plat::GetClassName(child) == plat::WC_BUTTON)
                    plat::SendMessage(child, plat::BM_SETCHECK,
                                      plat::GetWindowText(child) == internet ? plat::BST_CHECKED
                                                                             : plat::BST_UNCHECKED,
                                      0);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
    }

    // A web address that is no PGN file.
    static constexpr const char* kRefused = "http://127.0.0.1:9/games.txt";
    static constexpr const char* kLastSource = "http://127.0.0.1:9/last.pgn";
    static inline std::vector<std::pair<std::string, std::string>> offered;
    std::unique_ptr<ModalDialogDriver> driver;
};

TEST_F(AddressQuestionTest, OffersTheLastWebSourceThenTheAddressTypedBefore) {
    TransmissionList& list = CreateTransmissionList();
    list.Remove(list.Register(
        kLastSource, [](Database*) {}, SString("anna"), SString("secret")));
    OpenBroadcast(kSessionId, true);
    AnswerInternet();
    EXPECT_FALSE(session->TogglePgnTransmission());
    const std::vector<std::pair<std::string, std::string>> expected = {{kLastSource, "anna"},
                                                                       {kRefused, "anna"}};
    EXPECT_EQ(offered, expected);
    EXPECT_FALSE(session->HasPgnTransmission());
}

TEST_F(AddressQuestionTest, WithoutATransmissionListNothingIsOffered) {
    ASSERT_EQ(GetTransmissionList(), nullptr);
    OpenBroadcast(kSessionId, true);
    AnswerInternet();
    EXPECT_FALSE(session->TogglePgnTransmission());
    const std::vector<std::pair<std::string, std::string>> expected = {{"", ""}, {kRefused, ""}};
    EXPECT_EQ(offered, expected);
}

} // namespace watchsessionservicestest
