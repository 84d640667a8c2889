// The dialogs around played server games: the rematch answers in their order, a dialog closed
// without a button, the thalers amounts of the accepting side and the tactics question.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/onlinedialogs/servergame/askstartservertactics.h"
#include "app/onlinedialogs/servergame/cconfirmthalersstake.h"
#include "app/onlinedialogs/servergame/crematchdia.h"
#include "app/onlinedialogs/servergame/servergamedialogs.h"
#include "platform/system/messagequeue.h"

#include <string>
#include <vector>

namespace {

// Appears again in the expected chat lines, as "chat 52 ...".
constexpr std::int32_t kChallengerId = 52;

// The lobby of the test: what the dialog sends, in order.
class RecordingLobby : public RematchAnswerer {
public:
    // Status and chat go into one list, so a test sees their order across both calls.
    void AnswerChallenge(const ChallengeItem& challenge) override {
        sent.push_back("status " + std::to_string(challenge.GetState()));
    }
    void SendPrivateChat(std::int32_t userId, const SString& text) override {
        sent.push_back("chat " + std::to_string(userId) + " " + text.GetStr());
    }
    // Counts instead of setting a flag, so a second notice for the same dialog would show.
    void ForgetRematchDialog() override { ++forgotten; }

    std::vector<std::string> sent;
    int forgotten = 0;
};

ChallengeItem Rematch() {
    ChallengeItem challenge;
    challenge.challengerId = kChallengerId;
    challenge.SetState(1);
    return challenge;
}

// Runs until the queue is empty, which includes messages posted by the handlers on the way, such
// as the dialog's own WM_CLOSE.
void PumpMessages() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

class ServerGameDialogs : public EntryDialogTest {};

// One button and everything the lobby must receive after it, in order.
struct RematchCase {
    const char* name;
    int button;
    std::vector<std::string> sent;
};

class RematchAnswers : public ServerGameDialogs, public testing::WithParamInterface<RematchCase> {};

TEST_P(RematchAnswers, SendInTheirOrderAndClose) {
    const RematchCase& c = GetParam();
    RecordingLobby lobby;
    CRematchDia* dialog = OpenRematchDialog(nullptr, "Bertil", Rematch(), &lobby);
    ASSERT_NE(dialog, nullptr);
    // The handle is copied because the dialog object is freed while the messages are pumped.
    const plat::HWND window = dialog->m_hWnd;
    EXPECT_EQ(Text(window, CRematchDia::kText),
              std::string("Bertil: ") + GetMessageText(2197).GetStr());
    if (c.button == CRematchDia::kDecline)
        Screenshot(window, "rematch-dialog");
    // The handler has sent its answers when this returns; the close is still in the queue until
    // PumpMessages.
    plat::SendMessage(window, plat::WM_COMMAND, static_cast<plat::WPARAM>(c.button), 0);
    PumpMessages();
    // Compares the whole list, so a missing, extra or swapped message fails.
    EXPECT_EQ(lobby.sent, c.sent);
    EXPECT_EQ(lobby.forgotten, 1) << "the dialog went and told the lobby";
}

// The two buttons that chat differ in order: accepting with a reply sends the chat line before
// status 2, declining sends status 3 before its chat line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RematchAnswers,
    testing::Values(RematchCase{"Accept", CRematchDia::kAccept, {"status 2"}},
                    RematchCase{"AcceptWithReply",
                                CRematchDia::kAcceptWithReply,
                                {"chat 52 OK, one more game.", "status 2"}},
                    RematchCase{"Decline",
                                CRematchDia::kDecline,
                                {"status 3", "chat 52 No, sorry, but thanks for the game."}}),
    [](const testing::TestParamInfo<RematchCase>& info) { return info.param.name; });

TEST_F(ServerGameDialogs, ARematchDialogClosedWithoutAButtonSendsNothing) {
    RecordingLobby lobby;
    CRematchDia* dialog = OpenRematchDialog(nullptr, "Bertil", Rematch(), &lobby);
    ASSERT_NE(dialog, nullptr);
    // Takes the path of the window's close box: no button handler runs, yet the destructor still
    // tells the lobby once.
    plat::SendMessage(dialog->m_hWnd, plat::WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_EQ(lobby.forgotten, 1);
}

// The base goes into the stakes' a and the stake into b; the three texts are what the dialog must
// show for them.
struct StakeCase {
    const char* name;
    std::int32_t base;
    std::int32_t stake;
    const char* win;
    const char* draw;
    const char* loss;
};

class StakeAmounts : public ServerGameDialogs, public testing::WithParamInterface<StakeCase> {};

TEST_P(StakeAmounts, AreSeenFromTheAcceptingSide) {
    const StakeCase& c = GetParam();
    RatingStakes stake;
    stake.a = c.base;
    stake.b = c.stake;
    ModalDialogDriver driver;
    // Armed beforehand, because ConfirmThalersStake blocks until the dialog ends; the script reads
    // the fields and clicks OK from inside that call.
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CConfirmThalersStake::kWinValue), c.win);
        EXPECT_EQ(Text(dialog, CConfirmThalersStake::kDrawValue), c.draw);
        EXPECT_EQ(Text(dialog, CConfirmThalersStake::kLossValue), c.loss);
        // Takes the picture for one case only, BaseTwoStakeFive.
        if (c.stake == 5)
            Screenshot(dialog, "stake-dialog");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(ConfirmThalersStake(nullptr, stake, "Bertil"));
}

// The win is stake minus base, the draw minus base, the loss minus base minus stake. For base -3
// and stake 4 that is 4 + 3 = 7, 3 and 3 - 4 = -1. Zero has a space in place of the sign.
INSTANTIATE_TEST_SUITE_P(Cases, StakeAmounts,
                         testing::Values(StakeCase{"BaseTwoStakeFive", 2, 5, "+3", "-2", "-7"},
                                         StakeCase{"Nothing", 0, 0, " 0", " 0", " 0"},
                                         StakeCase{"NegativeBase", -3, 4, "+7", "+3", "-1"}),
                         [](const testing::TestParamInfo<StakeCase>& info) {
                             // Becomes part of the test's name, so it must be unique in the suite
                             // and hold only letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(ServerGameDialogs, CancellingTheStakeRefusesIt) {
    RatingStakes stake;
    stake.a = 2;
    stake.b = 5;
    ModalDialogDriver driver;
    // Cancel ends the dialog with a result other than IDOK, which the function returns as false.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(ConfirmThalersStake(nullptr, stake, "Bertil"));
}

TEST_F(ServerGameDialogs, TheLobbyConfirmsStakesInTheDialog) {
    // Emptied first, so that the assertion below proves the installation set it.
    LobbyDialogs::Get().confirmStakes = nullptr;
    InstallServerGameDialogs();
    ASSERT_TRUE(LobbyDialogs::Get().confirmStakes);
    ChallengeItem challenge = Rematch();
    challenge.stakes.a = 2;
    challenge.stakes.b = 5;
    ModalDialogDriver driver;
    // A loss of "-7" from base 2 and stake 5 shows that the challenge's own stakes reached the
    // dialog.
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CConfirmThalersStake::kLossValue), "-7");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(LobbyDialogs::Get().confirmStakes(challenge, "Bertil"));
    // The function lives in the shared LobbyDialogs, so it is taken out again for the tests that
    // follow.
    LobbyDialogs::Get().confirmStakes = nullptr;
}

} // namespace
