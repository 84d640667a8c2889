/*
 * Builds a modal dialog of engine options at run time: one labelled field per displayable entry of
 * an option table, in one or two columns, plus an optional hash size field. A shared list pairs
 * table positions with control ids, and reading, checking, saving, loading and resetting all walk
 * that list, so its order must stay fixed once the controls exist. Values live in the controls
 * while the dialog is open and reach the table and the hash variable on OK. The function at the
 * end picks the editor for an engine; for a 32-bit one it edits a copy and then hands over options
 * first, hash second.
 */
#include "app/panes/enginedialogs/engineparamdialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/engines/engine.h"
#include "app/engines/engine32.h"
#include "app/engines/engine64.h"
#include "app/engines/enginealiases.h"
#include "app/engines/loadedenginemanager.h"
#include "app/panes/enginedialogs/engineoptionseditor.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/staticcontrol.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr int kParamCancelText = 1;
constexpr int kParamOkText = 3;
constexpr int kParamLoadText = 49;
constexpr int kParamSaveText = 50;
constexpr int kParamHashText = 161;
constexpr int kParamDefaultsText = 218;
constexpr int kParamCaptionText = 489;
// Row heights of a switch and of a number field, and the sizes of their controls.
constexpr int kSwitchRow = 31;
constexpr int kNumberRow = 33;
constexpr int kParamResizeWaitMs = 5000;

// Works byte by byte. The lambda takes unsigned char because tolower is undefined for negative
// values, which a plain char above 127 can be.
std::string ParamLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Entries of other types get no control and no field, so the dialog leaves them in the table as
// they were.
bool Shown(const RunnerOption& option) {
    return option.type == RunnerOptions::kTypeSwitch || option.type == RunnerOptions::kTypeNumber ||
           option.type == RunnerOptions::kTypeChoice || option.type == RunnerOptions::kTypeText;
}

// The longest text a text entry's buffer holds before its zero.
std::size_t TextLimit(const RunnerOption& option) {
    // textSize counts the closing zero, so a size of 32 allows 31 characters. A size of 0 gives 0
    // and is kept out of the subtraction.
    return option.textSize > 0 ? option.textSize - 1 : 0;
}

} // namespace

// Both pointers are kept, not owned, and must outlive the dialog. A null table gives no option
// fields, and a null or negative hash gives no hash field. The hash is also remembered as it is
// now, because ShowDefaults returns to it.
CEngineParamDialog::CEngineParamDialog(plat::CWnd* parent, RunnerOptions* table,
                                       const SString& engineName, std::int32_t* heldHashKB)
    : RZDialog(kTemplate, parent), table(table), engineName(engineName), heldHashKB(heldHashKB),
      openingHashKB(heldHashKB ? *heldHashKB : -1) {
    SetHelpContext(kHelpTopic);
}

CEngineParamDialog::~CEngineParamDialog() = default;

// Half of all fields, rounded up, where the hash field counts as one more although entries
// excludes it. With 7 options the answer is 4 without the hash (8 / 2) and 4 with it (9 / 2); with
// 6 options it is 3 and 4.
int CEngineParamDialog::EntriesPerColumn(int entries, bool withHash) {
    return withHash ? (entries + 2) / 2 : (entries + 1) / 2;
}

// The answer 0 means the entry has no field, for instance because Shown turned its type down.
int CEngineParamDialog::ControlOf(std::size_t entry) const {
    for (const Field& field : fields)
        if (field.entry == entry)
            return field.control;
    return 0;
}

// The name is compared without regard to case. CreateControls greys this switch out and OnOK skips
// it, so the dialog cannot change its value.
bool CEngineParamDialog::IsChess960(const RunnerOption& option) const {
    return option.type == RunnerOptions::kTypeSwitch && ParamLower(option.name) == "uci_chess960";
}

// Takes the next free id, which is used up even when the window cannot be created. A new child
// window starts with the system font, so it is given the dialog's own. The lowest edge reached so
// far is kept because OnInitDialog places the buttons under it.
int CEngineParamDialog::AddControl(const char* className, const std::string& text,
                                   plat::DWORD style, int x, int y, int width, int height) {
    const int id = nextControl++;
    const plat::HWND control =
        plat::CreateWindowEx(0, className, text, plat::WS_CHILD | plat::WS_VISIBLE | style, x, y,
                             width, height, m_hWnd, static_cast<plat::UINT>(id));
    if (control)
        plat::SendMessage(
            control, plat::WM_SETFONT,
            static_cast<plat::WPARAM>(plat::SendMessage(m_hWnd, plat::WM_GETFONT, 0, 0)), 0);
    lowestRow = std::max(lowestRow, y + height);
    return id;
}

