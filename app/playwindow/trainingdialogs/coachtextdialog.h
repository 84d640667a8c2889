#pragma once
// CoachTextDialog: the common part of the coach's small dialogs beside the board. The
// template's static 1166 only marks the rectangle of the coach's text, which a CenteredText
// window shows (in italics, which the coach's warning and hint leave out in the languages that
// write moves with their own letters); the frame manager places the dialog beside the board of
// the play window, else at its popup position.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"

#include <memory>

class CenteredText;
class Window;

class CoachTextDialog : public RZChessDialog {
public:
    static constexpr int kTextArea = 1166;

    // alwaysItalic: italics in every interface language.
    CoachTextDialog(unsigned templateId, plat::CWnd* parent, bool alwaysItalic);
    ~CoachTextDialog() override;

    // Places the text window over the marked rectangle and moves the dialog beside the board.
    plat::BOOL OnInitDialog() override;
    // Shows the text.
    void SetCoachText(const SString& text);
    const SString& GetCoachText() const { return coachText; }

private:
    // Moves the dialog, keeping its size, beside the board (right of it where there is more
    // room, else left, kept on the screen), else to the frame manager's popup position.
    void PlaceBesideBoard();

    std::unique_ptr<Window> textWindow;
    CenteredText* text = nullptr;
    SString coachText;
    bool alwaysItalic;
};
