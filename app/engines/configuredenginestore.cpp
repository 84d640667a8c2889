/*
 * Keeps a list of configured engines and answers which one to play a variant with. A request first
 * takes a stored entry whose engine is not loaded yet; without one, a default is chosen from the
 * installed engines. Defaults are cached per variant and hold while the file names in the watched
 * folders equal the last snapshot. A new search also removes stored entries that are no longer
 * installed, so asking for an engine can change the list. Load and Save move the list from and to
 * a settings group.
 */
#include "app/engines/configuredenginestore.h"

#include "app/core/system/systeminfo.h"
#include "app/engines/engine.h"
#include "app/engines/engineconfigstore.h"
#include "app/engines/enginelist.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Not owned. The first store constructed registers itself here and its destructor clears it again;
// later stores leave it alone.
EngineSpecStore* programSpecStore = nullptr;

// Installed entries that name no engine to play with.
bool IsPseudoInstalledEngine(const SString& name) {
    return name == SString("Mate") || name == SString("Tablebase") || name == SString("CDRom");
}

std::string StoreLower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StoreNameBegins(const SString& name, const SString& wanted) {
    // rfind from position 0 can match only at the start. An empty wanted text is refused first,
    // since it would match every name and hide the later choices in ChooseDefault.
    return wanted.Len() > 0 && StoreLower(name.GetStr()).rfind(StoreLower(wanted.GetStr()), 0) == 0;
}

bool StoreNameMatches(const SString& name, const SString& wanted) {
    return wanted.Len() > 0 &&
           StoreLower(name.GetStr()).find(StoreLower(wanted.GetStr())) != std::string::npos;
}

// Variants as EngineSpec::Variants holds them: none set means standard chess alone.
bool VariantsInclude(std::uint32_t variants, int variant) {
    // Example: variants 5 has bits 0 and 2, so variants 0 and 2 are included and 1 is not.
    return variants == 0 ? variant == 0 : (variants & (1u << variant)) != 0;
}

} // namespace

EngineSpecStore* GetEngineSpecStore() {
    if (programSpecStore)
        programSpecStore->Fill();
    return programSpecStore;
}

EngineSpecStore::EngineSpecStore() {
    if (!programSpecStore)
        programSpecStore = this;
}

EngineSpecStore::~EngineSpecStore() {
    if (programSpecStore == this)
        programSpecStore = nullptr;
}

void EngineSpecStore::FillOnFirstUse(std::function<void(EngineSpecStore&)> filler) {
    filler_ = std::move(filler);
    // An empty filler counts as filled, so Fill does not call an empty function.
    filled_ = !filler_;
}

void EngineSpecStore::Fill() {
    if (filled_)
        return;
    // The filler must work on the reference it receives: GetEngineSpecStore would enter this
    // call_once again before it ends. If the filler throws, the flag stays unused and the next
    // access tries again.
    std::call_once(fillOnce_, [this] {
        filler_(*this);
        filled_ = true;
    });
}

void EngineSpecStore::Load(const EngineConfigStore& group) {
    int count = 0;
    group.ReadInt(SString(kCountKey), count);
    // Bounds the loop for a negative or huge stored count. Entries are appended to those already
    // in the store.
    count = std::clamp(count, 0, kMaxStoredSpecs);
    for (int i = 0; i < count; ++i) {
        auto engineSpec = std::make_unique<EngineSpec>();
        engineSpec->ReadFromConfig(group, i);
        Specs.push_back(std::move(engineSpec));
    }
}

// Writes the count first, then each entry under its list position. Keys of higher positions left
// by a longer list are not removed here; the count keeps Load from reading them.
void EngineSpecStore::Save(EngineConfigStore& group) const {
    group.WriteInt(SString(kCountKey), static_cast<int>(Specs.size()));
    for (std::size_t i = 0; i < Specs.size(); ++i)
        Specs[i]->WriteToConfig(group, static_cast<int>(i));
}

// The store keeps ownership. The pointer ends with its entry, which Remember or a default search
// through DropUninstalled may remove.
EngineSpecStore::EngineSpec* EngineSpecStore::FindByName(const SString& name) const {
    for (const auto& engineSpec : Specs)
        if (engineSpec->Name == name)
            return engineSpec.get();
    return nullptr;
}