// Makes a label, an edit and a spin control and returns the edit's id in control. The spin must be
// created directly after the edit: UDS_AUTOBUDDY attaches it to the window before it in z-order,
// so a control created between the two would become its partner instead.
void CEngineParamDialog::AddNumberField(const std::string& label, int x, int y, int low, int high,
                                        int value, int limit, int& control) {
    AddControl(plat::WC_STATIC, label, 0, x, y + 4, 201, 24);
    control = nextControl++;
    auto edit = std::make_unique<CMyEdit>();
    const plat::RECT area{x + 203, y, x + 273, y + 28};
    if (edit->Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::WS_TABSTOP |
                         plat::ES_NUMBER | plat::ES_AUTOHSCROLL,
                     area, this, static_cast<plat::UINT>(control))) {
        plat::SendMessage(
            edit->m_hWnd, plat::WM_SETFONT,
            static_cast<plat::WPARAM>(plat::SendMessage(m_hWnd, plat::WM_GETFONT, 0, 0)), 0);
        // The edit object has to live as long as its window, so the dialog keeps it in edits.
        edits.push_back(std::move(edit));
    }
    lowestRow = std::max(lowestRow, y + 28);
    // The limit holds for typing; text set by the program may be longer.
    plat::SendMessage(GetDlgItem(control), plat::EM_LIMITTEXT, static_cast<plat::WPARAM>(limit), 0);
    const int spin = AddControl(plat::UPDOWN_CLASS, "",
                                plat::UDS_AUTOBUDDY | plat::UDS_ALIGNRIGHT | plat::UDS_SETBUDDYINT |
                                    plat::UDS_ARROWKEYS,
                                x + 273, y, 16, 28);
    // The range goes in before the position, since a position is held within the range in force
    // when it is set.
    plat::SendMessage(GetDlgItem(spin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      static_cast<plat::LPARAM>(high));
    plat::SendMessage(GetDlgItem(spin), plat::UDM_SETPOS32, 0, static_cast<plat::LPARAM>(value));
    // Writes the value as it was given. One outside the range therefore stays visible, where the
    // spin's position was pulled to the nearest end, until CheckRanges replaces it.
    plat::SetWindowText(GetDlgItem(control), std::to_string(value));
}

// For a choice the option's value is the index into its choices. The box is created without
// sorting, so list positions and indices agree; a sorted box would store the wrong choice.
void CEngineParamDialog::AddChoiceOrTextField(const RunnerOption& option, int x, int y,
                                              int& control) {
    AddControl(plat::WC_STATIC, "&" + option.name + ":", 0, x, y + 4, 171, 24);
    if (option.type == RunnerOptions::kTypeChoice) {
        // The box has a field's height; its list drops below it when opened.
        control = AddControl(plat::WC_COMBOBOX, "",
                             plat::CBS_DROPDOWNLIST | plat::WS_VSCROLL | plat::WS_TABSTOP, x + 173,
                             y, 100, 28);
        for (const std::string& choice : option.choices)
            plat::SendMessage(GetDlgItem(control), plat::CB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(choice.c_str()));
        ShowChoice(control, option.value);
        return;
    }
    control = nextControl++;
    auto edit = std::make_unique<CMyEdit>();
    const plat::RECT area{x + 173, y, x + 273, y + 28};
    if (edit->Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::WS_TABSTOP |
                         plat::ES_AUTOHSCROLL,
                     area, this, static_cast<plat::UINT>(control))) {
        plat::SendMessage(
            edit->m_hWnd, plat::WM_SETFONT,
            static_cast<plat::WPARAM>(plat::SendMessage(m_hWnd, plat::WM_GETFONT, 0, 0)), 0);
        edits.push_back(std::move(edit));
    }
    lowestRow = std::max(lowestRow, y + 28);
    // Limits typing. Text put in from a parameter file is not held back by this, which is why OnOK
    // cuts to the same length again.
    plat::SendMessage(GetDlgItem(control), plat::EM_LIMITTEXT,
                      static_cast<plat::WPARAM>(TextLimit(option)), 0);
    plat::SetWindowText(GetDlgItem(control), option.text);
}

// An index with no matching list entry leaves the box without a selection.
void CEngineParamDialog::ShowChoice(int control, std::int32_t index) const {
    plat::SendMessage(GetDlgItem(control), plat::CB_SETCURSEL, static_cast<plat::WPARAM>(index), 0);
}

