// The compose dialog on the screen: the message's own recipient stays chosen before a friend
// whose name it begins, a text whose RTF passes 1024 characters shows the warning (and OK
// the information box) until it is shortened, OK without a text or a recipient stays open,
// a coloured text is photographed, and the style and colour buttons format what is typed and
// what is selected, and show what a selection holds.
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/mail/postmessagedia.h"
#include "framework/window/zwinit.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/richeditcontrol.h"
#include "platform/system/uiservice.h"
#include "platform/window/clipboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Debian's unrtf's plain text of the RTF.
std::string UnrtfText(const std::string& rtf) {
    // The process id in the name keeps test programs that run at the same time from sharing a
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("compose-" + std::to_string(getpid()) + ".rtf");
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before unrtf opens it.
    std::ofstream(file) << rtf;
    std::string text;
    // Error output is dropped. If unrtf cannot run, the result is an empty string, and the
    // caller's search for the expected words fails.
    if (FILE* pipe = popen(("unrtf --text '" + file.string() + "' 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return text;
}

// The length of the text's RTF, as the dialog streams it out.
std::size_t RtfLength(plat::HWND edit) {
    // The string itself is the cookie, since writing needs no read position. The length is
    // measured from the control, apart from the dialog's own GetRtf, so the limit tests do not
    // rely on the code they check.
    std::string rtf;
    plat::EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<plat::UINT_PTR>(&rtf);
    stream.pfnCallback = [](plat::UINT_PTR cookie, plat::BYTE* buffer, plat::LONG size,
                            plat::LONG* done) -> plat::DWORD {
        reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                       static_cast<std::size_t>(size));
        *done = size;
        return 0;
    };
    plat::SendMessage(edit, plat::EM_STREAMOUT, plat::SF_RTF,
                      reinterpret_cast<plat::LPARAM>(&stream));
    return rtf.size();
}

// Runs each compose test with a recording user interface service, so that message boxes land in
// ui.boxes, where the tests count them. The dialog is modal: a test first arms the driver with its
// steps and then calls Run, which returns when those steps have closed the dialog.
class ComposeDialog : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        // The former service is kept, because ui dies with the fixture and must not stay
        // installed.
        previous_ = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order.
        plat::SetUiService(previous_);
        ZWExit();
        EntryDialogTest::TearDown();
    }
    // Each character is sent, not posted, so the control has handled it and told the dialog before
    // the next line of a test looks at the warning or the buttons.
    static void TypeText(plat::HWND dialog, const std::string& text) {
        const plat::HWND edit = plat::GetDlgItem(dialog, PostMessageDia::kText);
        for (const char c : text)
            plat::SendMessage(edit, plat::WM_CHAR, static_cast<plat::WPARAM>(c), 0);
    }
    // IsWindowVisible also asks for visible parents, so this holds only while the dialog itself is
    // on the screen.
    static bool WarningShown(plat::HWND dialog) {
        return plat::IsWindowVisible(plat::GetDlgItem(dialog, PostMessageDia::kWarning)) != 0;
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous_ = nullptr;
};

TEST_F(ComposeDialog, TheOwnRecipientStaysChosenBeforeAFriendItBegins) {
    MessagingItem mail;
    mail.recipient = "Ald";
    // The colour table's empty first entry is the automatic colour, so \cf1 is green and \cf0 goes
    // back to automatic.
    mail.text = "{\\rtf1\\ansi{\\colortbl;\\red0\\green255\\blue0;}Hello \\cf1 green\\cf0\\par}";
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, PostMessageDia::kRecipient), "Ald");
        Screenshot(dialog, "compose-coloured");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // "Ald" begins "Aldous", so choosing the entry by its beginning could pick the friend; the
    // dialog selects by index instead.
    EXPECT_TRUE(PostMessageDia::Run(nullptr, mail, {SString("Aldous"), SString("Bram")}));
    EXPECT_EQ(std::string(mail.recipient.GetStr()), "Ald");
    // The control writes its own RTF, so the test looks for the colour's entry and not for the
    // string it passed in.
    EXPECT_NE(std::string(mail.text.GetStr()).find("\\green255"), std::string::npos)
        << "the colour survives the round trip: " << mail.text.GetStr();
    EXPECT_EQ(mail.userWritten, 1);
    EXPECT_NE(UnrtfText(mail.text.GetStr()).find("Hello green"), std::string::npos)
        << "unrtf reads the RTF the dialog writes";
}

