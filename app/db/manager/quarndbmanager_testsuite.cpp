// Choosing the database of test positions an engine test runs through.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/quarndbmanager.h"

namespace {

// Broadcast before the selection dialog shows, so that windows finish their edits.
constexpr std::int32_t kEventBeforeTestSuiteChoice = 76;

// Returns a reference to the pointer itself, so that BindTestSuiteChoice can assign through it. It
// is null until bound.
DirEntry*& BoundLastTestSuite() {
    static DirEntry* lastTestSuite = nullptr;
    return lastTestSuite;
}

} // namespace

void BindTestSuiteChoice(DirEntry* lastTestSuite) {
    BoundLastTestSuite() = lastTestSuite;
}

RZFileDatabase* QuarnDBManager::SelectTestSuiteDatabase() {
    // Must go out before the dialog is built and shown, and so goes out even if the user then
    // cancels.
    AppEvent before(kEventBeforeTestSuiteChoice);
    BroadcastAppEvent(before);
    DirEntry* lastTestSuite = BoundLastTestSuite();
    DatabaseFileChoice dialog(DatabaseFileChoice::kOpenNative,
                              lastTestSuite != nullptr ? *lastTestSuite : DirEntry());
    if (!dialog.DoModal())
        return nullptr;
    const DirEntry chosen = dialog.Run();
    if (!chosen.Exists())
        return nullptr;
    // Stored before the opening, so an existing file is remembered even when it then fails to open
    // or is rejected below.
    if (lastTestSuite != nullptr)
        *lastTestSuite = chosen;
    Database* database = OpenDatabase(chosen.GetFull());
    if (database == nullptr)
        return nullptr;
    RZFileDatabase* files = database->AsFileDatabase();
    // A non-null database can still carry an open error. A rejected one is closed here to give
    // back the reference just taken; an accepted one is left for the caller to close.
    if (database->openError != 0 || files == nullptr || files->WasCreated()) {
        CloseDatabase(database);
        return nullptr;
    }
    return files;
}