// The number of fields must be known before the first is placed, as it decides where the second
// column starts. The hash field comes last, under the last option.
void CEngineParamDialog::CreateControls() {
    const bool withHash = heldHashKB && *heldHashKB >= 0;
    int count = withHash ? 1 : 0;
    if (table)
        count +=
            static_cast<int>(std::count_if(table->entries.begin(), table->entries.end(), Shown));
    const int perColumn = EntriesPerColumn(count - (withHash ? 1 : 0), withHash);
    int x = kFirstColumnX;
    int y = kTopY;
    int placed = 0;
    int inColumn = 0;
    for (std::size_t i = 0; table && i < table->entries.size(); ++i) {
        const RunnerOption& option = table->entries[i];
        if (!Shown(option))
            continue;
        // Moves to the second column once, when the first is full. With 7 options and the hash,
        // perColumn is 4: options 1 to 4 go left, 5 to 7 and the hash right. With 2 options and no
        // hash perColumn is 1, but the placed >= 2 test keeps both on the left.
        if (inColumn + 1 > perColumn && placed >= 2 && x == kFirstColumnX) {
            x = kSecondColumnX;
            y = kTopY;
            inColumn = 0;
        }
        int control = 0;
        if (option.type == RunnerOptions::kTypeSwitch) {
            control = AddControl(plat::WC_BUTTON, "&" + option.name,
                                 plat::BS_AUTOCHECKBOX | plat::WS_TABSTOP, x, y, 273, 22);
            plat::SendMessage(GetDlgItem(control), plat::BM_SETCHECK,
                              option.value != 0 ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
            if (IsChess960(option))
                plat::EnableWindow(GetDlgItem(control), 0);
            y += kSwitchRow;
        } else if (option.type == RunnerOptions::kTypeNumber) {
            AddNumberField("&" + option.name + ":", x, y, option.minimum, option.maximum,
                           option.value, 5, control);
            y += kNumberRow;
        } else {
            AddChoiceOrTextField(option, x, y, control);
            y += kNumberRow;
        }
        // Ties the table index to the control id. The index is needed because entries that are not
        // shown leave gaps, so a field's position can differ from its entry's.
        fields.push_back({i, control});
        ++placed;
        ++inColumn;
    }
    if (withHash) {
        const std::string label =
            "&" + std::string(GetPlainMessageText(kParamHashText).GetStr()) + " (MB):";
        // The hash is held in KB and shown in MB, rounded to the nearest: 1535 KB shows as 1 and
        // 1536 KB as 2.
        AddNumberField(label, x, y, kMinHashMB, kMaxHashMB, (*heldHashKB + 512) / 1024, 4,
                       hashControl);
    }
}

plat::BOOL CEngineParamDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    const std::pair<int, int> texts[] = {{plat::IDCANCEL, kParamCancelText},
                                         {kSave, kParamSaveText},
                                         {kLoad, kParamLoadText},
                                         {kDefaults, kParamDefaultsText}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetMessageText(text).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kParamOkText).GetStr());
    const std::string caption =
        std::string(GetPlainMessageText(kParamCaptionText).GetStr()) + ": " + engineName.GetStr();
    plat::SetWindowText(m_hWnd, caption);
    // Must come before the buttons are placed, since their rows start below lowestRow, which this
    // call sets.
    CreateControls();
    plat::RECT button{};
    plat::GetWindowRect(GetDlgItem(kSave), &button);
    const int w = button.right - button.left;
    const int h = button.bottom - button.top;
    // Spreads three buttons over 560 units. With a width of 160 the gap is (560 - 480) / 2 = 40,
    // and they start at 10, 210 and 410.
    const int gap = (560 - 3 * w) / 2;
    const int bottom = lowestRow;
    const std::pair<int, std::pair<int, int>> places[] = {
        {kSave, {10, bottom + 18}},
        {kLoad, {10 + w + gap, bottom + 18}},
        {kDefaults, {10 + 2 * (w + gap), bottom + 18}},
        {plat::IDOK, {10, bottom + h + 27}},
        {plat::IDCANCEL, {kWidth - 10 - w, bottom + h + 27}}};
    for (const auto& [id, place] : places)
        plat::SetWindowPos(GetDlgItem(id), nullptr, place.first, place.second, 0, 0,
                           plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    // The second button row ends at bottom + 2 * h + 27, so 37 units remain for the margin and the
    // window's frame and caption, which this height includes.
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, bottom + 2 * h + 64,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    if (!fields.empty())
        plat::SetFocus(GetDlgItem(fields.front().control));
    // The answer 0 tells the dialog manager that the focus was set here; 1 lets it choose the
    // first control itself.
    return fields.empty() ? 1 : 0;
}

