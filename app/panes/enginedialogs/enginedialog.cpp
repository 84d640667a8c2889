/*
 * Lets the user choose an engine with its hash size and switches, and edit the engine's own
 * parameters. CEngineDia lists the installed engines, less the excluded ones, and works on the
 * caller's EngineSpec by reference. Its parameter button goes through EditEngineParameters, which
 * finds a loaded engine or starts one for the time of the edit and stores the accepted values in a
 * spec. RunEngineDialog wraps the dialog, and ChooseEngineForPane hands it as a callback to the
 * code that loads the chosen engine into a pane's wrapper. Hash sizes are megabytes in the dialog
 * and kilobytes in the spec.
 */
#include "app/panes/enginedialogs/enginedialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine32.h"
#include "app/engines/engine64.h"
#include "app/engines/engineunloading.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tablebaseaccess.h"
#include "app/engines/uciengine64.h"
#include "app/panes/enginedialogs/engineoptionseditor.h"
#include "app/panes/enginedialogs/engineparamdialog.h"
#include "app/panes/enginedialogs/installedenginefolders.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;

namespace {

// Catalog texts.
constexpr int kDiaCancelText = 1;
constexpr int kDiaOkText = 3;
constexpr int kDiaPermBrainText = 145;
constexpr int kDiaCaptionText = 150;
constexpr int kDiaGroupText = 160;
constexpr int kDiaParametersText = 489;
constexpr int kDiaClearHashText = 931;
constexpr int kDiaEndgameText = 932;
constexpr int kDiaMemoryText = 933;
constexpr int kDiaNoParamsText = 902;

// The hash sizes offered, in megabytes, as far as the memory allows.
constexpr std::uint32_t kHashSizes[] = {1,   4,    10,   12,   16,   24,   32,  48,  64,
                                        96,  128,  192,  256,  288,  384,  432, 512, 768,
                                        832, 1024, 1536, 2048, 3072, 4096, 6144};

// 80 per cent of the memory, in whole megabytes.
std::uint32_t FourFifths(std::uint32_t memoryMB) {
    // The product is formed in 64 bits, since four times a large 32-bit number would wrap. The
    // division rounds down: 1000 gives 800 and 999 gives 799.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(memoryMB) * 4 / 5);
}

// The largest table size not above the memory (1 when none is).
std::uint32_t LargestTableSize(std::uint32_t availableMB) {
    std::uint32_t largest = kHashSizes[0];
    // The last size that fits wins, which is the largest only because the table is in ascending
    // order. With 700 available the result is 512.
    for (std::uint32_t size : kHashSizes)
        if (size <= availableMB)
            largest = size;
    return largest;
}

std::string LowerDia(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which letters outside ASCII can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Counts as 0 when there is no tablebase access or it reports a negative size, so the caller's
// subtraction never adds memory.
std::uint32_t TablebaseCacheMB() {
    const ChessEngine64::TablebaseAccess* access = ChessEngine64::TablebaseAccess::Get();
    return access ? static_cast<std::uint32_t>(std::max(access->GetMemoryMB(), 0)) : 0;
}

// The engine the configured engine names, among the loaded engines, or started for the dialog
// (owned by the caller then); null when it cannot be had.
Engine* FindOrStart(const EngineSpec& source, std::unique_ptr<Engine>& started) {
    // A loaded engine is returned with started left null, which tells the caller that the engine
    // isn't its own.
    if (const LoadedEngineManager* manager = GetLoadedEngineManager())
        if (Engine* loaded = manager->FindEngine(source.Path, source.Ini))
            return loaded;
    if (source.IsUci())
        started = std::make_unique<ChessEngineUCI::UCIEngine64>(source.Path, source.Ini);
    else if (source.IsEngineFile())
        started = std::make_unique<ChessEngine64::Engine64>(source.Path);
    if (!started || !started->IsLoaded())
        return nullptr;
    // Only an engine started here gets the stored parameters; a loaded one was returned above with
    // its current settings untouched.
    source.ApplyParameters(started.get());
    return started.get();
}

} // namespace

CEngineDia::CEngineDia(plat::CWnd* parent, EngineSpec& configured,
                       const std::vector<EngineSpec>* exclusion, std::uint32_t reservedMB,
                       int variant, const EngineList::Folders& folders, std::uint32_t memoryMB)
    : RZDialog(kTemplate, parent), configured(configured), variant(variant),
      engines(false, false, folders) {
    SetHelpContext(kHelpTopic);
    engines.Prune(false);
    if (variant != 0)
        engines.KeepVariant(variant);
    if (exclusion)
        for (const EngineSpec& other : *exclusion)
            engines.RemoveByName(other.Name);
    // Signed 64-bit arithmetic lets the difference go below zero before it is raised to 1. With
    // 4096 in all, 1024 reserved and 4000 for tablebases it is -928, and availableMB becomes 1, so
    // the later limits never work with 0.
    const std::int64_t available = static_cast<std::int64_t>(memoryMB) - reservedMB -
                                   static_cast<std::int64_t>(TablebaseCacheMB());
    availableMB = static_cast<std::uint32_t>(std::max<std::int64_t>(available, 1));
    // The parent frame is looked up when the editor is called, not when the dialog is built.
    parameterEditor = [](const EngineSpec& source, EngineSpec& target) {
        CurrentFrameParent frame;
        return EditEngineParameters(frame.Get(), source, target);
    };
}

// Offers the table sizes that fit, plus the available amount itself when the largest of them is
// under four fifths of it. With 700 available, 512 is under 560, so 700 is added; with 1000, 832
// is above 800 and nothing is added. The list is never empty.
std::vector<std::uint32_t> CEngineDia::OfferedHashSizes(std::uint32_t availableMB) {
    std::vector<std::uint32_t> sizes;
    for (std::uint32_t size : kHashSizes)
        if (size <= availableMB)
            sizes.push_back(size);
    if (sizes.empty() ||
        static_cast<std::uint64_t>(sizes.back()) * 5 < static_cast<std::uint64_t>(availableMB) * 4)
        sizes.push_back(availableMB);
    return sizes;
}

// Turns the stored size into the number shown, at least 1 and at most four fifths of the available
// memory. With 2097152 KB stored and 1000 MB available, 2048 is too much, the largest table size
// is 832, and as that is above 800 the result is 800. With 1 MB available, four fifths round down
// to 0 and the outer maximum gives 1.
std::uint32_t CEngineDia::ShownHashMB(std::uint32_t hashKB, std::uint32_t availableMB) {
    std::uint32_t shown = hashKB / 1024;
    if (shown > availableMB)
        shown = LargestTableSize(availableMB);
    shown = std::max<std::uint32_t>(shown, 1);
    if (static_cast<std::uint64_t>(shown) * 5 > static_cast<std::uint64_t>(availableMB) * 4)
        shown = std::max<std::uint32_t>(FourFifths(availableMB), 1);
    return shown;
}

// Reads the leading digits of the field and stops at the first other character, so "256 MB" gives
// 256, while empty text gives 0 and is raised to 1. With 1000 available, "900" is cut to 800.
std::uint32_t CEngineDia::TakenHashMB(const std::string& text, std::uint32_t availableMB) {
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Holding the number at the largest 32-bit value keeps a long row of digits from wrapping,
        // here and in the multiplication by 5 below.
        number =
            std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'), 0xFFFFFFFFu);
    }
    if (number * 5 > static_cast<std::uint64_t>(availableMB) * 4)
        number = FourFifths(availableMB);
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(number, 1));
}