TEST_F(ComposeDialog, PassingTheRtfLimitShowsTheWarningUntilTheTextIsShortened) {
    MessagingItem mail;
    mail.recipient = "Aldo";
    bool shownAtLength = false;
    driver.Arm([&](plat::HWND dialog) {
        EXPECT_FALSE(WarningShown(dialog));
        // 1100 characters exceed 1024 even before the RTF's own control words are added.
        TypeText(dialog, std::string(1100, 'x'));
        shownAtLength = WarningShown(dialog);
        // This OK is refused and brings the one information box counted below.
        ModalDialogDriver::Click(dialog, plat::IDOK);
        EXPECT_TRUE(plat::IsWindowVisible(dialog)) << "a text too long keeps the dialog open";
        const plat::HWND edit = plat::GetDlgItem(dialog, PostMessageDia::kText);
        // Character 8 is backspace. 300 of them leave 800 characters, which gives the RTF's
        // control words 224 before the limit.
        for (int k = 0; k < 300; ++k)
            plat::SendMessage(edit, plat::WM_CHAR, 8, 0);
        EXPECT_FALSE(WarningShown(dialog));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(PostMessageDia::Run(nullptr, mail, {}));
    EXPECT_TRUE(shownAtLength);
    // One box for two clicks on OK: the second click finds the text short enough.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetUiMessageText(2473).GetStr()));
    EXPECT_LE(mail.text.Len(), PostMessageDia::kMaxRtf);
}

TEST_F(ComposeDialog, AnRtfOfExactlyTheLimitIsSentWithoutTheWarning) {
    MessagingItem mail;
    mail.recipient = "Aldo";
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND edit = plat::GetDlgItem(dialog, PostMessageDia::kText);
        // Grows the text until its RTF reaches the limit, however long the control's header is. A
        // plain "x" is expected to add one character, and the check after the loop proves that the
        // limit was met and not jumped over.
        while (RtfLength(edit) < PostMessageDia::kMaxRtf)
            TypeText(dialog, "x");
        ASSERT_EQ(RtfLength(edit), PostMessageDia::kMaxRtf);
        EXPECT_FALSE(WarningShown(dialog)) << "at the limit";
        // Goes one past the limit and back, which pins the comparison to "longer than" on both
        // sides.
        TypeText(dialog, "x");
        ASSERT_EQ(RtfLength(edit), PostMessageDia::kMaxRtf + 1);
        EXPECT_TRUE(WarningShown(dialog)) << "one past the limit";
        plat::SendMessage(edit, plat::WM_CHAR, 8, 0);
        EXPECT_FALSE(WarningShown(dialog)) << "back at the limit";
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(PostMessageDia::Run(nullptr, mail, {}));
    // The stored text is the RTF itself, so its length is the limit to the character.
    EXPECT_EQ(mail.text.Len(), PostMessageDia::kMaxRtf);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ComposeDialog, StyleAndColourButtonsFormatTheTextAndShowWhatASelectionHolds) {
    MessagingItem mail;
    mail.recipient = "Aldo";
    struct Shown {
        bool bold;
        bool italic;
        int colour;
    };
    // Collects what the buttons show. The colour is the id of the checked button, 0 if none is
    // checked and -1 if more than one is, so comparing it with an id also proves that the button
    // stands alone.
    const auto shown = [](plat::HWND dialog) {
        Shown state{IsButtonChecked(plat::GetDlgItem(dialog, PostMessageDia::kBold)),
                    IsButtonChecked(plat::GetDlgItem(dialog, PostMessageDia::kItalic)), 0};
        for (const int colour : {PostMessageDia::kAutoColour, PostMessageDia::kRed,
                                 PostMessageDia::kGreen, PostMessageDia::kBlue})
            if (IsButtonChecked(plat::GetDlgItem(dialog, colour)))
                state.colour = state.colour == 0 ? colour : -1;
        return state;
    };
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND edit = plat::GetDlgItem(dialog, PostMessageDia::kText);
        TypeText(dialog, "Hello ");
        // Nothing is selected, so the click sets the style for the text typed next; the second
        // click below ends it.
        ClickCheck(dialog, PostMessageDia::kBold);
        TypeText(dialog, "bold");
        ClickCheck(dialog, PostMessageDia::kBold);
        ClickCheck(dialog, PostMessageDia::kGreen);
        TypeText(dialog, " green");
        EXPECT_EQ(plat::GetFocus(), edit) << "the focus returns to the text";

        // "green" selected: the green button alone, no bold.
        plat::SendMessage(edit, plat::EM_SETSEL, 11, 16);
        // The typed text is "Hello bold green": "Hello" is 0 to 5, "bold" 6 to 10 and "green" 11
        // to 16.
        Shown state = shown(dialog);
        EXPECT_EQ(state.colour, PostMessageDia::kGreen);
        EXPECT_FALSE(state.bold);
        // "bold" selected: bold, the automatic colour.
        plat::SendMessage(edit, plat::EM_SETSEL, 6, 10);
        state = shown(dialog);
        EXPECT_TRUE(state.bold);
        EXPECT_EQ(state.colour, PostMessageDia::kAutoColour);
        // Italic and red on the selected "Hello".
        plat::SendMessage(edit, plat::EM_SETSEL, 0, 5);
        ClickCheck(dialog, PostMessageDia::kItalic);
        ClickCheck(dialog, PostMessageDia::kRed);
        // The clicks have already set these buttons. Leaving the selection and making it again
        // brings a new EN_SELCHANGE, so the dialog has to read the styles back from the text.
        plat::SendMessage(edit, plat::EM_SETSEL, 16, 16);
        plat::SendMessage(edit, plat::EM_SETSEL, 0, 5);
        state = shown(dialog);
        EXPECT_TRUE(state.italic);
        EXPECT_EQ(state.colour, PostMessageDia::kRed);
        // Takes the selection away, so that its highlight does not cover the colours in the
        // picture.
        plat::SendMessage(edit, plat::EM_SETSEL, 16, 16);
        Screenshot(dialog, "compose-styles");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // Stops here on failure, since the message holds the new text only after OK.
    ASSERT_TRUE(PostMessageDia::Run(nullptr, mail, {}));
    const std::string rtf = mail.text.GetStr();
    for (const char* word : {"\\b", "\\i", "\\red255\\green0\\blue0", "\\red0\\green255\\blue0"})
        EXPECT_NE(rtf.find(word), std::string::npos) << word << " in " << rtf;
    EXPECT_NE(UnrtfText(rtf).find("Hello bold green"), std::string::npos) << rtf;
}

TEST_F(ComposeDialog, TheTextMenuOffersCopyAndCutForASelectionAndPasteWhatWasCopied) {
    MessagingItem mail;
    mail.recipient = "Aldo";
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND edit = plat::GetDlgItem(dialog, PostMessageDia::kText);
        // Asks for the items directly, without opening the menu, and keeps their commands in menu
        // order.
        const auto commands = [edit] {
            std::vector<unsigned> ids;
            for (const auto& [command, text] : PostMessageDia::TextMenuItems(edit))
                ids.push_back(command);
            return ids;
        };
        plat::SendMessage(edit, plat::WM_SETTEXT, 0, 0);
        // An empty clipboard is needed for the first check; whatever was left on it could bring up
        // the paste item.
        plat::OpenClipboard(nullptr);
        plat::EmptyClipboard();
        plat::CloseClipboard();
        TypeText(dialog, "Hello");
        EXPECT_TRUE(commands().empty()) << "nothing selected, nothing to paste";
        plat::SendMessage(edit, plat::EM_SETSEL, 0, 5);
        EXPECT_EQ(commands(),
                  (std::vector<unsigned>{PostMessageDia::kCmdCopy, PostMessageDia::kCmdCut}));
        const auto items = PostMessageDia::TextMenuItems(edit);
        EXPECT_EQ(std::string(items[0].second.GetStr()), "Copy");
        EXPECT_EQ(std::string(items[1].second.GetStr()), "Cut");
        // The same command ShowTextMenu posts, but sent here, so the copy is done before the next
        // step.
        plat::SendMessage(dialog, plat::WM_COMMAND, PostMessageDia::kCmdCopy, 0);
        // A caret at the end: with no selection copy and cut disappear, and the copied text now
        // brings paste.
        plat::SendMessage(edit, plat::EM_SETSEL, 5, 5);
        EXPECT_EQ(commands(), std::vector<unsigned>{PostMessageDia::kCmdPaste});
        plat::SendMessage(dialog, plat::WM_COMMAND, PostMessageDia::kCmdPaste, 0);
        // The paste made "HelloHello". Cutting the first five characters leaves one "Hello", which
        // the checks on the stored text tell apart from a paste or a cut that did nothing.
        plat::SendMessage(edit, plat::EM_SETSEL, 0, 5);
        plat::SendMessage(dialog, plat::WM_COMMAND, PostMessageDia::kCmdCut, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(PostMessageDia::Run(nullptr, mail, {}));
    const std::string text = mail.text.GetStr();
    EXPECT_NE(text.find("Hello"), std::string::npos) << "the pasted copy stays after the cut";
    EXPECT_EQ(text.find("HelloHello"), std::string::npos) << text;
}

TEST_F(ComposeDialog, OkWithoutATextOrARecipientStaysOpen) {
    struct Case {
        const char* name;
        const char* recipient;
        const char* typed;
    };
    // Each case lacks exactly one of the two things OnOK asks for.
    const Case cases[] = {{"no text", "Aldo", ""}, {"no recipient", "", "Hello"}};
    for (const Case& c : cases) {
        // A new message in each round, so that nothing from the first case can reach the second.
        MessagingItem mail;
        mail.recipient = c.recipient;
        mail.subject = "before";
        driver.Arm([&](plat::HWND dialog) {
            TypeText(dialog, c.typed);
            ModalDialogDriver::Click(dialog, plat::IDOK);
            EXPECT_TRUE(plat::IsWindowVisible(dialog)) << c.name;
            // The refused OK left the dialog running, so Cancel has to end it for Run to return.
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_FALSE(PostMessageDia::Run(nullptr, mail, {})) << c.name;
        EXPECT_EQ(std::string(mail.subject.GetStr()), "before") << c.name;
        EXPECT_EQ(mail.text.Len(), 0) << c.name << ": nothing was stored";
        EXPECT_EQ(mail.userWritten, 0) << c.name;
        // The information box belongs to a text that is too long; an empty field is refused
        // silently.
        EXPECT_TRUE(ui.boxes.empty()) << c.name << ": without a word";
    }
}

} // namespace
