// The lobby's chat pane as the user sees it: room lines with emoticons, a private line, the own
// echo and the emoticon bar (screenshots/lobbychat.png).
#include "app/onlinewin/chatwin/emoticonbar.h"
#include "app/onlinewin/chatwin/tests/chattesthelpers.h"

namespace chattest {
namespace {

using TestLobbyChat = RecordingChat<LobbyChatWin>;

// Plays a short conversation into the pane, answers one writer and saves the picture. The checks
// before the picture make sure that it shows the intended state.
TEST_F(ChatTest, TheLobbyPaneShowsEmoticonsAndAPrivateLine) {
    TestLobbyChat pane(manager.get(), host.get(), [this] { return manager.get(); });
    pane.CreateChildren();
    pane.SetPosSizePixel(Point(0, 0), Size(500, 400));
    pane.Show();
    pane.AddRoomEntry();
    ClientChatData welcome(SString("Welcome to the main hall."), 1, kOwnId);
    welcome.senderName = SString("Server");
    pane.AddChatLine(welcome);
    // The flag 0x2000 is one of the bits in kStyledLineFlags (0x2e000), so the lobby's colour rule
    // leaves these room lines as they are. The private line from Boris further down is given no
    // such flag.
    pane.AddChatLine(LineFrom(kAnna, "Anna", "Good evening everybody [EMO_HAPPY]", 0x2000));
    pane.AddChatLine(LineFrom(kCarla, "Carla",
                              "Did anybody see the last round? The rook ending was a "
                              "long fight and in the end it was drawn [EMO_SURPRISED] [EMO_LOL]",
                              0x2000));
    pane.AddChatLine(LineFrom(kBoris, "Boris", "Fancy a blitz game later? [EMO_WINK]"));
    // The first writer became the recipient; the user answers Boris instead.
    EXPECT_EQ(pane.GetRecipients(), std::vector<std::int32_t>{kAnna});
    pane.SelectRecipientsByText(SString("Boris"));
    // Choosing the recipient by text is followed by a refresh, so that the chooser shows Boris as
    // well.
    pane.RefreshChooserEntry();
    pane.GetInput()->SetText(SString("Sure, in ten minutes [EMO_HAPPY]"));
    pane.Send();
    pane.ToggleEmoticonBar();
    // This text is not sent. It stays in the input so that the picture shows a line being written.
    pane.GetInput()->SetText(SString("See you [EMO_KISS]"));
    Pump();
    ASSERT_NE(pane.GetEmoticonBar(), nullptr);
    EXPECT_EQ(pane.GetRecipients(), std::vector<std::int32_t>{kBoris});
    const std::vector<std::string> rows = [&] {
        std::vector<std::string> texts;
        for (int row = 0; row < pane.GetList()->GetLineCount(); ++row)
            texts.emplace_back(pane.GetList()->GetRowText(row).GetStr());
        return texts;
    }();
    // The echo has to fit one row here, since the last row of a wrapped line would lack the
    // "->Boris: " in front.
    EXPECT_EQ(rows.back(), "->Boris: Sure, in ten minutes [EMO_HAPPY]");
    pane.Invalidate();
    pane.Update();
    // The list's body is updated by a call of its own before the picture is taken.
    pane.GetList()->GetBody()->Update();
    Pump();
    SaveScreenshot(pane, "lobbychat.png");
}

} // namespace
} // namespace chattest
