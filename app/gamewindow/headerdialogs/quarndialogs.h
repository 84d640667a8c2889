#pragma once
// QuarnDialogs: the product's dialog factory, the one the program hands the application: the
// product's about box, the dialog background (from DialogFactory), and the header dialogs: the
// shell's save dialogs of a game's header and of a text item run the game header sheet and
// the text item's header dialog.
#include "app/gamewindow/headerdialogs/dialogfactory.h"

class QuarnDialogs : public DialogFactory {
public:
    // Runs the product's about box (CQuarnCreditsDia) modally over the parent; true.
    bool ShowCredits(plat::CWnd* parent) override;
    // The game header sheet on the header, for the variant the database stored the game in
    // (classical chess for other databases and for no database).
    bool AskGameHeader(GameHeader& header, Database* database) override;
    // The same sheet on the game's header, titled with the database the game is appended to.
    bool AskGameHeaderToAppend(GameHeader& header, Database* database) override;
    // The same sheet titled with the database the game goes back to.
    bool AskGameHeaderToReplace(GameHeader& header, Database* database) override;
    // The text item's header dialog; the tournament choice needs a native database.
    bool AskTextHeader(RZBaseTextItem& item, Database* database) override;
};
