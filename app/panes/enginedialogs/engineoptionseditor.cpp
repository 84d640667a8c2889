/*
 * Turns an engine's options into a dialog model, with one item per option keyed by the option's
 * name, and turns the edited values back into options. Run builds the model, shows it, and on OK
 * writes the values into the working options and hands those to the engine. The file and defaults
 * buttons act on the model while the dialog is open, so they must move values between controls and
 * model around each action. AddOption, TakeValues and ShowValues sort options by kind in the same
 * way, and a new kind needs a branch in each.
 */
#include "app/panes/enginedialogs/engineoptionseditor.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/autodialogcontrol.h"
#include "app/dialogs/controls/buttoncontrols.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/direntryvariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variabledialogpage.h"
#include "app/engines/engine64.h"
#include "app/engines/loadedenginemanager.h"
#include "app/settings/chessparams.h"
#include "app/settings/engineparameterfile.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"

#include <algorithm>
#include <string>

using ChessEngine64::EngineOption;
using ChessEngine64::EngineOptionStringList;

namespace {

// Catalog texts of the three file buttons and of the parameter files' filter.
constexpr std::int32_t kSaveText = 50;
constexpr std::int32_t kLoadText = 49;
constexpr std::int32_t kDefaultsText = 218;
constexpr std::int32_t kParameterFilesText = 2351;
// The label share of a number's row, in per cent.
constexpr std::int32_t kNumberLabelPercent = 65;
// The label share of a button's row, in per cent.
constexpr std::int32_t kButtonLabelPercent = 20;
// The longest text of a text option.
constexpr std::int32_t kTextLimit = 255;
// Each step of the wait for the new hash size.
constexpr int kResizeWaitMs = 5000;

// The cast is valid only for string lists, so callers get null for other kinds and test for that
// instead of casting themselves.
const EngineOptionStringList* AsChoice(const EngineOption& option) {
    return option.IsStringList() ? static_cast<const EngineOptionStringList*>(&option) : nullptr;
}

// Radio buttons need at least two choices and at most kMaxRadioChoices. In a compact layout no
// choice gets them, whatever its size.
bool IsRadio(const EngineOption& option, bool compact) {
    const EngineOptionStringList* choice = AsChoice(option);
    if (!choice || compact)
        return false;
    const auto count = static_cast<int>(choice->choices.size());
    return count >= 2 && count <= EngineOptionsEditor::kMaxRadioChoices;
}

// The width a row of radio buttons needs to show the label and every choice whole: about
// 8 pixels a character and 40 for each button's box and gap.
std::int32_t RadioRowWidth(const EngineOptionStringList& choice) {
    // For a name of 10 characters with the choices "Off" and "On" this gives 160 + 70 = 230, then
    // 40 + 24 and 40 + 16, so 350.
    std::int32_t width = 160 + 7 * static_cast<std::int32_t>(choice.name.Len());
    for (const SString& text : choice.choices)
        width += 40 + 8 * static_cast<std::int32_t>(text.Len());
    return width;
}

// The option's name as the label of its item.
template <typename Item> Item* Labelled(Item* item, const SString& label) {
    item->text = label;
    return item;
}

} // namespace

// Estimates height in rows for the column split. A radio group takes one row plus half its
// choices, rounded down: two choices count 1 + 1 = 2 rows, and so do three. The result must match
// what AddOption creates for the same compact flag, or the columns come out uneven.
int EngineOptionsEditor::RowsOf(const EngineOption& option, bool compact) {
    if (option.IsButton() || option.IsSlider())
        return 2;
    if (IsRadio(option, compact))
        return 1 + static_cast<int>(AsChoice(option)->choices.size()) / 2;
    return 1;
}

// Decides between radio buttons and drop-downs, then spreads the options over columns. Both row
// totals are summed first, because the radio total itself helps to decide whether the layout is
// compact.
EngineOptionsEditor::Layout
EngineOptionsEditor::ComputeLayout(const ChessEngine64::EngineSettings& options) {
    Layout layout;
    int radioRows = 0;
    int baseRows = 0;
    for (const auto& option : options.options) {
        baseRows += RowsOf(*option, true);
        radioRows += RowsOf(*option, false);
    }
    layout.compact =
        static_cast<int>(options.options.size()) > kMaxOptionsForRadio || radioRows > kMaxRadioRows;
    layout.rows = layout.compact ? baseRows : radioRows;
    if (layout.rows > kRowsPerColumn) {
        // Half the rows, rounded up: 31 rows give 16 per column. The first column then takes at
        // least half, so the options of a wide layout fit in two columns.
        layout.rowsPerColumn = (layout.rows + 1) / 2;
        layout.wide = true;
    }
    int column = 1;
    int row = 0;
    for (const auto& option : options.options) {
        // The test comes before an option is placed, so an option is not split. With 16 rows per
        // column, a slider starting at row 15 stays there and the column ends at 17.
        if (row >= layout.rowsPerColumn) {
            ++column;
            row = 0;
        }
        // One entry per option, in option order; BuildModel reads it by the same index.
        layout.columns.push_back(column);
        row += RowsOf(*option, layout.compact);
    }
    // A wide layout gives the file buttons a column of their own after the options. Otherwise they
    // share the last option column.
    if (layout.wide)
        ++column;
    layout.buttonColumn = column;
    layout.columnCount = column;
    return layout;
}

