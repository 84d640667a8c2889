/*
 * Builds the options sheet from the program's settings, runs it and spreads the news of what
 * changed. RunOptionsSheet gathers the settings sets and the optional extras, and the sheet's
 * constructor makes a page for each group that is present. The pages store themselves during Apply
 * or OK, while the sheet collects the change bits left after OK and turns them into events. Pages
 * defines the tab order that adding, applying and the remembered page number rely on.
 */
#include "app/optionssheet/optionssheet.h"

#include "app/boards/boarddx/designchooser.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/appearance/boardcolorsdialog.h"
#include "app/dialogs/colorpicker.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/general/picturedia.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "app/optionssheet/defineshortcuts.h"
#include "app/settings/appparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/tournamentparams.h"
#include "app/settings/trainingparams.h"
#include "app/shell/chessapp.h"
#include "app/shell/edition/editionselection.h"
#include "app/shell/frames/chessframedialogs.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "framework/base/zwbasedata.h"
#include "framework/window/zwdata.h"

namespace {

// Catalog texts.
constexpr std::int32_t kBackgroundPictureText = 2053;

// Without an event bus the event is dropped and the caller carries on.
void Broadcast(AppEvent& event) {
    if (GetAppEventBus())
        BroadcastAppEvent(event);
}

// The editions of the program's edition table; a chosen one replaces the application's.
CVersionDialog::Editions ProgramEditions(QuarnApp& app) {
    // The callbacks outlive this call, and the replacing one refers to the application object,
    // which therefore has to exist as long as the editions are used.
    CVersionDialog::Editions editions;
    editions.count = kGuiEditionCount;
    editions.name = [](int index) { return ShellVersion::GetEditionDisplayName(index); };
    editions.replace = [&app](int index) { app.ReplaceShellVersion(CreateEditionByIndex(index)); };
    editions.current = [] { return GetShellVersion(); };
    editions.userDataFolder = app.GetUserDataFolder();
    return editions;
}

// The backgrounds of the edition's texture library and the program's choosers of colours and
// picture files.
CDesignPPage::Backgrounds ProgramBackgrounds() {
    CDesignPPage::Backgrounds backgrounds;
    // If the current edition is not a ChessShellVersion, the library is made with an empty name
    // instead of failing.
    const auto* edition = dynamic_cast<const ChessShellVersion*>(GetShellVersion());
    const TextureLibrary library(edition ? edition->GetTextureLibraryName() : SString());
    // Names are added in library order, so an index in either list equals the library's position.
    for (int position = 0; position < library.GetWindowBackgroundCount(); ++position)
        backgrounds.windows.push_back(library.GetWindowBackgroundName(position));
    for (int position = 0; position < library.GetBoardBackgroundCount(); ++position)
        backgrounds.boards.push_back(library.GetBoardBackgroundName(position));
    backgrounds.pickColour = [](Color& colour) { return PickColor(colour); };
    // The active frame is asked for when the user picks a picture, not when the callbacks are put
    // together.
    backgrounds.pickPicture = [](DirEntry& picture) {
        return ChoosePictureFile(GetDialogHost().ActiveFrame(), picture,
                                 GetMessageText(kBackgroundPictureText));
    };
    backgrounds.boardColours = [](BoardParams& board) { return RunBoardColorsDialog(board); };
    backgrounds.board3DOptions = [](BoardParams& board) {
        return RunDesignChooser(board.GetScenery());
    };
    backgrounds.drawControlsOwn = [] {
        if (ZWData* data = GetPZWData())
            data->SetVisualStyles(false);
    };
    return backgrounds;
}

} // namespace

