/*
 * Builds the design page's controls, reacts to background picks while the dialog is open and
 * applies the design after it is confirmed. BuildItems turns the texture names into choices, with
 * a plain colour and a user picture after them, so the number of names decides what a choice
 * number means. Picking the plain colour opens the colour dialog at once, whereas OnCommit passes
 * the change mask to ApplyDesign. Settings objects and other dialogs are reached through one
 * shared Program.
 */
#include "app/onlinedialogs/settings/serverdesignpage.h"
#include "app/dialogs/options/serversettingvariables.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/autodialogcontrol.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "app/settings/layoutparams.h"
#include "framework/window/zwdata.h"

#include <utility>

namespace {

const char* const kWindowBackground = ServerSettingVariables::V_WINDOWBACKGROUND;
const char* const kBoardBackground = ServerSettingVariables::V_BOARDBACKGROUND;

// One instance for the whole process, created on first use; references from GetProgram stay valid
// after SetProgram but see the new functions.
ServerDesignPage::Program& DesignProgram() {
    static ServerDesignPage::Program program;
    return program;
}

// A name's index in the list is its library position, which is also its choice number and its
// stored value.
std::vector<SString> WindowBackgroundNames(const TextureLibrary& library) {
    std::vector<SString> names;
    for (int position = 0; position < library.GetWindowBackgroundCount(); ++position)
        names.push_back(library.GetWindowBackgroundName(position));
    return names;
}

std::vector<SString> BoardBackgroundNames(const TextureLibrary& library) {
    std::vector<SString> names;
    for (int position = 0; position < library.GetBoardBackgroundCount(); ++position)
        names.push_back(library.GetBoardBackgroundName(position));
    return names;
}

// A stored background value as a choice, and back, for a library of `count` textures.
std::int32_t BackgroundToChoice(std::int32_t stored, std::int32_t count) {
    // With 12 textures, stored 3 stays 3, 100 becomes 12 + 100 - 100 = 12 and 101 becomes 13.
    return stored >= ServerDesignPage::kPlainColour
               ? count + stored - ServerDesignPage::kPlainColour
               : stored;
}

std::int32_t ChoiceToBackground(std::int32_t choice, std::int32_t count) {
    // The reverse: with 12 textures, choice 11 stays 11, 12 becomes 100 and 13 becomes 101. The
    // round trip holds while count is at most 100, since texture positions must stay below
    // kPlainColour.
    return choice < count ? choice : choice - count + ServerDesignPage::kPlainColour;
}

} // namespace

void ServerDesignPage::SetProgram(Program program) {
    DesignProgram() = std::move(program);
}

ServerDesignPage::Program& ServerDesignPage::GetProgram() {
    return DesignProgram();
}

// The library is opened in the initialiser list because the name lists are read from it, and both
// lists must be filled before BuildItems uses them.
ServerDesignPage::ServerDesignPage(AutoDialogLayout* layout)
    : ServerSettingsPage("Design", layout, 987, -1),
      library(std::make_unique<TextureLibrary>(GetBoardTextureLibraryName())) {
    windowBackgrounds = WindowBackgroundNames(*library);
    boardBackgrounds = BoardBackgroundNames(*library);
    BuildItems();
}

ServerDesignPage::ServerDesignPage(AutoDialogLayout* layout, std::vector<SString> windowBackgrounds,
                                   std::vector<SString> boardBackgrounds)
    : ServerSettingsPage("Design", layout, 987, -1),
      windowBackgrounds(std::move(windowBackgrounds)),
      boardBackgrounds(std::move(boardBackgrounds)) {
    // The parameters have been moved from and hide the members of the same name here; BuildItems
    // works on the members.
    BuildItems();
}

// Defined here because the unique_ptr needs the complete TextureLibrary, which the header only
// declares.
ServerDesignPage::~ServerDesignPage() = default;

std::vector<SString> ServerDesignPage::BackgroundChoices(const std::vector<SString>& names) const {
    std::vector<SString> choices;
    const ProgramMessageManager* catalog = GetProgramMessageManager();
    for (const SString& name : names)
        choices.push_back(catalog ? catalog->TranslateTextureName(name) : name);
    // The order is fixed: the plain colour lands at index count and the picture at count + 1, as
    // the conversions and OnBackgroundChanged expect.
    choices.push_back(GetPlainMessageText(kMsgPlainColour));
    choices.push_back(GetPlainMessageText(kMsgUserPicture) + "...");
    return choices;
}

