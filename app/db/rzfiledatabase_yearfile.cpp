/*
 * Hands the database path to YearCounterFile for closing and deleting, then answers a fixed 0.
 */
#include "app/db/rzfiledatabase.h"

#include "app/core/yearcounterfile.h"

int RZFileDatabase::DeleteYearFile() {
    YearCounterFile yearFile(DirEntry(path), false, 0);
    yearFile.CloseAndDelete();
    return 0;
}
