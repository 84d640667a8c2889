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

bool QuarnDialogs::AskGameHeader(GameHeader& header, Database* database) {
    RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
    const int variant = native && native->gameFile ? native->gameFile->GetStoredVariant(header) : 0;
    return ::AskGameHeader(header, variant, dynamic_cast<RZFileDatabase*>(database));
}

bool QuarnDialogs::AskTextHeader(RZBaseTextItem& item, Database* database) {
    return EditTextItemHeader(item, database ? database->AsRzgDatabase() : nullptr);
}
