#include "app/panes/engine/engineoutputwindow.h"

#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/panes/engine/enginewinlink.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/grid/gridparentwindow.h"

EngineOutputWindow::EngineOutputWindow(EngineWinLink* link, LocalEngineManager* engines,
                                       int instance, RZConfig* enginesFile, int style)
    : InGridWindow(link ? link->GetWindow() : nullptr, SString(), style), link(link),
      engines(engines), instance(instance), settings(instance) {
    if (enginesFile)
        settings.LoadFrom(*enginesFile);
}

EngineOutputWindow::~EngineOutputWindow() = default;

ChessEngine64::EngineWrapper* EngineOutputWindow::GetEngine() const {
    return engines ? engines->GetWindowEngine(this) : nullptr;
}

void EngineOutputWindow::SetEngineName(const SString& name) {
    engineName = name;
    SetTitle(name);
}

void EngineOutputWindow::SetBoardFlipped(bool flipped) {
    boardFlipped = flipped;
}

void EngineOutputWindow::SetEnginesAllowed(bool allowed) {
    enginesAllowed = allowed;
}

void EngineOutputWindow::SetMultiLine(bool on) {
    settings.SetMultiLine(on);
    ApplySearchSettings();
}

std::int32_t EngineOutputWindow::GetLineCount() const {
    return settings.multiLine ? settings.lineCount : 1;
}

void EngineOutputWindow::ChangeLineCount(std::int32_t delta) {
    if (!settings.multiLine)
        return;
    const std::int32_t before = settings.lineCount;
    settings.SetLineCount(before + delta);
    if (settings.lineCount != before)
        ApplySearchSettings();
}

void EngineOutputWindow::ApplySearchSettings() {
    ChessEngine64::EngineWrapper* engine = GetEngine();
    if (!engine)
        return;
    engine->lineWindow = settings.evalWindowWidth;
    engine->lineWindowOn = settings.evalWindow;
    if (engines && engines->Contains(engine) && engine->lineCount != GetLineCount())
        engines->SetLineCount(engine, GetLineCount(), engine->IsSearching());
}

bool EngineOutputWindow::EditSearchSettings() {
    return false;
}

bool EngineOutputWindow::CopyAnalysisToClipboard() {
    return false;
}

void EngineOutputWindow::SaveSearchInfo(RZConfig& config) const {
    settings.SaveTo(config);
}

void EngineOutputWindow::ReadSearchInfo(RZConfig& config) {
    settings.LoadFrom(config);
}

void EngineOutputWindow::ArrangeClient() {}
