#pragma once
// The choice of a database file as the layers without windows ask for it: the program binds
// its database selection dialog at start, tests install an answerer that picks a path or
// cancels, and without either the user-interface service's file chooser asks with the
// database filters. The answer comes back as a database path. The rules the dialog follows
// (its filters, its starting name and the repair of the answer's extension) are here too.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DatabaseFileChoice {
public:
    // Modes: 0 open a native database, 1 open any database, 1025 open any database in the wide
    // form, 2 name a new file. They are the flags of the dialog (bit 0 an open dialog).
    static constexpr int kOpenNative = 0;
    static constexpr int kOpenAny = 1;
    static constexpr int kOpenAnyWide = 1025;
    static constexpr int kNewFile = 2;

    // Database kinds beside the storage layer's codes: any database, the database a game is
    // saved into, and the file whose games are appended to a database.
    static constexpr int kAnyDatabase = 0;
    static constexpr int kSaveTarget = 11;
    static constexpr int kAppendSource = 12;
    // Catalog texts of the filters: "All files", "Databases", the opening books and the
    // archived databases.
    static constexpr std::int32_t kMsgAllFiles = 83;
    static constexpr std::int32_t kMsgDatabases = 1121;
    static constexpr std::int32_t kMsgOpeningBooks = 50641;
    static constexpr std::int32_t kMsgArchives = 50642;

    // A filter of the chooser: its description and its ";"-separated patterns.
    struct Filter {
        std::string description;
        std::string patterns;
    };

    // Shows the dialog in the mode, starting at the path, and sets chosen; true when the user
    // confirmed a path.
    using Answerer = std::function<bool(int mode, const DirEntry& start, DirEntry& chosen)>;
    // The program's dialog: shows it in the mode for databases of the kind, starting at the
    // path, and sets chosen; true when the user confirmed a path.
    using Dialog = std::function<bool(int mode, int kind, const DirEntry& start, DirEntry& chosen)>;

    // The dialog in the mode, starting at the folder or file of start, for databases of the
    // kind (a database kind code; 0 any database).
    DatabaseFileChoice(int mode, const DirEntry& start, int kind = 0)
        : mode(mode), start(start), kind(kind) {}
    // Shows the dialog; true when the user confirmed a path. An installed answerer answers,
    // else the bound dialog asks; without either the user-interface service's file chooser
    // asks (a new file is chosen to be saved). A file to open comes back repaired to a
    // database path.
    bool DoModal();
    // The path the user chose (empty before a confirmed DoModal).
    DirEntry Run() const { return chosen; }
    // Installs the answerer (an empty one removes it).
    static void SetAnswerer(Answerer answerer);
    // Binds the program's dialog (an empty one unbinds it).
    static void BindDialog(Dialog dialog);

    // Whether the extension (any case) is one of the databases the program reads: rzh, pgn,
    // rzf, rzv, rzz or an opening book's (rtg, rtg-g, rtg-960, rtg-ouk, rtg-t).
    static bool IsDatabaseExtension(const SString& extension);
    // The filters of any database (kind 0), of the database a game is saved into (kind 11) or
    // of the files whose games are appended (kind 12: PGN first, then the native, the older
    // and the archived databases, then all of them), in their fixed order, for opening or for
    // saving; for another kind with an extension its one filter "<EXTENSION>-Format".
    static std::vector<Filter> DatabaseFilters(bool open, int kind = kAnyDatabase);
    // The starting name of an opening chooser on the folder or file of start: the folder (of
    // an existing file, its folder), a separator, "*." and the default extension. That is the
    // kind's extension for a kind of the storage layer; for kinds 0 and 11 it is rzh unless
    // the file is a database of another extension, and for kind 0 with rzh the other kinds'
    // patterns follow. The default extension is set.
    static SString OpeningPreset(const DirEntry& start, SString& defaultExtension,
                                 int kind = kAnyDatabase);
    // The chosen path as a database path: an extension of no database becomes rzh; after the
    // user switched the file type (typeChanged), a path whose extension none of the type's
    // patterns has takes the first pattern's; an extension shorter than 3 characters becomes
    // rzh.
    static DirEntry RepairedPath(const DirEntry& path, bool typeChanged,
                                 const SString& selectedPatterns);

private:
    int mode;
    DirEntry start;
    int kind;
    DirEntry chosen;
};
