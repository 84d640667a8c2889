#pragma once
// PostMessageDia: the dialog in which the user writes a mail: the recipient (the message's own
// first, then the friends), the subject, the text in rich text and the wish for a read
// receipt. The text, written as RTF, may have at most 1024 characters; a warning shows while
// it is longer. The message changes only on OK.
#include "app/dialogs/rzdialog.h"
#include "app/online/mail/messagingitem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ComposeTextMenuHook;

class PostMessageDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5223;
    static constexpr int kHelpTopic = 546;
    static constexpr int kRecipient = 2265;
    static constexpr int kSubject = 5007;
    static constexpr int kText = 5011;
    static constexpr int kReceipt = 2268;
    static constexpr int kWarning = 5037;
    // The style buttons: bold, italic, underline; the colours: automatic, red, green, blue.
    static constexpr int kBold = 5022;
    static constexpr int kItalic = 5023;
    static constexpr int kUnderline = 5021;
    static constexpr int kAutoColour = 5024;
    static constexpr int kRed = 5025;
    static constexpr int kGreen = 5026;
    static constexpr int kBlue = 5027;
    // The longest text, written as RTF.
    static constexpr std::size_t kMaxRtf = 1024;
    // The text's context menu: its commands and their catalog texts.
    static constexpr unsigned kCmdPaste = 43000;
    static constexpr unsigned kCmdCopy = 43001;
    static constexpr unsigned kCmdCut = 43002;
    static constexpr std::int32_t kMsgPaste = 1134;
    static constexpr std::int32_t kMsgCopy = 58;
    static constexpr std::int32_t kMsgCut = 3295;

    PostMessageDia(plat::CWnd* parent, MessagingItem& item, std::vector<SString> friendNames);
    ~PostMessageDia() override;
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // A selection of text shows its styles and colour on the buttons.
    plat::BOOL OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) override;
    // Stays open while the text is too long (with the information box) or the text or the
    // recipient is empty; otherwise fills the message and ends.
    void OnOK() override;

    // The text written as RTF, and as plain text.
    std::string GetRtf() const;
    std::string GetPlainText() const;
    // The items of the text's context menu: paste while the clipboard holds what the text can
    // take, copy and cut while text is selected.
    static std::vector<std::pair<unsigned, SString>> TextMenuItems(plat::HWND text);
    // The context menu at the cursor; the chosen command is posted to the dialog.
    void ShowTextMenu();
    // Runs the dialog over the parent; true on OK.
    static bool Run(plat::CWnd* parent, MessagingItem& item,
                    const std::vector<SString>& friendNames);

private:
    void ShowWarning();
    // Bold, italic or underline of the selection as the button now stands.
    void ApplyStyle(int button);
    // The button's colour on the selection; it alone of the colour buttons is set.
    void ApplyColour(int button);
    void CheckColourButton(int button);
    void ShowSelectionStyles();

    MessagingItem& item_;
    std::vector<SString> friendNames_;
    // Takes the text's right-button presses for the context menu.
    std::unique_ptr<ComposeTextMenuHook> textMenuHook_;
};

// Installs the compose dialog for the lobby.
void InstallMailDialogs();
