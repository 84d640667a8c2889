/*
 * Switches the product's play window into and out of the analysis layout; a function registered
 * with the engine-assistance analysis does the work through a tool host that lives for one call.
 */
#include "app/playwindow/quarnframe/playquarncheatingmode.h"

#include "app/gamewindow/gamewin/databasecheatinganalysis.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"
#include "app/playwindow/window/playquarngamewin.h"

namespace {

// The window mode of the analyses of games.
constexpr int kAnalysisMode = 5;

} // namespace

void SwitchPlayCheatingMode(GameWin& window, bool entering) {
    auto* play = dynamic_cast<PlayQuarnGameWin*>(&window);
    auto* frame = play != nullptr ? dynamic_cast<PlayQuarnFrameWnd*>(play->GetFrame()) : nullptr;
    // A null window, or one of another kind, also ends here.
    if (frame == nullptr)
        return;
    PlayQuarnWinToolHost host(*frame, *play);
    if (entering) {
        // Engines close before the mode changes; the leaving branch reopens none.
        host.CloseAllEngines();
        host.EnterMode(kAnalysisMode);
    } else {
        host.LeaveMode(kAnalysisMode);
    }
}

void InstallPlayCheatingMode() {
    DatabaseCheatingAnalysis::SetPlayWindowModeSwitch(&SwitchPlayCheatingMode);
}