// The fixed pages are members and take their settings straight from the argument. The design,
// language and version pages are made only when their settings pointer is not null, so code that
// touches them must check for null first.
COptionsSheet::COptionsSheet(plat::CWnd* parent, const OptionsSettings& settings)
    : RZPropertySheet(parent), settings(settings), layoutPage(settings.chess, settings.layout),
      game(settings.playing, settings.chess),
      multimedia(settings.app, settings.chess, settings.sound),
      trainingPage(settings.training, settings.chooseTrainingDatabase),
      engine(settings.engineSearch, settings.playing, settings.chess),
      clipboardPage(settings.clipboard) {
    if (settings.designBoard)
        design = std::make_unique<CDesignPPage>(settings.layout, *settings.designBoard,
                                                settings.backgrounds);
    if (settings.frame)
        language =
            std::make_unique<CLanguagePPage>(*settings.frame, settings.chess, settings.languages);
    // Both tablebase pages work on the same file and differ only in the target they are given, the
    // program or the engines.
    const SString tablebaseFile = settings.tablebaseFile.Len() != 0
                                      ? settings.tablebaseFile
                                      : TablebaseSettings::DefaultFilePath();
    tablebaseProgram = std::make_unique<CTablebaseOptions>(TablebaseSettings::kProgram,
                                                           tablebaseFile, settings.chess);
    tablebaseEngines = std::make_unique<CTablebaseOptions>(TablebaseSettings::kEngines,
                                                           tablebaseFile, settings.chess);
    if (settings.tournament)
        version = std::make_unique<CVersionDialog>(*settings.tournament, settings.editions);
    // The flag, the caption and the pages have to be in place before DoModal creates the sheet's
    // window.
    m_psh.dwFlags |= kHasHelp;
    m_psh.pszCaption = GetUiMessageText(kCaption, true).GetStr();
    for (OptionsPage* page : Pages())
        AddPage(page);
}

// The list is built anew at each call and its pointers remain owned by the sheet. Leaving out an
// optional page moves the later ones forward: without the design page the clipboard page stands at
// 6 instead of 7, so the position constants fit only the full sheet.
std::vector<OptionsPage*> COptionsSheet::Pages() {
    std::vector<OptionsPage*> pages = {&layoutPage, &game, &multimedia, &trainingPage, &engine};
    if (design)
        pages.push_back(design.get());
    if (language)
        pages.push_back(language.get());
    pages.push_back(&clipboardPage);
    pages.push_back(tablebaseProgram.get());
    pages.push_back(tablebaseEngines.get());
    if (version)
        pages.push_back(version.get());
    return pages;
}

plat::BOOL COptionsSheet::OnInitDialog() {
    const plat::BOOL result = RZPropertySheet::OnInitDialog();
    // The stored number may come from a sheet with more pages. With ten pages a stored 10 is
    // ignored, since the last position is 9; 0 needs no switch because the sheet opens on its
    // first page.
    const int stored = settings.app.OptPg;
    if (stored > 0 && stored < GetPageCount())
        SetActivePage(stored);
    return result;
}

plat::BOOL COptionsSheet::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == plat::ID_APPLY_NOW) {
        ApplyPages();
        return 1;
    }
    return RZPropertySheet::OnCommand(wParam, lParam);
}

void COptionsSheet::ApplyPages() {
    // A page that refuses to be left stops the whole step: no page is applied and the Apply button
    // keeps its state.
    if (plat::CPropertyPage* active = GetActivePage(); active && !active->OnKillActive())
        return;
    // Pages the user never opened are called as well, so a page's Apply has to cope with having no
    // window.
    for (OptionsPage* page : Pages())
        page->Apply();
    if (plat::HWND apply = GetDlgItem(plat::ID_APPLY_NOW))
        plat::EnableWindow(apply, 0);
}

bool COptionsSheet::Run() {
    const bool confirmed = DoModal() == plat::IDOK;
    // The page number is saved after Cancel too, but changes are announced only after OK, when the
    // pages have already stored their values.
    settings.app.OptPg = lastActivePage;
    if (confirmed)
        BroadcastChanges();
    return confirmed;
}

