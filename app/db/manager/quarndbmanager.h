#pragma once
// The product's database manager: the standard databases of engine matches and tournaments
// beside those of the chess layer.
#include "app/db/manager/dbmanager.h"

class QuarnDBManager : public DBManager {
public:
    // Code 1 AutoSave; 256 "EngMatch", 257 "EngTourn", 258 "Shootout", 259 "MonteCarlo",
    // 260 "Autoplay" in the folder "CompBase" of the game root (category 16 stamped when
    // created); 261 and 262, the openings and endgames training databases, at the paths bound
    // by BindTrainingDatabases (never created: null when missing or unbound). Other codes go to
    // OpenStandardDatabase.
    virtual Database* OpenProductDatabase(int code, int argument);
    // Lets the user choose a database (SelectAndOpenDatabase) and appends all its games to the
    // target inside an operation titled with catalog text 58, its passes shown in the main
    // window's title (ImportTitles): the copy's result (EC_CANCELLED when the user stopped it),
    // EC_REFUSED when nothing was chosen, the choice is the target or the operation was refused.
    int ImportFromChosenDatabase(plat::HWND window, Database* target) override;
    // Lets the user choose a native database of test positions, starting at the bound
    // "LastTestsuiteName", remembers an existing choice there and opens it with one reference;
    // null when cancelled, missing, just created or not a file database.
    RZFileDatabase* SelectTestSuiteDatabase();
};

// Binds the setting the test-suite choice starts at and remembers (null unbinds).
void BindTestSuiteChoice(DirEntry* lastTestSuite);
// Binds the paths of the openings and the endgames training databases (null unbinds).
void BindTrainingDatabases(const DirEntry* openings, const DirEntry* endgames);