plat::BOOL CEngineDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kDiaCaptionText).GetStr());
    const std::pair<int, int> texts[] = {
        {kEndgame, kDiaEndgameText},       {kPermBrain, kDiaPermBrainText},
        {kParameters, kDiaParametersText}, {kClearHash, kDiaClearHashText},
        {plat::IDOK, kDiaOkText},          {plat::IDCANCEL, kDiaCancelText}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    SetDlgItemText(kGroup, GetPlainMessageText(kDiaGroupText).GetStr());
    FillEngines();
    // Needs the list filled by FillEngines, since a line can be selected only once it exists.
    SelectSpecEngine();
    const std::string memory = std::string(GetPlainMessageText(kDiaMemoryText).GetStr()) + ": " +
                               std::to_string(availableMB) + "MB";
    SetDlgItemText(kMemory, memory.c_str());
    FillHashSizes();
    plat::SendMessage(GetDlgItem(kEndgame), plat::BM_SETCHECK,
                      configured.WithEndgame ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    plat::SendMessage(GetDlgItem(kPermBrain), plat::BM_SETCHECK,
                      configured.WithPermBrain ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    return 1;
}

// The list box lines must keep the order of engines: SelectSpecEngine and SelectedLine use a line
// number directly as an index into it. With no engine left to choose, OK is disabled.
void CEngineDia::FillEngines() {
    const plat::HWND list = GetDlgItem(kEngines);
    for (int index = 0; index < engines.Count(); ++index)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(engines.GetName(index).GetStr()));
    plat::EnableWindow(GetDlgItem(plat::IDOK), engines.Count() > 0 ? 1 : 0);
}

// The line of the configured engine's name (the first that begins with it, any case), else the line
// of its program; the first line for a configured engine without name.
void CEngineDia::SelectSpecEngine() {
    int line = configured.Name.Len() == 0 && engines.Count() > 0 ? 0 : -1;
    const std::string name = LowerDia(configured.Name.GetStr());
    // rfind with position 0 can match only at the start, so this is a test for a prefix: a
    // configured "engine 1" also selects "Engine 10" if that comes first. The loop ends once a
    // line is found.
    for (int index = 0; line < 0 && name.size() > 0 && index < engines.Count(); ++index)
        if (LowerDia(engines.GetName(index).GetStr()).rfind(name, 0) == 0)
            line = index;
    const std::string path = LowerDia(configured.Path.GetStr());
    // Reached with no line when the name matched nothing; here the whole path must be equal apart
    // from case. If this fails too, line stays -1 and nothing is selected.
    for (int index = 0; line < 0 && index < engines.Count(); ++index)
        if (LowerDia(engines.GetPath(index).GetStr()) == path)
            line = index;
    if (line >= 0)
        plat::SendMessage(GetDlgItem(kEngines), plat::LB_SETCURSEL, line, 0);
}

void CEngineDia::FillHashSizes() {
    const plat::HWND combo = GetDlgItem(kHash);
    for (std::uint32_t size : OfferedHashSizes(availableMB))
        plat::SendMessage(combo, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(std::to_string(size).c_str()));
    // The number is set as text and not as a selected entry, because it needn't be among the
    // offered sizes; 800 is one that the table doesn't have.
    SetDlgItemText(kHash, std::to_string(ShownHashMB(configured.HashKB, availableMB)).c_str());
    plat::SendMessage(GetDlgItem(kHashSpin), plat::UDM_SETRANGE32, 1,
                      static_cast<plat::LPARAM>(availableMB));
}

// The list box answers with a negative value when nothing is selected. Callers get either -1 or a
// valid index into engines.
int CEngineDia::SelectedLine() const {
    const auto line = plat::SendMessage(GetDlgItem(kEngines), plat::LB_GETCURSEL, 0, 0);
    return line < 0 || line >= engines.Count() ? -1 : static_cast<int>(line);
}

bool CEngineDia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CEngineDia::OnParameters() {
    const int line = SelectedLine();
    if (line < 0 || !parameterEditor)
        return;
    // The dialog takes no input while the editor runs, so the selection can't change under it. It
    // must be enabled again on every way out from here on.
    plat::EnableWindow(m_hWnd, 0);
    EngineSpec entry(engines.GetPath(line), engines.GetIniPath(line), configured.HashKB);
    entry.Name = engines.GetName(line);
    EngineSpec copy(configured);
    // For another program than the configured one, the stored parameters would belong to the wrong
    // engine, so the copy drops them. For the same program the editor starts from the full
    // configured spec instead of the bare list entry.
    if (entry.Path != configured.Path) {
        copy.ClearParameters();
    } else {
        entry = configured;
    }
    parametersEdited = parameterEditor(entry, copy);
    if (parametersEdited) {
        // The parameters belong to the engine they were edited for, so that OK keeps them.
        copy.Path = entry.Path;
        copy.Ini = entry.Ini;
        configured = copy;
    }
    plat::EnableWindow(m_hWnd, 1);
    plat::BringWindowToTop(m_hWnd);
}

// Works only on an engine that is already loaded; none is started just to clear its table. Stop
// comes first so that the clearing isn't asked for in the middle of a search.
void CEngineDia::OnClearHash() {
    const int line = SelectedLine();
    const LoadedEngineManager* manager = GetLoadedEngineManager();
    if (line < 0 || !manager)
        return;
    if (Engine* engine = manager->FindEngine(engines.GetPath(line), engines.GetIniPath(line))) {
        engine->Stop();
        engine->ClearHash();
    }
}

plat::BOOL CEngineDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (id == kParameters && code == plat::BN_CLICKED) {
        OnParameters();
        return 1;
    }
    if (id == kClearHash && code == plat::BN_CLICKED) {
        OnClearHash();
        return 1;
    }
    if (id == kEngines && code == plat::LBN_DBLCLK) {
        // A double click takes the selected engine like the OK button, so it has to respect the
        // button's disabled state when the list is empty.
        if (plat::IsWindowEnabled(GetDlgItem(plat::IDOK)))
            OnOK();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CEngineDia::OnOK() {
    // The controls are read into locals before the base class ends the dialog; the spec is filled
    // from these locals afterwards.
    const int line = SelectedLine();
    const std::uint32_t hashMB = TakenHashMB(plat::GetWindowText(GetDlgItem(kHash)), availableMB);
    const bool endgame = Checked(kEndgame);
    const bool permBrain = Checked(kPermBrain);
    RZDialog::OnOK();
    // With no line selected the engine in the spec stays as it is, and only the hash size and the
    // two switches below are taken.
    if (line >= 0) {
        // The paths are compared before the new one is stored. Parameters edited for the selected
        // engine survive, because OnParameters has then already put that engine's path into the
        // spec; those of another program are cleared.
        if (engines.GetPath(line) != configured.Path) {
            configured.ClearParameters();
            parametersEdited = false;
        }
        configured.Name = engines.GetName(line);
        configured.Title = configured.Name;
        configured.Path = engines.GetPath(line);
        configured.Ini = engines.GetIniPath(line);
        configured.UpdateType64();
        configured.SetVariantsFromFlags(engines.GetInfoFlags(line), 0,
                                        static_cast<std::uint32_t>(engines.GetVariantWord(line)));
    }
    // Back from megabytes to the kilobytes of the spec: 256 becomes 262144.
    configured.HashKB = hashMB * 1024;
    configured.WithEndgame = endgame;
    configured.WithPermBrain = permBrain;
}

namespace {

// The options table of a runner engine edited in the parameter dialog, with the target's
// stored parameters put in first; true when the user kept it (the target then takes it).
bool EditRunnerParameters(plat::CWnd* parent, Engine32& engine, EngineSpec& target) {
    // The wait has to come before the options are asked for, since a null table is taken below to
    // mean that the engine has no parameters.
    ChessEngine64::WaitUntilEngineReady(&engine);
    if (!engine.Options()) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(engine.GetName() + SString("\n") + GetMessageText(kDiaNoParamsText));
        return false;
    }
    RunnerOptions copy = *engine.Options();
    // The stored parameters go into a copy of the engine's table, and the dialog edits that copy,
    // so the target takes it over only after OK.
    target.ApplyStoredParameters(copy);
    std::int32_t noHash = -1;
    ResourceHandleSwitch resources;
    CEngineParamDialog dialog(parent, &copy, engine.GetName(), &noHash);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    target.TakeParameterTable(copy);
    target.Name = engine.GetName();
    target.Author = engine.GetAuthor();
    return true;
}

} // namespace

// Edits the parameters of source and stores the accepted ones in target; false leaves the caller
// with nothing kept. Engines with a runner table go through EditRunnerParameters, 64-bit engines
// with at least one option through EngineOptionsEditor. When neither applies, no parameters are
// taken.
bool EditEngineParameters(plat::CWnd* parent, const EngineSpec& source, EngineSpec& target) {
    LoadedEngineManager* manager = GetLoadedEngineManager();
    const std::uint32_t savedHashKB = manager ? manager->LastHashKB : 0;
    // The manager's LastHashKB is held at 1024, one megabyte, while an engine may be started here,
    // and gets its old value back at the end. A new return in between would have to restore it
    // too.
    if (manager)
        manager->LastHashKB = 1024;
    std::unique_ptr<Engine> started;
    Engine* engine = FindOrStart(source, started);
    Engine* startedRunner = nullptr;
    if (!engine && !source.IsUci() && !source.IsEngineFile()) {
        // The engine is loaded through a copy because source is const. startedRunner records that
        // it was brought up only for this edit, so that it can be removed from the manager again;
        // an engine that FindOrStart found stays loaded.
        EngineSpec runner(source);
        engine = startedRunner = runner.LoadEngineInstance();
    }
    ChessEngine64::Engine64* engine64 = engine ? engine->AsEngine64() : nullptr;
    bool kept = false;
    if (Engine32* engine32 = engine ? engine->AsEngine32() : nullptr)
        kept = EditRunnerParameters(parent, *engine32, target);
    if (startedRunner && manager)
        manager->RemoveEngine(startedRunner);
    if (engine64 && !engine64->Description().options.options.empty()) {
        // Only an engine started here gets the saved hash size, rounded down to whole megabytes:
        // 5000 becomes 4096. A loaded engine keeps its own.
        if (started)
            engine->hashKB = static_cast<int>(savedHashKB / 1024 * 1024);
        ResourceHandleSwitch resources;
        EngineOptionsEditor editor(*engine64);
        if (editor.Run()) {
            // The editor works on the engine itself, so the accepted options are read back from
            // the engine's description.
            target.SetOptions(engine64->Description().options);
            target.Name = engine->GetName();
            target.Author = engine->GetAuthor();
            kept = true;
        }
    }
    if (manager)
        manager->LastHashKB = savedHashKB;
    return kept;
}

bool RunEngineDialog(plat::CWnd* parent, EngineSpec& configured,
                     const std::vector<EngineSpec>* exclusion, bool* parametersEdited,
                     std::uint32_t reservedMB, std::uint32_t, int variant) {
    ResourceHandleSwitch resources;
    CEngineDia dialog(parent, configured, exclusion, reservedMB, variant, InstalledEngineFolders(),
                      GetDefaultHashSizeMB(false));
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // The caller's flag may be null and is written only after OK; after a cancel it keeps the
    // value it had.
    if (parametersEdited)
        *parametersEdited = dialog.parametersEdited;
    return true;
}

bool ChooseEngineForPane(EngineWrapper& wrapper, int variant,
                         const std::vector<EngineWrapper*>& loaded) {
    EngineSpecStore* store = GetEngineSpecStore();
    // Without a store the default-constructed spec is passed on as the default engine.
    EngineSpec defaultSpec;
    if (store)
        store->GetSpec(defaultSpec, variant);
    std::vector<Engine*> excluded;
    // Wrappers that are null or hold no engine are skipped, so the callback below can copy from
    // each pointer without a check.
    for (const EngineWrapper* other : loaded)
        if (other && other->GetEngine())
            excluded.push_back(other->GetEngine());
    const auto runDialog = [](EngineSpec& chosen, const std::vector<Engine*>& excludedEngines,
                              bool& parametersEdited, int freeMB, int inUseMB, int ofVariant) {
        // CEngineDia excludes engines by the name in a spec, so each engine is first turned into
        // one.
        std::vector<EngineSpec> exclusion(excludedEngines.size());
        for (std::size_t i = 0; i < excludedEngines.size(); ++i)
            exclusion[i].CopyFromEngine(excludedEngines[i]);
        CurrentFrameParent parent;
        // The memory in use is passed as the reserved amount and lowers the hash sizes offered.
        // RunEngineDialog takes it before the free memory, the other way round from this callback;
        // both are ints, so a swap would compile.
        return RunEngineDialog(parent.Get(), chosen, &exclusion, &parametersEdited,
                               static_cast<std::uint32_t>(inUseMB),
                               static_cast<std::uint32_t>(freeMB), ofVariant);
    };
    // Success needs both an accepted choice and an engine in the wrapper, so the store never
    // remembers a wrapper that came back empty.
    if (!ChooseAndLoadEngine(wrapper, variant, excluded, defaultSpec, runDialog) ||
        !wrapper.GetEngine())
        return false;
    if (store)
        store->RememberWrapper(wrapper);
    return true;
}