// The dialog edits the working options, and ApplyToEngine passes them to the engine.
EngineOptionsEditor::EngineOptionsEditor(ChessEngine64::Engine64& engine)
    : engine(engine), working(engine.Description().options) {}

// Most variables are created with the option's default and then set to its current value. Both are
// needed: the first is what ResetToDefaults returns to, the second is what the user sees on
// opening.
void EngineOptionsEditor::AddOption(const EngineOption& option, bool compact, int column) {
    const SString& name = option.name;
    DialogItem* item = nullptr;
    if (option.IsBool()) {
        item = Labelled(
            model->Add(std::make_unique<BoolVariable>(name, option.GetDefaultBool(), 0)), name);
        model->SetBool(name, option.GetBool());
    } else if (option.IsSlider()) {
        const auto& number = static_cast<const ChessEngine64::EngineOptionInt&>(option);
        item = model->Add(
            std::make_unique<SliderVariable>(name, SString(std::to_string(number.min).c_str()),
                                             SString(std::to_string(number.max).c_str()),
                                             number.def, Range(number.min, number.max)));
        // The current value is set apart from number.def, which was given to the constructor as
        // the default.
        model->SetInt(name, option.GetInt());
    } else if (option.IsInt()) {
        const auto& number = static_cast<const ChessEngine64::EngineOptionInt&>(option);
        item = Labelled(model->Add(std::make_unique<IntVariable>(name, number.def, 0,
                                                                 Range(number.min, number.max))),
                        name);
        item->labelPercent = kNumberLabelPercent;
        model->SetInt(name, option.GetInt());
    } else if (option.IsButton()) {
        // A button holds no value in the model. Its click goes through the link to OnOptionButton,
        // which finds the option by the caption, so the caption has to be the option's name.
        item = model->Add(std::make_unique<PushButtonItem>(
            name, Link(this, static_cast<Link::Function>(&EngineOptionsEditor::OnOptionButton)),
            name));
        item->labelPercent = kButtonLabelPercent;
    } else if (const EngineOptionStringList* choice = AsChoice(option)) {
        // A list with fewer than two choices offers nothing to pick, so it is shown as plain text.
        // Other lists are stored as the number of the chosen entry, which is why they are set and
        // read as integers.
        if (choice->choices.size() >= 2) {
            item = model->Add(std::make_unique<StringChoiceVariable>(
                name, choice->choices, choice->def, name,
                IsRadio(option, compact) ? StringChoiceVariable::Radio
                                         : StringChoiceVariable::DropDown,
                true));
            if (IsRadio(option, compact))
                item->minWidth = RadioRowWidth(*choice);
            model->SetInt(name, choice->value);
        } else {
            item = model->Add(std::make_unique<TextItem>(name, name, option.GetString(), 0));
        }
    } else if (option.IsPath()) {
        // The path variable gets an empty entry as its default, while the file variable below gets
        // the option's own default string.
        item =
            model->Add(std::make_unique<PathDirEntryVariable>(name, DirEntry(DirEntryNone), name));
        model->SetDirEntry(name, DirEntry(option.GetString()));
    } else if (option.IsFile()) {
        item = model->Add(
            std::make_unique<DirEntryVariable>(name, DirEntry(option.GetDefaultString()), name));
        model->SetDirEntry(name, DirEntry(option.GetString()));
    } else if (option.IsString()) {
        item = model->Add(std::make_unique<StringVariable>(name, option.GetDefaultString(), name,
                                                           kTextLimit, true, false, false));
        model->SetString(name, option.GetString());
    }
    // An option of none of these kinds adds no item, so there is nothing to place in a column.
    if (item)
        item->column = column;
}

