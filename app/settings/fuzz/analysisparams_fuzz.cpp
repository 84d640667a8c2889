// Fuzz target of the analysis settings: the input is a settings file read into the game
// analysis, blunder check and correspondence analysis sets (engine counts included), which
// are then written back and read again.
#include "app/settings/analysisparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/corranalparams.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Analysis", "ini");
    AnalysisParams analysis;
    analysis.Load(file);
    BlunderCheckParams blunderCheck;
    blunderCheck.Load(file);
    CorrAnalParams corrAnal;
    corrAnal.Load(file);
    analysis.Save(file);
    blunderCheck.Save(file);
    corrAnal.Save(file);
    CorrAnalParams again;
    again.Load(file);
    return 0;
}