// An empty field, or one that does not start with a number, reads as 0.
int CEngineParamDialog::NumberIn(int control) const {
    return std::atoi(plat::GetWindowText(GetDlgItem(control)).c_str());
}

// Every number field outside its entry's range shows the entry's default.
void CEngineParamDialog::CheckRanges() {
    // Without a table there are no fields, so a null table is not touched here or in the other
    // loops over fields.
    for (const Field& field : fields) {
        const RunnerOption& option = table->entries[field.entry];
        if (option.type != RunnerOptions::kTypeNumber)
            continue;
        // With a range of 1 to 100 and a default of 10, an emptied field reads as 0 and shows 10
        // again.
        const int number = NumberIn(field.control);
        if (number > option.maximum || number < option.minimum)
            SetDlgItemText(field.control, std::to_string(option.defaultValue).c_str());
    }
}

// Changes the controls and not the table, so Cancel still discards the reset.
void CEngineParamDialog::ShowDefaults() {
    for (const Field& field : fields) {
        const RunnerOption& option = table->entries[field.entry];
        if (option.type == RunnerOptions::kTypeSwitch)
            plat::SendMessage(GetDlgItem(field.control), plat::BM_SETCHECK,
                              option.defaultValue != 0 ? plat::BST_CHECKED : plat::BST_UNCHECKED,
                              0);
        else if (option.type == RunnerOptions::kTypeChoice)
            ShowChoice(field.control, option.defaultValue);
        else if (option.type == RunnerOptions::kTypeText)
            SetDlgItemText(field.control, option.defaultText.c_str());
        else
            SetDlgItemText(field.control, std::to_string(option.defaultValue).c_str());
    }
    // The hash has no default in the table, so it goes back to the size the dialog opened with,
    // rounded as in CreateControls.
    if (hashControl)
        SetDlgItemText(hashControl, std::to_string((openingHashKB + 512) / 1024).c_str());
}

// Gives one entry per field in the order of fields. LoadParameters and OnOK depend on this when
// they use one index for both lists.
std::vector<EngineParamTextFile::Entry> CEngineParamDialog::ShownEntries() const {
    std::vector<EngineParamTextFile::Entry> entries;
    for (const Field& field : fields) {
        const RunnerOption& option = table->entries[field.entry];
        EngineParamTextFile::Entry entry;
        // The table's type number is passed on unchanged, and LoadParameters compares it with the
        // file format's constants, so the two numberings must agree.
        entry.type = static_cast<std::int32_t>(option.type);
        entry.name = SString(option.name.c_str());
        entry.defaultValue = option.defaultValue;
        entry.defaultText = SString(option.defaultText.c_str());
        const plat::HWND control = GetDlgItem(field.control);
        if (option.type == RunnerOptions::kTypeSwitch)
            entry.value =
                plat::SendMessage(control, plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED ? 1 : 0;
        else if (option.type == RunnerOptions::kTypeChoice)
            entry.value =
                static_cast<std::int32_t>(plat::SendMessage(control, plat::CB_GETCURSEL, 0, 0));
        else if (option.type == RunnerOptions::kTypeText)
            entry.text = SString(plat::GetWindowText(control).c_str());
        else
            entry.value = NumberIn(field.control);
        entries.push_back(entry);
    }
    return entries;
}

bool CEngineParamDialog::ChooseFile(SString& file, bool save) {
    ChessParams* chess = GetChessSettings();
    DirEntry preset = chess ? chess->LastEngineParams : DirEntry();
    preset.ChangeBase(EngineParamTextFile::FileBaseName(engineName));
    // The extension also matters to the file dialog, which offers ".param" files when the preset
    // path has it.
    preset.ChangeExtension(SString("param"));
    file = preset.GetFull();
    if (chooseFile) {
        if (!chooseFile(file, save))
            return false;
    } else {
        const RZFrameWinMgr* frames = GetFrameWinMgr();
        SelectEngParamDialog dialog(
            frames ? frames->GetActiveFrameHandle() : nullptr,
            save ? SelectEngParamDialog::kSave : SelectEngParamDialog::kOpen, preset);
        if (!dialog.DoModal())
            return false;
        file = dialog.Run().GetFull();
    }
    // Reached after a choice was made, so cancelling leaves the remembered path alone.
    if (chess)
        chess->LastEngineParams = DirEntry(file);
    return true;
}

// The ranges are checked before the file is asked for, so corrected fields stay corrected even if
// the choice is cancelled. Without a hash field 0 is saved as the hash.
void CEngineParamDialog::SaveParameters() {
    CheckRanges();
    SString file;
    if (!ChooseFile(file, true))
        return;
    EngineParamTextFile::Save(file, engineName, ShownEntries(),
                              hashControl ? NumberIn(hashControl) : 0);
}

void CEngineParamDialog::LoadParameters() {
    SString file;
    if (!ChooseFile(file, false))
        return;
    // Load starts from the values on display, so whatever it does not overwrite is shown again
    // unchanged. The table is not touched before OK.
    std::vector<EngineParamTextFile::Entry> entries = ShownEntries();
    std::int32_t hashMB = hashControl ? NumberIn(hashControl) : 0;
    EngineParamTextFile::Load(file, engineName, entries, hashMB);
    for (std::size_t i = 0; i < entries.size() && i < fields.size(); ++i) {
        const int control = fields[i].control;
        const std::int32_t type = entries[i].type;
        if (type == EngineParamTextFile::kOnOff)
            plat::SendMessage(GetDlgItem(control), plat::BM_SETCHECK,
                              entries[i].value != 0 ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
        else if (type == EngineParamTextFile::kChoice)
            ShowChoice(control, entries[i].value);
        else if (type == EngineParamTextFile::kText)
            SetDlgItemText(control, entries[i].text.GetStr());
        else
            SetDlgItemText(control, std::to_string(entries[i].value).c_str());
    }
    if (hashControl && heldHashKB && *heldHashKB > 0)
        SetDlgItemText(hashControl, std::to_string(hashMB).c_str());
}

plat::BOOL CEngineParamDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kSave:
            SaveParameters();
            return 1;
        case kLoad:
            LoadParameters();
            return 1;
        case kDefaults:
            ShowDefaults();
            return 1;
        default:
            break;
        }
    }
    // Other commands, OK and Cancel among them, go on to the base class.
    return RZDialog::OnCommand(wParam, lParam);
}

