#pragma once
// The layer between the file database and the concrete kinds: it owns the life of the position
// search booster and its game-position index and brings the booster up to date.
#include "app/db/database/rzfiledatabase.h"

class BusyListener;

class AppRZFileDatabase : public RZFileDatabase {
public:
    // A file database of the kind on the path.
    AppRZFileDatabase(const SString& path, int kind);
    // Nothing beyond the file database's destructor.
    ~AppRZFileDatabase() override;

    // Makes the booster ("cgi" for kind 2, else "rzb") unless present; 0 usable, else 10.
    int OpenSearchBooster(bool create);
    // Makes the booster index ("rzgi") unless present; 0 usable, else 10.
    int OpenBoosterIndex(bool create);
    // Deletes the booster object; 0.
    int CloseSearchBooster();
    // Deletes the booster index object; 0.
    int CloseBoosterIndex();
    // Deletes the position booster object, which writes back its changed header; 0.
    int ClosePositionBooster();
    // Adds every game the booster does not cover yet; 0, 2 on an error, 10 without booster.
    // The listener (none tells nobody) is told while the games are entered.
    int BuildSearchBooster(const SString& databaseName, bool* askAgain, bool quiet,
                           BusyListener* listener = nullptr);

private:
    // True when the drive has room for the booster records of that many games.
    bool HasRoomForBooster(int games);
    // Adds games done + 1 to n to the booster and its index under a progress display, the
    // listener (or none) told meanwhile; true when a game could not be added.
    bool AddGamesToBooster(int done, int n, BusyListener* listener);
};