// The layout is computed once from the working options and passed to each AddOption call, so that
// row counts and item styles rest on the same compact decision.
void EngineOptionsEditor::BuildModel() {
    model = std::make_unique<VariableHierarchy>(engine.GetName(), 0);
    const Layout layout = ComputeLayout(working);
    for (std::size_t i = 0; i < working.options.size(); ++i)
        AddOption(*working.options[i], layout.compact, layout.columns[i]);
    const std::pair<const char*, std::pair<Link::Function, std::int32_t>> buttons[] = {
        {kSaveName, {static_cast<Link::Function>(&EngineOptionsEditor::SaveParameters), kSaveText}},
        {kLoadName, {static_cast<Link::Function>(&EngineOptionsEditor::LoadParameters), kLoadText}},
        {kDefaultsName,
         {static_cast<Link::Function>(&EngineOptionsEditor::ResetToDefaults), kDefaultsText}}};
    for (const auto& [name, action] : buttons) {
        auto button = std::make_unique<PushButtonItem>(SString(name), Link(this, action.first),
                                                       action.second);
        button->column = layout.buttonColumn;
        button->labelPercent = kButtonLabelPercent;
        // Compares pointers, not text, which works because the table holds the very constant
        // kSaveName. The extra space sets the first file button off from the options above it when
        // they share a column.
        if (!layout.wide && name == kSaveName)
            button->spaceAbove += 2;
        model->Add(std::move(button));
    }
    model->layout.columns = layout.columnCount;
}

// On Cancel neither the working options nor the engine are touched. On OK WriteBack must come
// first, since ApplyToEngine sends the working options.
bool EngineOptionsEditor::Run() {
    BuildModel();
    if (!model->RunDialog())
        return false;
    WriteBack();
    ApplyToEngine();
    return true;
}

// Each name is kept once, however often its button is clicked. WriteBack later looks here to
// decide which button options to set.
void EngineOptionsEditor::PressButton(const SString& name) {
    if (name.Len() > 0 && std::find(pressed.begin(), pressed.end(), name) == pressed.end())
        pressed.push_back(name);
}

long EngineOptionsEditor::OnOptionButton(void* click) {
    // The button's caption is the option's name.
    if (const auto* pressedButton = static_cast<const ButtonClick*>(click))
        if (pressedButton->control)
            PressButton(pressedButton->control->caption);
    return 1;
}

long EngineOptionsEditor::ResetToDefaults(void*) {
    model->ResetToDefaults();
    // The reset changes the model. The controls are refreshed only when the page has a manager.
    if (model->GetRootPage() && model->GetRootPage()->manager)
        model->LoadDialogValues();
    return 1;
}

void EngineOptionsEditor::WriteBack() {
    TakeValues(working);
    // Button options are set either way: true if pressed in this editor, false if not. A value
    // left over from before is thus cleared and does not count as a new press.
    for (const auto& option : working.options)
        if (option->IsButton())
            option->SetBool(std::find(pressed.begin(), pressed.end(), option->name) !=
                            pressed.end());
}

// Reads the model, not the controls, so while the dialog is open StoreDialogValues has to run
// first. Button options are skipped, and WriteBack fills them from the recorded presses.
void EngineOptionsEditor::TakeValues(ChessEngine64::EngineSettings& options) const {
    for (const auto& option : options.options) {
        const SString& name = option->name;
        if (option->IsButton())
            continue;
        if (option->IsBool())
            option->SetBool(model->GetBool(name));
        else if (option->IsInt() || option->IsSlider())
            option->SetInt(model->GetInt(name));
        else if (const EngineOptionStringList* choice = AsChoice(*option);
                 choice && choice->choices.size() >= 2)
            option->SetInt(model->GetInt(name));
        else if (option->IsPath() || option->IsFile())
            option->SetString(model->GetDirEntry(name).GetFull());
        else if (option->IsString())
            option->SetString(model->GetChoiceText(name));
    }
}

void EngineOptionsEditor::ApplyToEngine() {
    engine.SetOptions(working);
    // Rounds down to whole megabytes by integer division: 100000 KB becomes 97 * 1024 = 99328 KB.
    // The hash size is read after SetOptions, so a change made by the options is included.
    const int hashKB = engine.hashKB / 1024 * 1024;
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        manager->LastHashKB = static_cast<std::uint32_t>(hashKB);
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->ShowHourGlass(true);
    engine.ResizeHash(hashKB, engine.hashMode);
    // Waits in steps of kResizeWaitMs until WaitWhileBusy answers true. The IsLoaded test ends the
    // loop if the engine goes away meanwhile, which could otherwise keep it waiting.
    while (engine.IsLoaded() && !engine.WaitWhileBusy(kResizeWaitMs)) {
    }
    if (feedback)
        feedback->ShowHourGlass(false);
}