// Whether an engine is loaded is decided by its name alone. The first match in list order wins, so
// the entry remembered last is preferred. Without a manager no engine counts as loaded.
EngineSpecStore::EngineSpec* EngineSpecStore::FindFreeSpec(int variant) const {
    std::vector<Engine*> loaded;
    if (LoadedEngineManager* manager = GetLoadedEngineManager())
        manager->CollectEngines(loaded);
    const auto isLoaded = [&loaded](const SString& name) {
        return std::any_of(loaded.begin(), loaded.end(),
                           [&name](Engine* engine) { return engine->GetName() == name; });
    };
    for (const auto& engineSpec : Specs)
        if (engineSpec->Name.Len() > 0 && engineSpec->SupportsVariant(variant) &&
            !isLoaded(engineSpec->Name))
            return engineSpec.get();
    return nullptr;
}

EngineSpecStore::EngineFiles EngineSpecStore::GetDefaultEngine(int variant) {
    if (variant < 0 || variant >= kVariantCount)
        return EngineFiles();
    // A change in the engine folders makes every default be searched again.
    if (!IsSnapshotCurrent())
        TakeSnapshot();
    // Only a successful search is cached; while no candidate exists, each call searches again.
    if (!DefaultKnown[variant]) {
        std::vector<InstalledEngine> installed = ListInstalledEngines();
        // Needs the full list, before the filter below: afterwards, stored engines for other
        // variants would look uninstalled and be dropped.
        DropUninstalled(installed);
        std::erase_if(installed, [variant](const InstalledEngine& entry) {
            return IsPseudoInstalledEngine(entry.name) || !VariantsInclude(entry.variants, variant);
        });
        if (const InstalledEngine* found = ChooseDefault(installed, variant, Defaults)) {
            DefaultEngines[variant] = found->files;
            DefaultKnown[variant] = true;
        }
    }
    return DefaultEngines[variant];
}

// Tries ever weaker criteria and takes the first candidate that meets one, so list order decides
// between equals. The result points into candidates and lives no longer than that vector.
const EngineSpecStore::InstalledEngine*
EngineSpecStore::ChooseDefault(const std::vector<InstalledEngine>& candidates, int variant,
                               const EditionDefaults& defaults) {
    if (candidates.empty())
        return nullptr;
    const auto first = [&candidates](auto predicate) -> const InstalledEngine* {
        const auto at = std::find_if(candidates.begin(), candidates.end(), predicate);
        return at == candidates.end() ? nullptr : &*at;
    };
    const InstalledEngine* found = nullptr;
    if (variant == 0 && defaults.engineFile.Len() > 0)
        found = first([&defaults](const InstalledEngine& entry) {
            // Compares file names alone, so the folder an engine is installed in does not matter.
            return fs::path(entry.files.path.GetStr()).filename() ==
                   fs::path(defaults.engineFile.GetStr()).filename();
        });
    // A name that begins with the edition's name before one that holds it elsewhere
    // ("Stockfish 15" before "Fairy-Stockfish").
    if (!found)
        found = first([&](const InstalledEngine& entry) {
            return StoreNameBegins(entry.name, defaults.names[variant]);
        });
    if (!found)
        found = first([&](const InstalledEngine& entry) {
            return StoreNameMatches(entry.name, defaults.names[variant]);
        });
    if (!found)
        found = first([](const InstalledEngine& entry) { return entry.engineFile; });
    // Entries with a UCI descriptor come last, after those without one.
    if (!found)
        found = first([](const InstalledEngine& entry) { return !entry.descriptor; });
    if (!found)
        found = first([](const InstalledEngine& entry) { return entry.descriptor; });
    return found ? found : &candidates.front();
}

