#pragma once
// Line to book: how a line of moves is added to an opening book: the mark of White's moves, the
// mark of Black's moves (128 or 64 each) and whether whole lines are stored. It edits the book
// settings directly on OK.
#include "app/dialogs/rzdialog.h"

class BookParams;

class CLineToBookDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5225;
    static constexpr int kWhiteGroup = 5031, kWhite128 = 5033, kWhite64 = 5034;
    static constexpr int kBlackGroup = 5032, kBlack128 = 5035, kBlack64 = 5036;
    static constexpr int kWithLines = 2318;
    // The two book-move marks.
    static constexpr int kMarkFirst = 128, kMarkSecond = 64;

    // The dialog over the parent on the book settings (borrowed).
    CLineToBookDia(plat::CWnd* parent, BookParams& book);

    // Captions, the title and the radio buttons from "WhiteFlags" and "BlackFlags".
    plat::BOOL OnInitDialog() override;
    // Writes the marks and "WithLines" into the settings and ends with OK.
    void OnOK() override;

private:
    BookParams& book;
};

// Runs the dialog over the active frame on the book settings; true on OK.
bool AskLineToBookOptions(BookParams& book);
