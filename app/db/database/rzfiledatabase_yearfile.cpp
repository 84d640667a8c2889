/*
 * Builds a year counter object on the database path only to have it delete its file.
 */
#include "app/db/database/rzfiledatabase.h"

#include "app/core/files/yearcounterfile.h"

int RZFileDatabase::DeleteYearFile() {
    YearCounterFile yearFile(DirEntry(path), false, 0);
    yearFile.CloseAndDelete();
    return 0;
}
