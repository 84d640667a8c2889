/*
 * Answers the application's requests for the credits and for header entry by starting the matching
 * modal dialog. The three game requests first look up the variant the game was stored in, then
 * hand the header, that variant and the database to the global sheet functions. A database that is
 * not an RZFileDatabase reaches the sheet as null, and the text request likewise passes on null
 * when there is no native database.
 */
#include "app/gamewindow/headerdialogs/quarndialogs.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/members/filerzg.h"
#include "app/gamewindow/headerdialogs/gameheadersheet.h"
#include "app/gamewindow/headerdialogs/savetextdialog.h"

bool QuarnDialogs::ShowCredits(plat::CWnd* parent) {
    CQuarnCreditsDia dialog(parent, ProgramCredits());
    dialog.DoModal();
    return true;
}

namespace {

// The variant the database stored the game in; classical chess for other databases.
int StoredVariant(const GameHeader& header, Database* database) {
    // No database, a database of another kind and a native one without a game file all end in
    // variant 0.
    RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
    return native && native->gameFile ? native->gameFile->GetStoredVariant(header) : 0;
}

} // namespace

bool QuarnDialogs::AskGameHeader(GameHeader& header, Database* database) {
    // The leading :: is needed: inside the class the plain name finds this two-parameter member,
    // which hides the global function.
    return ::AskGameHeader(header, StoredVariant(header, database),
                           dynamic_cast<RZFileDatabase*>(database));
}

bool QuarnDialogs::AskGameHeaderToAppend(GameHeader& header, Database* database) {
    return ::AskGameHeaderToAppend(header, StoredVariant(header, database),
                                   dynamic_cast<RZFileDatabase*>(database), true);
}

bool QuarnDialogs::AskGameHeaderToReplace(GameHeader& header, Database* database) {
    return ::AskGameHeaderToReplace(header, StoredVariant(header, database),
                                    dynamic_cast<RZFileDatabase*>(database));
}

bool QuarnDialogs::AskTextHeader(RZBaseTextItem& item, Database* database) {
    return EditTextItemHeader(item, database ? database->AsRzgDatabase() : nullptr);
}
