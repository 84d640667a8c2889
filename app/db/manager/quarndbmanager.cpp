/*
 * Opens databases by product code and appends a chosen database's games to a target. Computer
 * databases are opened below the game root, training databases at paths bound beforehand, and
 * other codes pass to the standard databases. The append closes its source on every normal way out
 * once one was opened.
 */
#include "app/db/manager/quarndbmanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/importtitles.h"

namespace {

// The order matters: code minus 256 is the index, so 257 gives entry 1, "EngTourn", and the file
// "EngTourn.rzh".
const char* const kComputerBases[] = {"EngMatch", "EngTourn", "Shootout", "MonteCarlo", "Autoplay"};
constexpr int kFirstComputerBase = 256;
constexpr int kLastComputerBase = 260;
constexpr int kTrainingOpenings = 261;
constexpr int kTrainingEndgames = 262;
constexpr int kComputerCategory = 16;
// Title of the operation that appends a chosen database.
constexpr std::int32_t kMsgAppendGames = 58;

// The training databases' paths of the training settings; null while unbound.
const DirEntry* trainingOpenings = nullptr;
const DirEntry* trainingEndgames = nullptr;

} // namespace

// Only the pointers are kept, so both entries must outlive their binding. Later changes to them
// are seen at the next opening.
void BindTrainingDatabases(const DirEntry* openings, const DirEntry* endgames) {
    trainingOpenings = openings;
    trainingEndgames = endgames;
}

Database* QuarnDBManager::OpenProductDatabase(int code, int argument) {
    if (code == 1)
        return OpenAutoSaveDatabase(argument);
    if (code >= kFirstComputerBase && code <= kLastComputerBase) {
        DirEntry path = GetGameRoot();
        path += DirEntry(SString("CompBase/"));
        path.ChangeName(SString(kComputerBases[code - kFirstComputerBase]) + ".rzh");
        if (!path.ToAbs() || !path.MakeDir(true))
            return nullptr;
        Database* database = OpenDatabase(path.GetFull(), kKindNative, 1);
        if (database == nullptr)
            return nullptr;
        RZFileDatabase* file = database->AsFileDatabase();
        // The category is stamped only on a newly created file, so one set later on an existing
        // database is kept.
        if (file != nullptr && file->WasCreated())
            SetDatabaseCategory(path, kComputerCategory);
        return database;
    }
    if (code == kTrainingOpenings || code == kTrainingEndgames) {
        const DirEntry* bound = code == kTrainingOpenings ? trainingOpenings : trainingEndgames;
        if (bound == nullptr || bound->GetFull().Len() == 0)
            return nullptr;
        // Works on a copy, because ToAbs changes the path and the bound setting must stay as it
        // is.
        DirEntry path = *bound;
        // A training database is read, never made: a missing file opens nothing.
        if (!path.ToAbs() || !path.Exists())
            return nullptr;
        return OpenDatabase(path.GetFull());
    }
    return OpenStandardDatabase(code, argument);
}

int QuarnDBManager::ImportFromChosenDatabase(plat::HWND window, Database* target) {
    // The chooser lists the files whose games can be appended, PGN first.
    RZFileDatabase* source =
        SelectAndOpenDatabase(*this, window, false, DatabaseFileChoice::kAppendSource);
    if (source == nullptr)
        return EC_REFUSED;
    // This value stands if the copy is never reached, for example when the target is the chosen
    // database itself.
    int result = EC_REFUSED;
    RZFileDatabase* files = target != nullptr ? target->AsFileDatabase() : nullptr;
    FeedBackManager* feedback = GetFeedBackManager();
    // Without a feedback manager the copy still runs, just outside an operation. EndOperation is
    // reached only after BeginOperation succeeded, so the two stay paired.
    if (files != nullptr && source != target &&
        (feedback == nullptr || feedback->BeginOperation(GetMessageText(kMsgAppendGames)))) {
        int last = source->GetGameCount();
        const std::unique_ptr<ImportParameters> parameters = NewImportParameters();
        // The scope uses the parameters, so it is declared after them and destroyed before them.
        const ImportTitlesScope titles(parameters.get());
        result = files->CopyGameRange(source, 1, &last, parameters.get());
        if (feedback != nullptr)
            feedback->EndOperation();
    }
    CloseDatabase(source);
    return result;
}
