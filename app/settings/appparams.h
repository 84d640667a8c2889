#pragma once
// The product's general settings ("QuarnGeneral"): the program disc, the opening book of engine
// tournaments, the folder of test positions and the default engine-tournament file. The other
// product keys come with the parts of the program that use them.
#include "app/settings/params.h"
#include "framework/base/sstring.h"

class ChessParams;

class AppParams final : public Params {
public:
    // The defaults, with the folders taken from the chess settings (not owned; null: no game
    // root) and the edition's opening-book file name.
    explicit AppParams(const ChessParams* chess = nullptr,
                       const SString& editionBook = SString("General.rtg"));
    // Reads "CDDrive", "TournPath", "PellickPath", "EngTourn", "OptPg", "Chatter", "Talk",
    // "TalkPath", "Garrulous", "Music", "DoLogon", "UserType", "FirstLevel", "TestTime",
    // "TestExtraPly" and "TestPos" (missing keys keep their values), then creates the test-sets
    // folder when it is missing (silently when it cannot).
    void Load(const DirEntry& path) override;
    // Empties "QuarnGeneral" and writes the keys in the order of Load.
    void Save(const DirEntry& path) override;
    // The program disc, then the default paths (SetDefaultPaths).
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "QuarnGeneral"; }

    // The chess settings' game root joined with "Testsets".
    DirEntry GetTestsetsFolder() const;
    // "TournPath" the maker folder + "Books" + the edition's book, "PellickPath" the test-sets
    // folder, "EngTourn" the chess settings' "CompBase" folder + "Default.rztourn".
    void SetDefaultPaths();
    // The first opening book on the program disc that exists: the edition's book, "power.rtg",
    // "general.rtg", "q5book.rtg"; the edition's book on the disc when none exists; empty
    // without a program disc.
    SString FindOpeningBook() const;

    SString CDDrive;        // "CDDrive": the program disc, the mount point of the first optical
                            // medium (ending with '/'), empty when none is mounted
    DirEntry TournPath;     // "TournPath": the opening book of engine tournaments
    DirEntry PellickPath;   // "PellickPath": the start positions of engine matches
    DirEntry EngTourn;      // "EngTourn": the default engine-tournament file
    int OptPg = 0;          // "OptPg": the options page that was active when the options closed
    bool Chatter = true;    // "Chatter": the opponent chats
    bool Talk = true;       // "Talk": the opponent speaks (the program's editions speak)
    DirEntry TalkPath;      // "TalkPath": the talking opponent's phrase file "talk.cht"
    bool Garrulous = false; // "Garrulous": the opponent talks a lot
    int Music = 0; // "Music": the background music, 0 none, 1 the tune of a name, 2 on a style
    bool DoLogon = false; // "DoLogon": the user data dialog opens at program start
    int UserType = 0;     // "UserType": the user as a player, 0 beginner, 1 hobby, 2 club player
    // "FirstLevel": a beginner's first game is still to start at the friend level.
    bool FirstLevelPending = true;
    int TestTime = 600;   // "TestTime": seconds per position of a test-suite run
    int TestExtraPly = 1; // "TestExtraPly": plies a test solution must stand
    int TestPos = 0;      // "TestPos": the positions before the one an aborted run was left at

private:
    void AssignDefaults();

    const ChessParams* chess;
    SString editionBook;
};
