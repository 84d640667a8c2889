#include "app/db/manager/quarndbmanager.h"

#include "app/db/database/databasekind.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/gameroot.h"

namespace {

const char* const kComputerBases[] = {"EngMatch", "EngTourn", "Shootout", "MonteCarlo", "Autoplay"};
constexpr int kFirstComputerBase = 256;
constexpr int kLastComputerBase = 260;
constexpr int kTrainingOpenings = 261;
constexpr int kTrainingEndgames = 262;
constexpr int kComputerCategory = 16;

} // namespace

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
        if (file != nullptr && file->WasCreated())
            SetDatabaseCategory(path, kComputerCategory);
        return database;
    }
    if (code == kTrainingOpenings || code == kTrainingEndgames)
        return nullptr;
    return OpenStandardDatabase(code, argument);
}