// The reverse of TakeValues: it puts option values into the model and leaves the controls alone,
// so the caller follows it with LoadDialogValues. A list with fewer than two choices is left out,
// as it has a text item and no variable.
void EngineOptionsEditor::ShowValues(const ChessEngine64::EngineSettings& options) {
    for (const auto& option : options.options) {
        const SString& name = option->name;
        if (option->IsButton())
            continue;
        if (option->IsBool())
            model->SetBool(name, option->GetBool());
        else if (option->IsInt() || option->IsSlider())
            model->SetInt(name, option->GetInt());
        else if (const EngineOptionStringList* choice = AsChoice(*option);
                 choice && choice->choices.size() >= 2)
            model->SetInt(name, choice->value);
        else if (option->IsPath() || option->IsFile())
            model->SetDirEntry(name, DirEntry(option->GetString()));
        else if (option->IsString() && !AsChoice(*option))
            model->SetString(name, option->GetString());
    }
}

bool EngineOptionsEditor::ChooseParameterFile(SString& file, bool save) {
    ChessParams* chess = GetChessSettings();
    std::string base = engine.GetName().GetStr();
    // These characters would be read as parts of a path, so an engine called "A/B: 2" gets the
    // file name "A_B_ 2".
    for (char& c : base)
        if (c == '\\' || c == '/' || c == ':')
            c = '_';
    // Starts from the last parameter file used, so its folder is offered again, while the name
    // comes from this engine.
    DirEntry preset = chess ? chess->LastEngineParams : DirEntry();
    preset.ChangeBase(SString(base.c_str()));
    preset.ChangeExtension(SString("rzparam"));
    file = preset.GetFull();
    // A chooseFile callback, when set, takes the place of the dialog. It receives the suggested
    // file and may change it; false counts as Cancel.
    if (!chooseFile) {
        const RZFrameWinMgr* frames = GetFrameWinMgr();
        SelectEngParamDialog dialog(
            frames ? frames->GetActiveFrameHandle() : nullptr,
            save ? SelectEngParamDialog::kSave : SelectEngParamDialog::kOpen, preset);
        if (!dialog.DoModal())
            return false;
        file = dialog.Run().GetFull();
    } else if (!chooseFile(file, save)) {
        return false;
    }
    // Reached only after a file was chosen, so a cancelled choice keeps the earlier file as the
    // next suggestion.
    if (chess)
        chess->LastEngineParams = DirEntry(file);
    return true;
}

long EngineOptionsEditor::SaveParameters(void*) {
    SString file;
    if (!model || !model->GetRootPage() || !ChooseParameterFile(file, true))
        return 1;
    // Brings entries still held in the controls into the model, from which TakeValues reads.
    // Without it the file would miss edits made since the dialog opened.
    if (model->GetRootPage()->manager)
        model->StoreDialogValues();
    ChessEngine64::EngineSettings values(working);
    TakeValues(values);
    EngineParameterFile::Save(file, engine.GetName(), values);
    return 1;
}

long EngineOptionsEditor::LoadParameters(void*) {
    SString file;
    if (!model || !model->GetRootPage() || !ChooseParameterFile(file, false))
        return 1;
    if (model->GetRootPage()->manager)
        model->StoreDialogValues();
    // The values start from what the dialog shows at this moment, so an option that Load leaves
    // alone keeps the user's current entry.
    ChessEngine64::EngineSettings values(working);
    TakeValues(values);
    if (EngineParameterFile::Load(file, engine.GetName(), values))
        ShowValues(values);
    // Runs whether or not the file could be loaded. After a failure it puts back the values stored
    // just before.
    if (model->GetRootPage()->manager)
        model->LoadDialogValues();
    return 1;
}

SelectEngParamDialog::SelectEngParamDialog(plat::HWND parent, int mode, const DirEntry& preset)
    : SelectFileDialog(parent, mode == kSave ? FileDialog::SaveFile : FileDialog::OpenFile,
                       preset) {
    std::string extension = preset.GetExtension().GetStr();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A preset ending in "PARAM" keeps "param" for both default extension and filter, here
    // "*.param". Any other ending, or none, falls back to "rzparam".
    if (extension != "rzparam" && extension != "param")
        extension = "rzparam";
    SetDefaultExtension(SString(extension.c_str()));
    AddFilter(GetMessageText(kParameterFilesText), SString(("*." + extension).c_str()));
}
