/*
 * Creates a titled text for the list's database and opens it in the editor. The item belongs to
 * this command until a frame has taken it, and the frame is then told which database to store it
 * in.
 */
#include "app/shell/frames/newtextitemcmd.h"

#include "app/db/database/database.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dialogs/askdialogs.h"
#include "app/editor/rzbasetextitem.h"
#include "app/shell/frames/ceditorframewnd.h"
#include "app/shell/frames/generalfunctions.h"

#include <memory>

bool NewTextItemCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->IsRzgDatabase();
}

bool NewTextItemCmd::Execute() {
    DBListWin* list = ActiveList();
    Database* database = list ? list->GetDatabase() : nullptr;
    GeneralFunctions* functions = GetGeneralFunctions();
    if (database == nullptr || functions == nullptr)
        return false;
    SString title(kDefaultTitle);
    // Cancelling counts as handled, so it returns true, unlike the failures around it.
    if (!AskForText(SString("The title of the new text"), title))
        return true;
    std::unique_ptr<RZBaseTextItem> item(functions->CreateTextItem(database->path, false));
    if (!item)
        return false;
    // A title the user cleared is replaced by the default.
    item->SetTitle(title.Len() > 0 ? title : SString(kDefaultTitle), 0);
    CEditorFrameWnd* frame = functions->ShowTextItem(item.get(), database, false);
    if (frame == nullptr)
        return false;
    // The frame took the item over; number 0 makes its first store append it.
    item.release();
    frame->SetSource(database->path, 0);
    return true;
}
