// The database manager's key questions: which databases offer keys, and classifying the games
// of an import into the target's keys.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"

#include <array>

namespace {

// Decides whether a database offers keys, and brings the keys of an import's target up to date for
// the games added from a given number on. Classification goes through the keys in a fixed order
// and passes over those not requested, without both files on disk or not opened by KeyFiles. Key 4
// runs as a feedback operation of its own; the other keys are classified without one.
constexpr std::int32_t kMsgImportClassify = 1104;
// The keys in the order an import classifies them.
constexpr std::array<std::uint32_t, 5> kImportKeyOrder{4, 0x200000, 0x400000, 0x800000, 0x1000000};

// Whether the key's key file and companion both lie beside the database.
bool ImportKeyFilesExist(RZFileDatabase& files, std::uint32_t bits) {
    DirEntry key(files.GetMainFilePath());
    key.ChangeExtension(KeyFileExtension(bits));
    // The companion's extension is the key file's with its second character replaced by 'p', so
    // the extension must have at least two characters.
    SString companionExtension = KeyFileExtension(bits);
    companionExtension[1] = 'p';
    DirEntry companion(files.GetMainFilePath());
    companion.ChangeExtension(companionExtension);
    return key.IsExistingFile() && companion.IsExistingFile();
}

} // namespace

bool DBManager::SupportsKeyFiles(Database* database) {
    if (database == nullptr || !database->SupportsKeys())
        return false;
    RZFileDatabase* files = database->AsFileDatabase();
    if (files == nullptr)
        return false;
    const DirEntry main = files->GetMainFilePath();
    // Other kinds offer keys at once. An rzf database does so only while no file of the same name
    // with the native kind's extension lies beside it.
    if (KindOfPath(main) != kDatabaseKindRzf)
        return true;
    DirEntry native(main);
    native.ChangeExtension(DatabaseKindExtension(kDatabaseKindNative));
    return !native.IsExistingFile();
}

void DBManager::ClassifyImportedGames(Database* target, int first,
                                      const ImportParameters& parameters) {
    RZFileDatabase* files = target != nullptr ? target->AsFileDatabase() : nullptr;
    if (files == nullptr)
        return;
    KeyFiles keys(target);
    FeedBackManager* feedback = GetFeedBackManager();
    // With keyBits 0x200004, key 4 is handled first, then 0x200000, and the other three are passed
    // over. A skipped key never stops the later ones.
    for (std::uint32_t bits : kImportKeyOrder) {
        if ((parameters.keyBits & bits) == 0 || !ImportKeyFilesExist(*files, bits) ||
            !keys.Find(bits, 0, false))
            continue;
        // Fetched only after Find succeeded; a key holding one game or none is left alone.
        FileCko* key = files->GetKeyFile(bits);
        if (key == nullptr || key->GetGameCount() <= 1)
            continue;
        if (bits != 4) {
            if (key->GetStatus() == 0)
                keys.ClassifySecondaryFrom(first, bits);
            continue;
        }
        if (feedback != nullptr && feedback->IsOperationRunning())
            feedback->EndOperation();
        // Without a feedback manager the classification still runs; when BeginOperation refuses,
        // only this key is skipped.
        if (feedback == nullptr || feedback->BeginOperation(GetMessageText(kMsgImportClassify))) {
            keys.ClassifyFrom(first);
            if (feedback != nullptr)
                feedback->EndOperation();
        }
    }
}
