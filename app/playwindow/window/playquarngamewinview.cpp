#include "app/playwindow/window/playquarngamewinview.h"

#include "app/engines/enginewrapper.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnwin/kernelhintsearch.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/settingssets.h"

namespace {

// The main settings file, read as the store below is made.
struct MainSettingsFile {
    RZConfig mainSettings;
};

// The store the kernel keeps its level in between runs: the main settings file, written back
// (when changed) as the store goes, so that each save reads the file as it is then and changes
// only the level's keys.
class MainSettingsLevelStore : private MainSettingsFile, public RZEngineConfigStore {
public:
    MainSettingsLevelStore() : RZEngineConfigStore(mainSettings) {}
};

} // namespace

std::unique_ptr<EngineConfigStore> PlayQuarnGameWinView::OpenLevelStore() {
    if (!GetMainSettingsPath().IsValid())
        return nullptr;
    return std::make_unique<MainSettingsLevelStore>();
}

std::vector<EvaluatedVariation>
PlayQuarnGameWinView::SearchHints(ChessEngine64::EngineWrapper& engine, int lines, int seconds) {
    KernelHintSearch search(kernel);
    return search.Run(engine, lines, seconds);
}