void ServerDesignPage::BuildItems() {
    // Carries both flags (0x20002), so switching the styles off also runs the window background
    // part of ApplyDesign.
    AddCheck(ServerSettingVariables::V_VISUALSTYLES, true, 3062, nullptr,
             kVisualStylesFlag | kWindowBackgroundFlag);
    AddSpaceBelowLast(1);
    GroupBoxItem* backgrounds = AddGroup("", 619);
    StringChoiceVariable* window = AddTextChoice(
        kWindowBackground, BackgroundChoices(windowBackgrounds), 0, kMsgWindowBackground,
        StringChoiceVariable::DropDown, backgrounds, kWindowBackgroundFlag);
    StringChoiceVariable* board =
        AddTextChoice(kBoardBackground, BackgroundChoices(boardBackgrounds), 0, kMsgBoardBackground,
                      StringChoiceVariable::DropDown, backgrounds, kBoardBackgroundFlag);
    const Link pick(&backgroundListener,
                    static_cast<Link::Function>(&BackgroundListener::OnChanged));
    window->AddChangeLink(pick);
    board->AddChangeLink(pick);
    Add(std::make_unique<IntVariable>(SString(ServerSettingVariables::V_SPLITTERTHICKNESS), 8, 733,
                                      Range(4, 15)),
        kSplitterFlag);
    AddCheck(ServerSettingVariables::V_LARGEBUTTONS, false, 763, nullptr, kLargeButtonsFlag);
    AddCheck(ServerSettingVariables::V_WINDOWTITLES, false, 2206, nullptr, kWindowTitlesFlag);
    AddCheck(ServerSettingVariables::V_WINCOLORS, false, 552);
    AddCheck(ServerSettingVariables::V_GRADIENTS, true, 2965);
    AddSpaceBelowLast(1);
    Add(std::make_unique<PushButtonItem>(
        SString(ServerSettingVariables::V_BOARDOPTIONS),
        Link(this, static_cast<Link::Function>(&ServerDesignPage::OnBoardOptions)), 693));
    AddSpaceBelowLast(-0.2f);
    Add(std::make_unique<PushButtonItem>(
        SString(ServerSettingVariables::V_3DBOARDOPTIONS),
        Link(this, static_cast<Link::Function>(&ServerDesignPage::On3DBoardOptions)), 2461));
}

std::int32_t ServerDesignPage::WindowBackgroundToChoice(std::int32_t stored, std::int32_t count) {
    return BackgroundToChoice(stored, count);
}

std::int32_t ServerDesignPage::ChoiceToWindowBackground(std::int32_t choice, std::int32_t count) {
    return ChoiceToBackground(choice, count);
}

std::int32_t ServerDesignPage::BoardBackgroundToChoice(std::int32_t stored, std::int32_t count) {
    return BackgroundToChoice(stored, count);
}

std::int32_t ServerDesignPage::ChoiceToBoardBackground(std::int32_t choice, std::int32_t count) {
    return ChoiceToBackground(choice, count);
}

long ServerDesignPage::OnBackgroundChanged(void* data) {
    auto* notification = static_cast<DialogNotification*>(data);
    if (!notification || !notification->variable)
        return 0;
    const SString& name = notification->variable->name;
    const std::int32_t count =
        name == SString(kWindowBackground) ? GetWindowBackgroundCount() : GetBoardBackgroundCount();
    // With 12 textures only value 12 opens the colour dialog; textures (0 to 11) and the picture
    // (13) do nothing here.
    if (notification->value == count)
        PickBackgroundColour(name);
    return 0;
}

bool ServerDesignPage::PickBackgroundColour(const SString& variableName) {
    Program& program = GetProgram();
    if (!program.pickColour)
        return false;
    if (variableName == SString(kWindowBackground)) {
        LayoutParams* layout = program.layout ? program.layout() : nullptr;
        // The dialog gets the settings' own colour by reference, so a confirmed colour is in the
        // settings at once, before the page is committed.
        return layout && program.pickColour(layout->backgroundColor);
    }
    BoardParams* board = program.serverBoard ? program.serverBoard() : nullptr;
    return board && program.pickColour(board->backgroundColor);
}

long ServerDesignPage::OnBoardOptions(void*) {
    if (GetProgram().boardColours)
        GetProgram().boardColours();
    return 0;
}

long ServerDesignPage::On3DBoardOptions(void*) {
    if (GetProgram().boardDesign3D)
        GetProgram().boardDesign3D();
    return 0;
}

void ServerDesignPage::SetVisualStyles(bool on) {
    if (ZWData* framework = GetPZWData())
        framework->SetVisualStyles(on);
    if (LayoutParams* layout = GetProgram().layout ? GetProgram().layout() : nullptr)
        layout->xpStyle = on;
    SetTyped(SString(ServerSettingVariables::V_VISUALSTYLES), on);
}

// The mask is taken from the topmost page, reached through the parent links; a page without a
// parent answers for itself.
std::uint32_t ServerDesignPage::GetRootChangeMask() const {
    const VariableDialogPage* root = this;
    while (root->parent)
        root = root->parent;
    return root->GetChangeMask();
}

void ServerDesignPage::ApplyDesign(std::uint32_t flags) {
    // A change of only the splitter (0x4) or the large buttons (0x8) ends here.
    if ((flags & (kWindowBackgroundFlag | kBoardBackgroundFlag | kVisualStylesFlag)) == 0)
        return;
    Program& program = GetProgram();
    LayoutParams* layout = program.layout ? program.layout() : nullptr;
    BoardParams* board = program.serverBoard ? program.serverBoard() : nullptr;
    // Reads the setting, not the check box, so the layout must already hold the confirmed value.
    // With styles on, only the theme command runs and the background work below is skipped.
    if ((flags & kVisualStylesFlag) != 0 && layout && layout->xpStyle) {
        if (program.designTheme)
            program.designTheme();
        return;
    }
    if (layout) {
        layout->UpdateBackgroundTexture();
        layout->textColor =
            layout->windowColors ? Color(ColorName(kWindowTextColour)) : layout->userTextColor;
    }
    if (board)
        board->UpdateBackground();
    // A new window background switches visual styles off; the switch comes first so that
    // updateFrameStyles runs with it already off. A board background alone (0x40) leaves the
    // styles as they are.
    if ((flags & kWindowBackgroundFlag) != 0) {
        SetVisualStyles(false);
        if (program.updateFrameStyles)
            program.updateFrameStyles();
    }
}
