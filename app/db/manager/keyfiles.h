#pragma once
// Creating and taking over the key files of a database: a key is a key file and its companion
// position file beside the database, named by a bit pair of the member-file table (the main key
// "cko"/"cpo" and the further keys "ckn"/"cpn", "ck1"/"cp1", "ck2"/"cp2", "ck3"/"cp3").
#include "app/core/feedback/questions.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

class Database;
class FileCko;
class RZGame;

// Modes of CreateKeyFiles.
constexpr int kKeyModeAsk = 0;      // ask whether to take a key over or start a new one
constexpr int kKeyModeTakeOver = 1; // copy a key file the user chooses
constexpr int kKeyModeNew = 2;      // create an empty key

// True only for the exact names of the supplied keys, "Big.cko" and "Small.cko".
bool IsSuppliedKeyFileName(const SString& path);

// Asks the prompt with two choices: 1 or 2, 0 when cancelled. The question box answers Yes for
// the first choice and No for the second.
int AskChoiceOfTwo(const SString& prompt, const SString& first, const SString& second);

// The program's key file dialog: lets the user choose a key file of the key kind (a member
// bit such as 4 for the main key), starting in the folder; false when cancelled.
using KeyFileDialog =
    std::function<bool(std::uint64_t keyKind, const SString& folder, SString& chosen)>;
// Binds the program's key file dialog (an empty one unbinds it).
void BindKeyFileDialog(KeyFileDialog dialog);
// Lets the user choose a key file of the key kind to take over, starting in the folder: the
// bound dialog asks, without one the user-interface service's file chooser; false when
// cancelled.
bool AskKeyFile(std::uint64_t keyKind, const SString& folder, SString& chosen);

// Binds the folder a take-over choice starts in (the chess settings' "LastCopy"); a confirmed
// choice stores the chosen file's folder there. None (the default) starts in the database's
// folder and stores nothing; the program unbinds before the settings go.
void BindKeyCopyFolder(DirEntry* lastCopy);

// Makes the key of the bit pair beside the database path. Existing files of a key holding more
// than one game are replaced only after the user agreed. The old files stay until the new key
// stands: a new or taken-over key is made under temporary names and renamed over the old files
// at the end, so a cancelled choice or a failed copy keeps the old key. True when the key
// stands; false when cancelled, refused (message 2987 for a file of the wrong kind) or failed
// (message 245 for a failed copy).
bool CreateKeyFiles(const SString& databasePath, std::uint32_t fileBits, std::uint32_t extraBits,
                    int mode);

// Copies the key of the bit pair (the main key for pairs outside the table) from the source
// database path to the target database path, replacing the target's key files. A supplied key
// name ("Big.cko", "Small.cko") stands for the supplied file of that name in the language's
// folder, else in the English folder; when neither exists: message 1881, false. A failed copy
// shows message 245 with the target key path and answers false.
bool CopyKeyFiles(const SString& targetPath, const SString& sourcePath, std::uint32_t fileBits,
                  std::uint32_t extraBits);
// The supplied key file of the name in the language's folder of the supplied keys (the folder
// "Default.cko" of the program's data folder), else in its English folder; the last path tried
// when neither exists.
DirEntry FindSuppliedKeyFile(const SString& name, int language);
// The language whose supplied keys CopyKeyFiles takes (the program's interface language, set
// when the settings are loaded; 0 until then).
void SetSuppliedKeyLanguage(int language);

// The number the user is asked for (AskNumber) comes through the ready-made questions.

// The choice of keys before classifying all keys of a database: the offered key bits in, the
// chosen ones out. The program's answerer is installed with SetAnswerer; without one every
// offered key is chosen.
class KeyKindChoice {
public:
    using Answerer = std::function<bool(std::uint64_t offered, std::uint64_t& chosen)>;
    explicit KeyKindChoice(std::uint64_t offered) : offered(offered), chosen(offered) {}
    // Asks; true when confirmed.
    bool DoModal();
    // The chosen key bits.
    std::uint64_t GetChosen() const { return chosen; }
    // Installs the answerer (an empty one restores the default).
    static void SetAnswerer(Answerer answerer);

private:
    std::uint64_t offered;
    std::uint64_t chosen;
};

// The millisecond clock that throttles the key-list events of a classification run (the
// platform's tick count unless a test installs its own; an empty one restores it).
void SetKeyEventClock(std::function<std::uint32_t()> clock);

// The key operations on one database, a light handle over the database (not owned, may be
// null). A key is named by its member bits: the main key (4) and the further keys 0x200000,
// 0x400000, 0x800000, 0x1000000, always with extra bits 0.
class KeyFiles {
public:
    // What Classify does: the key, the first game (below 1: continue after the classified
    // count, asking unless noQuestion is set) and whether to ask.
    struct ClassifyRequest {
        std::uint32_t fileBits = 4;
        std::uint32_t extraBits = 0;
        int start = -1;
        bool noQuestion = false;
    };

    explicit KeyFiles(Database* database) : database(database) {}

    // Makes sure the key is loaded: true when the database holds it or its two files load; for
    // the main key with create set, missing files are made (CreateKeyFiles, mode 0) and a key
    // that already holds entries classifies every game. False for a database of another kind
    // or another pair.
    bool Find(std::uint32_t fileBits, std::uint32_t extraBits, bool create);
    // Classifies from the request's start (clamped to 1 .. game count - 1) to the end; message
    // 2989 for a key that is not there. True unless cancelled or failed.
    bool Classify(const ClassifyRequest& request);
    // Classifies every usable key (further keys 1 to 4, then the main key) from the first game
    // or where each stopped, stopping at the first failure; message 1110 when there is none
    // (unless noQuestion).
    bool ClassifyAll(bool noQuestion, bool fromFirst);
    // Classifies the games from first to the end into the main key, clearing the games from
    // first on before (and everything when first is 1); failures become message-list lines.
    // True unless cancelled.
    bool ClassifyFrom(int first);
    // The same for a further key through its mask table; message 2989 for a missing key, 2988
    // for a key that cannot be written.
    bool ClassifySecondaryFrom(int first, std::uint32_t fileBits);
    // Classifies the stored game of the game's number into the loaded main key: 0; 1 for
    // another key or without a loaded key.
    int ClassifyGame(RZGame* game, std::uint32_t fileBits, std::uint32_t extraBits);
    // Takes the games of a key node out and classifies them again (the main key asks whether
    // to include the sub-nodes). True unless cancelled.
    bool ReclassifyNode(std::uint32_t fileBits, std::uint32_t extraBits, int node);
    // The main key's form of ReclassifyNode.
    bool ReclassifyMainKeyNode(FileCko* key, int node);

    // The event interval of a main-key run and of the other runs, and the progress intervals.
    static constexpr std::uint32_t kMainEventInterval = 5000;
    static constexpr std::uint32_t kEventInterval = 2000;
    static constexpr std::uint32_t kMainProgressInterval = 250;
    static constexpr std::uint32_t kProgressInterval = 100;

private:
    bool ReclassifyFurtherKeyNode(std::uint32_t fileBits, int node);

    Database* database;
};
