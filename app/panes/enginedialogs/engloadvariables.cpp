/*
 * Shows which engine is being loaded and ties that display to the engine's start. For a UCI start
 * the showModeless hook makes a page that its window then owns, and the endPage hook closes it
 * with the cancel result. Destroying a page that the configured engine still holds counts as the
 * user's Cancel and aborts the start; OnOK prevents this by having the page forgotten first. Other
 * starts show and close the program's floating panel instead.
 */
#include "app/panes/enginedialogs/engloadvariables.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/options/autodialogmanager.h"
#include "app/engines/configuredengine.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/window/window.h"

#include <string>

namespace {

// Message 770: "Loading engine".
constexpr std::int32_t kMsgLoadingEngine = 770;

// The engine's name and its hash size in MB.
SString LoadingInfo(const ChessEngine64::EngineSpec& engineSpec) {
    // Whole megabytes by integer division: 65536 KB reads as 64 MB, 1536 KB as 1 MB and less than
    // 1024 KB as 0 MB.
    return engineSpec.Name + SString(", ") +
           SString(std::to_string(engineSpec.HashKB / 1024).c_str()) + SString(" MB");
}

} // namespace

EngLoadVariables::EngLoadVariables(ChessEngine64::EngineSpec* engineSpec)
    : VariableHierarchy(GetMessageText(kMsgLoadingEngine), 0), engineSpec(engineSpec) {
    layout.showTree = 0;
    layout.showTitle = 0;
    layout.showCancel = 1;
    if (engineSpec)
        Add(std::make_unique<TextItem>(SString(kInfoName), SString(), LoadingInfo(*engineSpec), 0));
}

EngLoadVariables::~EngLoadVariables() {
    if (!engineSpec)
        return;
    // Still the configured engine's page: the user ended it, not the end of the start.
    if (engineSpec->GetLoadingPage() == this)
        engineSpec->AbortLoading();
    // Must follow the comparison above, which could not recognise this page once it is forgotten.
    engineSpec->ForgetLoadingPage(this);
}

bool EngLoadVariables::ShowModeless(plat::CWnd* parent) {
    RunModelessDialog(parent);
    return currentTree != nullptr;
}

plat::HWND EngLoadVariables::GetWindow() const {
    const VariableDialogPage* page = GetRootPage();
    if (!page || !page->manager)
        return nullptr;
    const plat::HWND tree = page->manager->GetTree();
    return tree ? plat::GetParent(tree) : nullptr;
}

void EngLoadVariables::EndWithCancel() {
    if (VariableDialogPage* page = GetRootPage())
        page->CloseDialog(plat::IDCANCEL);
}

// Once forgotten here, the page no longer matches in the destructor, so closing the window after
// OK does not abort the start.
void EngLoadVariables::OnOK() {
    if (engineSpec)
        engineSpec->ForgetLoadingPage(this);
}

void InstallEngineLoadingPage() {
    ChessEngine64::EngineSpec::LoadingPageHooks hooks;
    hooks.showModeless = [](ChessEngine64::EngineSpec& engineSpec) -> EngLoadVariables* {
        auto page = std::make_unique<EngLoadVariables>(&engineSpec);
        if (!page->ShowModeless(nullptr))
            return nullptr;
        // The window owns the page now; a page that got no window was deleted by the unique_ptr on
        // the return above.
        return page.release();
    };
    hooks.endPage = [](EngLoadVariables* page) {
        if (page)
            page->EndWithCancel();
    };
    ChessEngine64::EngineSpec::SetLoadingPageHooks(std::move(hooks));
    // Every other start: the floating panel over the active frame, without title.
    ChessEngine64::EngineSpec::SetLoadingDisplay(
        [](const ChessEngine64::EngineSpec& engineSpec, bool show) {
            RZApp* app = GetRZApp();
            if (!app)
                return;
            if (!show) {
                app->ClosePanel();
                return;
            }
            const RZFrameWinMgr* frames = GetFrameWinMgr();
            app->ShowPanel(frames ? frames->GetActiveFrameHandle() : plat::HWND{}, SString(),
                           engineSpec.GetLoadingText(), false);
        });
}
