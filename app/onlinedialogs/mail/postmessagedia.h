#pragma once
// PostMessageDia: the dialog in which the user writes a mail: the recipient (the message's own
// first, then the friends), the subject, the text in rich text and the wish for a read
// receipt. The text, written as RTF, may have at most 1024 characters; a warning shows while
// it is longer. The message changes only on OK.
#include "app/dialogs/rzdialog.h"
#include "app/online/mail/messagingitem.h"

#include <string>
#include <vector>

class PostMessageDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5223;
    static constexpr int kHelpTopic = 546;
    static constexpr int kRecipient = 2265;
    static constexpr int kSubject = 5007;
    static constexpr int kText = 5011;
    static constexpr int kReceipt = 2268;
    static constexpr int kWarning = 5037;
    // The longest text, written as RTF.
    static constexpr std::size_t kMaxRtf = 1024;

    PostMessageDia(plat::CWnd* parent, MessagingItem& item, std::vector<SString> friendNames);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stays open while the text is too long (with the information box) or the text or the
    // recipient is empty; otherwise fills the message and ends.
    void OnOK() override;

    // The text written as RTF, and as plain text.
    std::string GetRtf() const;
    std::string GetPlainText() const;
    // Runs the dialog over the parent; true on OK.
    static bool Run(plat::CWnd* parent, MessagingItem& item,
                    const std::vector<SString>& friendNames);

private:
    void ShowWarning();

    MessagingItem& item_;
    std::vector<SString> friendNames_;
};

// Installs the compose dialog for the lobby.
void InstallMailDialogs();
