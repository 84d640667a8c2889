// Ardenix11: the program. The application object runs the whole life of the process; the
// program hands it what lies above the shell: the dialog library's dialogs (the entry dialogs
// answer the window-free questions, the dialog service shows message boxes, progress and
// choosers, the Options command opens the options sheet), the painter of the engines' name
// logos and the store of the perspective board's view settings.
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/dialoguiservice.h"
#include "app/dialogs/header/quarndialogs.h"
#include "app/dialogs/messlistdia.h"
#include "app/dialogs/optionssheet/optionssheet.h"
#include "app/engines/enginelogo.h"
#include "app/engines/window/namelogopainter.h"
#include "app/game/board3d/d3setting.h"
#include "app/pgn/pgndatabase.h"
#include "app/shell/q11app.h"

#include <memory>

namespace {

// The product application whose commands open the dialog library's dialogs, the header
// dialogs among them.
class ArdenixApp : public Q11App {
public:
    std::unique_ptr<FrameWorkDialogs> CreateDialogFactory() override {
        return std::make_unique<QuarnDialogs>();
    }
};

} // namespace

int main(int argc, char** argv) {
    RegisterPgnDatabaseKind();
    InstallEntryDialogs();
    InstallMessageListDialog();
    InstallOptionsSheet();
    DialogUiService dialogService;
    plat::UiService* previousService = plat::SetUiService(&dialogService);
    NameLogoPainter logoPainter;
    SetEngineLogoPainter(&logoPainter);
    D3SettingStore viewSettings;
    D3SettingParams::BindStore(&viewSettings);
    ArdenixApp app;
    const int status = app.Main(argc, argv);
    D3SettingParams::BindStore(nullptr);
    SetEngineLogoPainter(nullptr);
    plat::SetUiService(previousService);
    return status;
}
