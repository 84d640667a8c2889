#pragma once
// Handing work to a sibling program of this family on the same machine: a playing program
// passes its game, a database program a database and game number. The sender finds the newest
// registered sibling in the shared version file, writes the exchange files into a folder only
// this user may enter, starts the sibling with a paste word on its command line and closes
// itself; the sibling reads the exchange files back at its start and deletes them.
//
// Exchange files, in the private run-time folder "ardenix-exchange":
//   "Ardenix-Exchange.rzh" (with its members): a native database holding the handed game;
//   "Ardenix-Exchange.init": a text ini with the group "Game" ("MoveIndex", "GameNumber",
//   "Database" when the number is above 0 and the path known) or "DB" ("Path", "GameNumber").
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <functional>
#include <string>
#include <vector>

class GameCursor;

// What the paste word on the sibling's command line asks for.
namespace paste_kind {
constexpr int kGame = 1;
constexpr int kDatabase = 2;
constexpr int kText = 3;
constexpr int kTable = 4;
} // namespace paste_kind

// The two families of sibling programs: the playing programs and the database programs.
namespace sibling_family {
constexpr int kPlaying = 1;
constexpr int kDatabase = 2;
} // namespace sibling_family

// Where the exchange looks: the two copies of the shared version file (the one in the user's
// local data first), the folders a program started from that file must lie in (the
// installation prefix and the user's home by default), and what closes this program once a
// sibling started (the program binds it to its main frame's close request).
struct SiblingSetup {
    DirEntry versionFiles[2];
    std::vector<std::string> trustedFolders;
    std::function<void()> closeSelf;
};
// The setup in use; made from the system's folders until one is installed.
const SiblingSetup& GetSiblingSetup();
// Installs the setup (tests and the program at start).
void SetSiblingSetup(SiblingSetup setup);

// The command-line word of a paste kind ("PasteGame" ...); empty for other kinds.
SString GetPasteWord(int pasteKind);
// The folder of the exchange files, empty when it cannot be made private.
DirEntry GetExchangeFolder();

// Starts the program with "-" and the paste word. A program that is not a trusted executable
// (GetSiblingSetup's folders) is refused with a message. After a start this program is asked
// to close; true then.
bool StartSiblingProgram(int pasteKind, const SString& programPath);
// The newest release of the family registered in copy 0 or 1 of the version file whose program
// exists; in copy 0 the family's "Latest" group first. Empty when there is none.
SString FindNewestSibling(int family, int copy);
// FindNewestSibling in the first copy, then in the second; starts the first program found.
bool StartNewestSibling(int pasteKind, int family);
// The program of the group in copy 0 or 1 of the version file: "AppName" when that file
// exists, else "Path" with the base name when that file exists; empty otherwise.
SString FindSiblingByName(const SString& group, const SString& baseName, int copy);
// FindSiblingByName in the first copy, then the second; starts the first program found.
bool StartSiblingByName(int pasteKind, const SString& group, const SString& baseName);
// Tries the groups of the lists (ended by an empty group name) with their base names, each in
// its spellings (unchanged, without blanks, cut before the first point, both, with the prefix
// word); true at the first program started.
bool StartSiblingFromList(int pasteKind, const char* const* groups, const char* const* baseNames);
// The spellings StartSiblingFromList tries for a group name, in order.
std::vector<SString> SiblingGroupSpellings(const SString& group);

// Writes the exchange database with a copy of the cursor's game (some annotations left out)
// and the group "Game"; true when the game was stored.
bool WriteGameExchange(GameCursor& cursor, const SString& databasePath);
// Writes the group "DB" with the path and the game number; false only when the exchange folder
// cannot be made or written.
bool WriteDatabaseExchange(const SString& databasePath, int gameNumber);
// Hands the game to the newest database program. False when nothing was written, when a
// sibling started (this program is closing) or none could be started.
bool SendGameToTarvex(GameCursor& cursor, const SString& databasePath);
// Hands the database to the newest playing program; answers as SendGameToTarvex.
bool SendDatabaseToQuarn(const SString& databasePath, int gameNumber);
// Hands the database to the newest database program; answers as SendGameToTarvex.
bool SendDatabaseToTarvex(const SString& databasePath, int gameNumber);
// Loads the handed game into the cursor's game and goes to its move; the game's database path
// into databasePath when it has a number. Deletes the exchange files; true when a game loaded.
bool ReceiveGameExchange(GameCursor& cursor, SString& databasePath);
// Reads the handed database path and game number (empty and 0 without a file) and deletes the
// file; true.
bool ReceiveDatabaseExchange(SString& databasePath, int& gameNumber);
