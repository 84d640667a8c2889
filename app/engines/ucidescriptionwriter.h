#pragma once
// UciDescriptionWriter: the description file (".uci") that makes a UCI engine program an
// installed engine, as the UCI engine setup writes it into the user's UCI folder. Group
// "ENGINE": "Name" as typed, "Author", "Filename" (the program) and "Priority" ("below normal",
// only when asked for); group "OPTIONS" (only when it has keys): "UCI_Chess960" "true" for an
// engine that plays Chess960 and one key per option that differs from its default. Also the
// checks of the typed name and author against what the program reported.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

namespace ChessEngine64 {
class EngineDescription;
class EngineSettings;
} // namespace ChessEngine64

class UciDescriptionWriter {
public:
    // Message numbers of the failed checks.
    static constexpr std::int32_t kMsgNameInstalled = 2189;
    static constexpr std::int32_t kMsgNameUnchanged = 2190;
    static constexpr std::int32_t kMsgNameNotReported = 2191;
    static constexpr std::int32_t kMsgAuthorNotReported = 2192;

    // What is written.
    struct Description {
        SString name;
        SString author;
        SString program;
        bool belowNormal = false;
        bool chess960 = false;
        const ChessEngine64::EngineSettings* options = nullptr; // not owned; null for none
    };
    // What the checks compare.
    struct Names {
        SString typedName;
        SString typedAuthor;
        SString reportedName;
        SString reportedAuthor;
        bool optionsChanged = false;
        // An existing description is edited and the program was not started again.
        bool editing = false;
        // The display names of the installed active engines.
        std::vector<SString> installed;
    };

    // Starts the program once as a UCI engine (without a description file) and takes what it
    // reports: name, author and options. False, with the description cleared, when it does not
    // start as a UCI engine; the program has ended when this returns.
    static bool ReadProgram(const SString& program, ChessEngine64::EngineDescription& description);
    // The file name of a typed engine name: '/' and '\' become '-', ".uci" is appended. False
    // for a name that cannot name a file in the folder: empty, "." or "..", or holding a
    // control character.
    static bool MakeFileName(const SString& typedName, SString& fileName);
    // The description file for the typed name in the folder: the current engine's own
    // descriptor when its name is the typed one (any letter case, after the mapping above);
    // otherwise the first file that does not exist of "name.uci", "name (1).uci", ... Empty
    // when the name is refused.
    static SString ChooseFile(const SString& folder, const SString& typedName,
                              const SString& currentName, const SString& currentDescriptor);
    // Writes both groups afresh; false when the file cannot be written.
    static bool Write(const SString& file, const Description& description);
    // 0 when the typed texts may be stored; otherwise the message number of the first failed
    // check (in lower case: the author begins with the reported one; options changed keep the
    // reported name only with an addition; the name begins with the reported one; a new name
    // is none of the installed engines').
    static std::int32_t CheckNames(const Names& names);
};
