#pragma once
// EngineSpec: one configured engine, as far as loading it into a wrapper goes: the file that runs,
// its companion file (a UCI engine's descriptor), the hash size and the wrapper's switches. The
// kind follows from the two file extensions, compared in lower case: "engine" an engine
// library, a companion "uci" a UCI engine, anything else an engine of the outside runner.
// Storing these entries, their parameters, books and the loading page come with the engine
// settings.
#include "framework/base/sstring.h"

#include <cstdint>

namespace ChessEngine64 {

class EngineWrapper;

class EngineSpec {
public:
    // An entry for the engine file with its companion file and hash size in KB.
    EngineSpec(const SString& path, const SString& ini, std::uint32_t hashKB);

    // The file has the extension "engine".
    bool IsEngineFile() const;
    // The companion file is a UCI descriptor (extension "uci").
    bool IsUci() const;
    // The path "human": no engine.
    bool IsHuman() const;

    // Loads (or finds) the engine with the program's loaded-engine manager: its index, or -1
    // with the status of the failed load (the manager's codes; 7 without a manager).
    int StartEngine(std::int32_t& status) const;
    // Gives the wrapper the engine: the wrapper takes this entry's hash size when it has none,
    // the engine is started, and once it is loaded the wrapper gets it with this entry's
    // switches. True when the wrapper received the engine; otherwise the wrapper keeps its
    // engine.
    bool LoadEngine(EngineWrapper& wrapper) const;
    // The book, thinking and tablebase switches into the wrapper.
    void ApplySwitchesToWrapper(EngineWrapper& wrapper) const;

    SString Path;
    SString Ini;
    std::uint32_t HashKB;
    bool WithEndgame = true;
    bool WithPermBrain = true;
    bool WithBook = true;
};

} // namespace ChessEngine64