void COptionsSheet::BroadcastChanges() {
    // Pages that announced their changes on Apply and cleared their bits add nothing here, so only
    // what is still pending is sent. The multimedia page is left out because it broadcasts its own
    // change.
    std::uint32_t joined = layoutPage.GetChangeBits() | game.GetChangeBits();
    if (design)
        joined |= design->GetChangeBits();
    if (language)
        joined |= language->GetChangeBits();
    if (version)
        joined |= version->GetChangeBits();
    if (joined != 0) {
        // Inside this block the name design means the event and hides the page member.
        DesignChangeEvent design(static_cast<std::int32_t>(joined));
        Broadcast(design);
    }
    // The settings event comes after the design change and only for bits 0x400 and 0x80. A changed
    // clock alone gives 0x200, which sends the design change only; together with a changed
    // notation the bits are 0x600, and both events go out.
    if ((joined & kSettingsBits) != 0) {
        AppEvent changed(kSettingsEvent);
        Broadcast(changed);
    }
    // The engine page's bit is tested apart from the joined bits, so it leads to its own event and
    // not to a design change.
    if ((engine.GetChangeBits() & CEngineSearchParamsPPage::kChangeBit) != 0) {
        AppEvent reports(kEngineEvent);
        Broadcast(reports);
    }
}

bool RunOptionsSheet(BoardParams& board) {
    ChessApp* chessApp = GetChessApp();
    QuarnApp* quarnApp = GetQuarnApp();
    if (!chessApp || !quarnApp)
        return false;
    AppParams* app = quarnApp->GetAppParams();
    ChessParams* chess = chessApp->GetChessParams();
    PlayingParams* playing = chessApp->GetPlayingParams();
    EngineSearchParams* engineSearch = chessApp->GetEngineSearchParams();
    auto* layout = dynamic_cast<QuarnLayoutParams*>(chessApp->GetLayoutParams());
    BoardParams* mainBoard = chessApp->GetBoardSettings();
    BoardParams* serverBoard = chessApp->GetServerBoardSettings();
    TrainingParams* training = quarnApp->GetTrainingParams();
    ClipboardParams* clipboard = chessApp->GetClipboardParams();
    // One missing set is enough to give up before any window appears. The layout settings also
    // count as missing when they are not of the type QuarnLayoutParams.
    if (!app || !chess || !playing || !engineSearch || !layout || !mainBoard || !serverBoard ||
        !training || !clipboard)
        return false;
    const auto* product = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    const CMMOptionsPage::Sound sound{*mainBoard, *serverBoard, quarnApp->GetBackgroundMusic(),
                                      GetNameTunePlayer(),
                                      product && product->HasTalkingOpponent()};
    // The values are matched to the struct's fields by position, so a new or moved field in
    // OptionsSettings needs the same change here. The optional parts start empty and are filled in
    // below.
    OptionsSettings settings{*app,
                             *chess,
                             *playing,
                             *engineSearch,
                             *layout,
                             sound,
                             *training,
                             *clipboard,
                             ChooseTrainingDatabase,
                             nullptr,
                             {},
                             nullptr,
                             {},
                             nullptr,
                             {}};
    settings.designBoard = &board;
    settings.backgrounds = ProgramBackgrounds();
    FrameParams* frameSettings = quarnApp->GetFrameParams();
    // A forced language of -1 means that none is fixed; only then does the sheet get its language
    // page.
    if (frameSettings && FrameParams::GetEditionValues().forcedLanguage == -1) {
        settings.frame = frameSettings;
        ZWBaseData* base = GetPZWBaseData();
        settings.languages = {base ? base->GetTranscriptData() : nullptr,
                              [quarnApp] { quarnApp->ReloadMessageCatalogs(); }};
    }
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    if (edition && edition->HasVersionPage()) {
        // A null pointer here still leaves the sheet without a version page, even though the
        // edition has one.
        settings.tournament = quarnApp->GetTournamentParams();
        settings.editions = ProgramEditions(*quarnApp);
    }
    // These two objects are declared before the sheet and so are destroyed after it, staying in
    // force for its whole life.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    COptionsSheet sheet(frame.Get(), settings);
    return sheet.Run();
}

// Until this has run, the frames' Options command does not lead to RunOptionsSheet; the shortcut
// editor is bound to its command in the same step.
void InstallOptionsSheet() {
    QuarnChessFrameDialogs::SetOptionsAnswer(RunOptionsSheet);
    CustomizeCmd::Bind(RunShortcutEditor);
}
