#pragma once
// EngineParameterFile: the parameter file (".rzparam") of an engine's options, a settings
// store with one group named after the engine and one typed item per option, keyed by its
// name: on/off options as bools; numbers, sliders and the index of a choice list as ints; texts
// and the text of a choice list with fewer than two choices as strings; paths and files as
// paths. Buttons are not stored. Also the engine's data folder, named after the engine.
#include "framework/base/sstring.h"

namespace ChessEngine64 {
class EngineSettings;
}

class EngineParameterFile {
public:
    // Writes the options into the file's group of the engine (emptied first); false when the
    // file cannot be written.
    static bool Save(const SString& file, const SString& engineName,
                     const ChessEngine64::EngineSettings& options);
    // Reads the options of the file's group of the engine; options without an item of their
    // kind keep their values, and a choice list with fewer than two choices is never read
    // back. False when the file has no such group.
    static bool Load(const SString& file, const SString& engineName,
                     ChessEngine64::EngineSettings& options);
    // The engine's folder below the parameter folder: its name without '/', '\', ".." and
    // control characters ("Engine" when nothing is left), so that the name an engine reports
    // cannot lead outside the parameter folder.
    static SString DataFolder(const SString& parameterFolder, const SString& engineName);
};
