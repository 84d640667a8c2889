/*
 * Keeps the choices of an analysis run together with the engine handle that carries them out, and
 * moves them between the settings file, a dialog and the analysis. Load and Save exchange the
 * stored values, Edit wraps both around the installed dialog, and LoadEngine turns the stored
 * engine specification into a running engine. MakeAnalysisEngine gives nothing until the handle
 * has an engine, so LoadEngine has to succeed first.
 */
#include "app/analysis/cheating/cheatinganalysissettings.h"

#include "app/analysis/wrapperanalysisengine.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"

#include <utility>

using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using ChessEngine64::SearchSettings;

namespace {

const SString kGroup("CheatingAnalysis");

CheatingAnalysisSettings::Dialog& InstalledDialog() {
    static CheatingAnalysisSettings::Dialog dialog;
    return dialog;
}

} // namespace

void CheatingAnalysisSettings::SetDialog(Dialog dialog) {
    InstalledDialog() = std::move(dialog);
}

CheatingAnalysisSettings::CheatingAnalysisSettings()
    : engineSpec(std::make_unique<EngineSpec>()),
      searchSettings(std::make_unique<SearchSettings>()),
      engine(std::make_unique<EngineWrapper>()) {
    // The engine is handed a plain pointer to the search settings. It is declared after them in
    // the class and so destroyed before them; keep that order.
    engine->SetSearchSettings(searchSettings.get());
}

CheatingAnalysisSettings::~CheatingAnalysisSettings() {
    engine->Stop();
    // The handle is the engine's last user: letting it go quits the engine and the registry
    // deletes it (an engine another owner holds stays loaded).
    engine->SetEngine(nullptr);
}

void CheatingAnalysisSettings::Load(RZConfig& config) {
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(kGroup))
        return;
    RZEngineConfigStore store(config);
    engineSpec->ReadFromConfig(store, 0);
    config.ReadInt(SString("Side"), side);
    config.ReadInt(SString("Search"), search);
}

// Mirrors Load: a value added here needs its read there, under the same key.
void CheatingAnalysisSettings::Save(RZConfig& config) const {
    config.ResetGroup(kGroup);
    RZEngineConfigStore store(config);
    engineSpec->WriteToConfig(store, 0);
    config.WriteInt(SString("Side"), side);
    config.WriteInt(SString("Search"), search);
}

bool CheatingAnalysisSettings::Edit() {
    RZConfig config;
    // The stored values replace the current ones before the dialog is looked up, so this happens
    // also when no dialog is installed or the user cancels. The file is written on OK alone.
    Load(config);
    const Dialog& dialog = InstalledDialog();
    if (!dialog || !dialog(*this))
        return false;
    Save(config);
    return true;
}

SString CheatingAnalysisSettings::GetEngineName() const {
    if (!engineSpec || !engineSpec->Name)
        return SString("NULL");
    return engineSpec->Name;
}

SString CheatingAnalysisSettings::GetDescription() const {
    return SString("Engine = ") + GetEngineName() + " Speed=" + SString(search);
}

ChessEngine64::OpeningsBook* CheatingAnalysisSettings::GetBook() const {
    return engine ? engine->GetBook() : nullptr;
}

void CheatingAnalysisSettings::SetBook(ChessEngine64::OpeningsBook* book) {
    engine->SetBook(book);
}

// A path or a title alone is enough to count as configured; with neither, the handle is left
// untouched.
bool CheatingAnalysisSettings::LoadEngine() {
    if (!engineSpec->Path && !engineSpec->Title)
        return false;
    return engineSpec->LoadEngine(*engine);
}

// The result works on this object's handle, so it must be gone before the settings are.
std::unique_ptr<AnalysisEngine> CheatingAnalysisSettings::MakeAnalysisEngine() {
    if (engine->GetEngine() == nullptr)
        return nullptr;
    return std::make_unique<WrapperAnalysisEngine>(*engine);
}
