#pragma once
// The program's options: one modal sheet with a page for each group of settings, opened on the
// page that was active when it last closed. After OK it tells the rest of the program which
// groups changed by broadcasting application events; Cancel keeps what the pages stored
// already and broadcasts nothing.
#include "app/optionssheet/clipboardppage.h"
#include "app/optionssheet/designppage.h"
#include "app/optionssheet/enginesearchparamspage.h"
#include "app/optionssheet/gameoptionspage.h"
#include "app/optionssheet/languageppage.h"
#include "app/optionssheet/layoutdialog.h"
#include "app/optionssheet/mmoptionspage.h"
#include "app/optionssheet/tablebaseoptions.h"
#include "app/optionssheet/trainingoptionsdia.h"
#include "app/optionssheet/versiondialog.h"

#include <memory>
#include <vector>

class AppParams;
class BoardParams;
class QuarnLayoutParams;

// The settings sets the sheet edits (not owned; they outlive the sheet).
struct OptionsSettings {
    AppParams& app;
    ChessParams& chess;
    PlayingParams& playing;
    EngineSearchParams& engineSearch;
    QuarnLayoutParams& layout;
    // What the multimedia page drives besides the settings.
    CMMOptionsPage::Sound sound;
    TrainingParams& training;
    ClipboardParams& clipboard;
    // How the training page lets the user choose a database.
    CTrainingOptionsDia::ChooseDatabase chooseTrainingDatabase;
    // The frame settings of the language page; null: the edition's language is fixed and the
    // sheet has no language page.
    FrameParams* frame = nullptr;
    CLanguagePPage::Languages languages;
    // The tournament settings of the version page; null: the sheet has no version page.
    TournamentParams* tournament = nullptr;
    // The editions the version page offers.
    CVersionDialog::Editions editions;
    // The board settings of the design page (the caller's board); null: no design page.
    BoardParams* designBoard = nullptr;
    CDesignPPage::Backgrounds backgrounds;
    // The tablebase settings file of the two tablebase pages; empty: "Tarvesk.ini" in the
    // maker's local application-data folder.
    SString tablebaseFile;
};

class COptionsSheet : public RZPropertySheet {
public:
    // The design-change event and the events of the settings and the engine's reports.
    static constexpr std::int32_t kSettingsEvent = CGameOptionsPPage::kSettingsEvent;
    static constexpr std::int32_t kEngineEvent = CEngineSearchParamsPPage::kEngineEvent;
    // Change bits that make the settings event follow the design change.
    static constexpr std::uint32_t kSettingsBits = 0x400 | 0x80;
    // The sheet's Help button (a sheet flag).
    static constexpr plat::DWORD kHasHelp = 0x200;
    // The caption's message.
    static constexpr std::int32_t kCaption = 375;

    // The sheet over the parent with its pages on the settings.
    COptionsSheet(plat::CWnd* parent, const OptionsSettings& settings);

    // The sheet's initialisation, then the page stored in the general settings.
    plat::BOOL OnInitDialog() override;
    // Apply: the active page is left, then every page applies its changes.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Runs the sheet modally; stores the last active page into the general settings whatever
    // the result, and after OK broadcasts what changed. True after OK.
    bool Run();

    // The pages' positions in tab order (with every page).
    static constexpr int kLayoutPage = 0;
    static constexpr int kGamePage = 1;
    static constexpr int kMultimediaPage = 2;
    static constexpr int kTrainingPage = 3;
    static constexpr int kEnginePage = 4;
    static constexpr int kDesignPage = 5;
    static constexpr int kLanguagePage = 6;
    static constexpr int kClipboardPage = 7;
    static constexpr int kTablebaseProgramPage = 8;
    static constexpr int kTablebaseEnginePage = 9;
    static constexpr int kVersionPage = 10;

    CLayoutDialog& GetLayoutPage() { return layoutPage; }
    CGameOptionsPPage& GetGamePage() { return game; }
    CMMOptionsPage& GetMultimediaPage() { return multimedia; }
    CTrainingOptionsDia& GetTrainingPage() { return trainingPage; }
    CEngineSearchParamsPPage& GetEnginePage() { return engine; }
    CClipboardPPage& GetClipboardPage() { return clipboardPage; }
    // The design page; null when the sheet has none.
    CDesignPPage* GetDesignPage() { return design.get(); }
    // The language page; null when the sheet has none.
    CLanguagePPage* GetLanguagePage() { return language.get(); }
    CTablebaseOptions& GetTablebasePage(TablebaseSettings::Target target) {
        return target == TablebaseSettings::kProgram ? *tablebaseProgram : *tablebaseEngines;
    }
    // The version page, the last; null when the sheet has none.
    CVersionDialog* GetVersionPage() { return version.get(); }

private:
    // The pages in tab order.
    std::vector<OptionsPage*> Pages();
    void ApplyPages();
    void BroadcastChanges();

    OptionsSettings settings;
    CLayoutDialog layoutPage;
    CGameOptionsPPage game;
    CMMOptionsPage multimedia;
    CTrainingOptionsDia trainingPage;
    CEngineSearchParamsPPage engine;
    std::unique_ptr<CDesignPPage> design;
    std::unique_ptr<CLanguagePPage> language;
    CClipboardPPage clipboardPage;
    std::unique_ptr<CTablebaseOptions> tablebaseProgram;
    std::unique_ptr<CTablebaseOptions> tablebaseEngines;
    std::unique_ptr<CVersionDialog> version;
};

// Runs the options sheet over the current frame with the program's settings (the board's
// settings are those of the caller's board), with the version page when the edition has one;
// true when the user left it with OK, false also when the program's settings are not there.
bool RunOptionsSheet(BoardParams& board);
// Makes the options sheet what the chess frames' Options command opens.
void InstallOptionsSheet();
