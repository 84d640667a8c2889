#pragma once
// The message box as a dialog of the platform layer: the sign of the type's icon (question,
// warning, error, information) drawn in a circle, the text broken into lines, and the type's
// buttons in a centred row with the type's default button focused. It answers the pressed
// button (IDOK .. IDNO); Escape and closing answer Cancel when the box has a Cancel button,
// OK when OK is its only button, and are ignored otherwise (Yes/No, Abort/Retry/Ignore).
#include "platform/dialogs/dialog.h"

#include <string>
#include <vector>

class MessageBoxDialog : public plat::CDialog {
public:
    // Identifiers of the sign and the text.
    static constexpr int IconId = 20;
    static constexpr int TextId = 21;
    // Metrics in pixels.
    static constexpr int Margin = 12;
    static constexpr int IconSize = 32;
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonHeight = 24;
    static constexpr int ButtonGap = 8;
    static constexpr int MaxTextWidth = 360;

    // A box of the type (MB_ bits) over the owner (not owned; may be null), titled with the
    // caption ("Error" when it is empty).
    MessageBoxDialog(plat::CWnd* owner, const std::string& text, const std::string& caption,
                     plat::UINT type);

    plat::BOOL OnInitDialog() override;
    void OnCancel() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The buttons shown, from left to right.
    const std::vector<int>& GetButtons() const { return buttons; }
    // The button that Enter presses.
    int GetDefaultButton() const { return defaultButton; }

private:
    void Arrange();
    void DrawSign(const plat::DRAWITEMSTRUCT& item) const;
    void DrawMessage(const plat::DRAWITEMSTRUCT& item) const;

    std::string text;
    plat::UINT type;
    std::vector<int> buttons;
    int defaultButton;
};

// Shows a message box over the owner window (titled "Error" without a caption) and answers
// the pressed button; the type's default answer when the box could not be made.
int ShowMessageBoxDialog(plat::HWND owner, const std::string& text, const std::string& caption,
                         plat::UINT type);