// The controls are read before the base class closes the dialog, and the table is filled from
// those readings afterwards, so writing back needs no window.
void CEngineParamDialog::OnOK() {
    CheckRanges();
    const std::vector<EngineParamTextFile::Entry> entries = ShownEntries();
    const int hashMB = hashControl ? NumberIn(hashControl) : 0;
    RZDialog::OnOK();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        RunnerOption& option = table->entries[fields[i].entry];
        // Keeps the table's value even if the defaults or a loaded file changed the greyed check
        // box.
        if (IsChess960(option))
            continue;
        if (option.type == RunnerOptions::kTypeText)
            option.text = std::string(entries[i].text.GetStr()).substr(0, TextLimit(option));
        else
            option.value = entries[i].value;
    }
    // Back from MB to KB, so the result is a whole number of MB: 1536 KB was shown as 2 and
    // returns as 2048.
    if (hashControl && heldHashKB)
        *heldHashKB = hashMB * 1024;
}

// True means the user confirmed and the engine was given the values. A null engine, a 64-bit
// engine without options, an engine of neither kind and a cancelled dialog all give false.
bool EditLoadedEngineParameters(plat::CWnd* parent, Engine* engine) {
    if (!engine)
        return false;
    if (ChessEngine64::Engine64* engine64 = engine->AsEngine64()) {
        if (engine64->Description().options.options.empty())
            return false;
        ResourceHandleSwitch resources;
        EngineOptionsEditor editor(*engine64);
        return editor.Run();
    }
    Engine32* engine32 = engine->AsEngine32();
    if (!engine32)
        return false;
    // The dialog edits this copy, so the engine's own table is untouched until OK. An engine
    // without options leaves it null, and the dialog then shows the hash field alone.
    std::unique_ptr<RunnerOptions> copy;
    if (engine32->Options())
        copy = std::make_unique<RunnerOptions>(*engine32->Options());
    // Negative sizes become 0 and the rest is cut to whole MB: 65000 KB becomes 63 * 1024 = 64512.
    // As the value is not negative, the hash field appears.
    std::int32_t heldHashKB = std::max(engine->hashKB, 0) / 1024 * 1024;
    ResourceHandleSwitch resources;
    CEngineParamDialog dialog(parent, copy.get(), engine->GetName(), &heldHashKB);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    if (copy)
        SetOptionsTable(*engine32, *copy);
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        manager->LastHashKB = static_cast<std::uint32_t>(heldHashKB);
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->ShowHourGlass(true);
    // Runs after the options are set. The loop then waits in steps of kParamResizeWaitMs until the
    // engine reports that it is done or is no longer loaded, with the hourglass showing meanwhile.
    engine->ResizeHash(heldHashKB, engine->hashMode);
    while (engine->IsLoaded() && !engine->WaitWhileBusy(kParamResizeWaitMs)) {
    }
    if (feedback)
        feedback->ShowHourGlass(false);
    return true;
}
