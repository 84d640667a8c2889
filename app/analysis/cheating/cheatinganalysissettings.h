#pragma once
// CheatingAnalysisSettings: what an engine-assistance run uses: the configured engine, the
// engine handle that runs it, the depth class of the engine scan and the side (always both).
// Stored in the application's settings file, group "CheatingAnalysis": the engine's keys with
// index 0, "Side" and "Search".
#include "framework/base/sstring.h"

#include <functional>
#include <memory>

class AnalysisEngine;
class RZConfig;
namespace ChessEngine64 {
class EngineSpec;
class EngineWrapper;
class OpeningsBook;
class SearchSettings;
} // namespace ChessEngine64

class CheatingAnalysisSettings {
public:
    // Both sides are analysed.
    static constexpr int kBothSides = 2;

    // The dialog the dialog library installs: it edits the settings and answers OK.
    using Dialog = std::function<bool(CheatingAnalysisSettings& settings)>;
    static void SetDialog(Dialog dialog);

    // Side 2, search 0, no engine yet.
    CheatingAnalysisSettings();
    // Stops the handle and unloads its engine.
    ~CheatingAnalysisSettings();
    CheatingAnalysisSettings(const CheatingAnalysisSettings&) = delete;
    CheatingAnalysisSettings& operator=(const CheatingAnalysisSettings&) = delete;

    // Loads the settings from the main settings file, shows the dialog and saves on OK.
    bool Edit();
    void Load(RZConfig& config);
    void Save(RZConfig& config) const;

    // The configured engine's name, "NULL" without one.
    SString GetEngineName() const;
    // "Engine = " name " Speed=" search.
    SString GetDescription() const;
    ChessEngine64::OpeningsBook* GetBook() const;
    void SetBook(ChessEngine64::OpeningsBook* book);

    // The engine of the analysis over the handle; null while the handle has no engine.
    std::unique_ptr<AnalysisEngine> MakeAnalysisEngine();
    // Loads the configured engine into the handle; false without one or when it fails.
    bool LoadEngine();

    int GetSide() const { return side; }
    void SetSide(int value) { side = value; }
    int GetSearch() const { return search; }
    void SetSearch(int value) { search = value; }
    ChessEngine64::EngineSpec& GetEngineSpec() { return *engineSpec; }
    ChessEngine64::EngineWrapper& GetEngine() { return *engine; }

private:
    int side = kBothSides;
    std::unique_ptr<ChessEngine64::EngineSpec> engineSpec;
    std::unique_ptr<ChessEngine64::SearchSettings> searchSettings;
    std::unique_ptr<ChessEngine64::EngineWrapper> engine;
    int search = 0;
};
