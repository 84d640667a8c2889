// The tactical training's high scores: the input is a whole "Highscore.ini", binary or text
// (see settingsfuzzfile.h). Whatever counts it holds, a run added to each mode and the rates
// shown must stay defined, and the scores written must read back the same.
#include "app/playwindow/quarnwin/tacticalhighscores.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

#include <cstdlib>

namespace {

bool SameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
    return a.points == b.points && a.seconds == b.seconds && a.highest == b.highest &&
           a.last == b.last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Highscore", "ini");
    TacticalHighScores scores;
    scores.Load(path);
    for (int mode = TacticalHighScores::kAttack; mode <= TacticalHighScores::kDefence; ++mode) {
        HighScoreEntry* entry = scores.GetEntry(mode);
        (void)entry->OverallRate();
        entry->Add(7, 60);
        (void)entry->OverallRate();
    }
    scores.Save(path);
    TacticalHighScores again;
    again.Load(path);
    for (int mode = TacticalHighScores::kAttack; mode <= TacticalHighScores::kDefence; ++mode)
        if (!SameEntry(*scores.GetEntry(mode), *again.GetEntry(mode)))
            std::abort();
    return 0;
}