void EngineSpecStore::DropUninstalled(const std::vector<InstalledEngine>& installed) {
    // Runs backwards so that an erase does not shift entries still to be visited. With three
    // entries i is 2, 1, 0; the test comes before the decrement, so the unsigned index ends the
    // loop correctly.
    for (std::size_t i = Specs.size(); i-- > 0;) {
        const bool present =
            std::any_of(installed.begin(), installed.end(),
                        [this, i](const InstalledEngine& e) { return e.name == Specs[i]->Name; });
        if (!present)
            Specs.erase(Specs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EngineSpecStore::MakeDefaultSpec(EngineSpec& engineSpec, int variant) {
    const EngineFiles files = GetDefaultEngine(variant);
    engineSpec = EngineSpec(files.path, files.companion, EngineSpec::DefaultHashKB());
    // Variant 0 needs no bit, as Variants 0 already means standard chess. Without a default the
    // path is empty and no variant is declared.
    if (files.path.Len() > 0)
        engineSpec.AddVariant(variant);
}

// Hands out a copy, so the caller can change it without touching the stored entry.
void EngineSpecStore::GetSpec(EngineSpec& engineSpec, int variant) {
    if (const EngineSpec* free = FindFreeSpec(variant))
        engineSpec = *free;
    else
        MakeDefaultSpec(engineSpec, variant);
}

// Runs the whole selection, including a possible folder search, and the answer can change once an
// engine is loaded.
SString EngineSpecStore::GetSpecName(int variant) {
    EngineSpec engineSpec;
    GetSpec(engineSpec, variant);
    return engineSpec.Name;
}

void EngineSpecStore::Remember(const EngineSpec& engineSpec) {
    // Removing entries of the same name first keeps a remembered engine from appearing twice.
    std::erase_if(Specs,
                  [&engineSpec](const auto& stored) { return stored->Name == engineSpec.Name; });
    auto copy = std::make_unique<EngineSpec>(engineSpec);
    copy->ClearParameters();
    // Limited to UCI engines because RefreshVariants sets the others back to 0, which would lose
    // the variants an engine library declared.
    if (copy->IsUci())
        copy->RefreshVariants();
    Specs.insert(Specs.begin(), std::move(copy));
}

void EngineSpecStore::RememberWrapper(const ChessEngine64::EngineWrapper& wrapper) {
    Remember(EngineSpec(&wrapper));
}

// The order is fixed: FolderSnapshots is matched by index. Without a manager the folder names are
// empty, and ListFolder returns before it uses the null extension.
std::array<std::pair<SString, const char*>, 4> EngineSpecStore::SnapshotFolders() const {
    LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager)
        return {};
    return {{{manager->CommonEngineFolder(), "engine"},
             {manager->ProgramEngineFolder(), "eng"},
             {manager->UserUciFolder(), "uci"},
             {manager->CommonUciFolder(), "uci"}}};
}

// The extension is given in lower case without its dot. A missing folder gives the same empty list
// as one without matching files.
std::vector<std::string> EngineSpecStore::ListFolder(const SString& folder, const char* extension) {
    std::vector<std::string> names;
    std::error_code error;
    if (folder.Len() == 0 || !fs::is_directory(folder.GetStr(), error))
        return names;
    for (const auto& entry : fs::directory_iterator(folder.GetStr(), error))
        if (StoreLower(entry.path().extension().string()) == std::string(".") + extension)
            names.push_back(entry.path().filename().string());
    // Directory order is unspecified; unsorted names could look like a change in
    // IsSnapshotCurrent.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder without a snapshot counts as changed, which makes the first request take one. Only
// names are compared, so a file replaced under the same name goes unnoticed.
bool EngineSpecStore::IsSnapshotCurrent() const {
    const auto folders = SnapshotFolders();
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (!FolderSnapshots[i] ||
            *FolderSnapshots[i] != ListFolder(folders[i].first, folders[i].second))
            return false;
    return true;
}

void EngineSpecStore::TakeSnapshot() {
    const auto folders = SnapshotFolders();
    for (std::size_t i = 0; i < folders.size(); ++i)
        FolderSnapshots[i] = std::make_unique<std::vector<std::string>>(
            ListFolder(folders[i].first, folders[i].second));
    DefaultKnown.fill(false);
    // Cleared along with the flags, because GetDefaultEngine returns this entry even when its
    // search finds nothing.
    DefaultEngines.fill(EngineFiles());
}

std::vector<EngineSpecStore::InstalledEngine> EngineSpecStore::ListInstalledEngines() const {
    std::vector<InstalledEngine> installed;
    LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager)
        return installed;
    EngineList list(false, false,
                    EngineList::Folders{manager->UserEngineFolder(), manager->CommonEngineFolder(),
                                        manager->ProgramEngineFolder(), manager->CommonUciFolder(),
                                        manager->UserUciFolder()});
    // Without its solvers, special kinds and pseudo-entries.
    list.Prune(false);
    for (int i = 0; i < list.Count(); ++i) {
        const OneEngine* entry = list.Entry(i);
        InstalledEngine engine;
        engine.name = entry->GetName();
        engine.files = {entry->GetPath(), entry->GetIniPath()};
        // An entry for variants 0 and 2 gets 1 + 4 = 5; one for variant 0 alone gets 1, which
        // becomes 0 below.
        for (int variant = 0; variant < kVariantCount; ++variant)
            if (entry->SupportsFeature(variant))
                engine.variants |= 1u << variant;
        // Standard chess alone is no bit, as for a configured engine.
        if (engine.variants == 1u)
            engine.variants = 0;
        engine.engineFile = entry->IsEngine64();
        engine.descriptor = entry->IsUciDescribed();
        installed.push_back(engine);
    }
    return installed;
}
