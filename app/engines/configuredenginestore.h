#pragma once
// EngineSpecStore: the program's memory of engines. The configured engines the user loaded
// recently, most recent first, kept in the settings file "Engines.recent" (its group "Engines":
// "NEngines", then each configured engine's keys with its list index; the file itself is read and
// written by the settings, which hand the group over), and the default engine of each variant,
// searched among the installed engines of the engine folders when no remembered configured engine
// fits. The folders are listed when the defaults are searched; a change in any of them searches
// them again.
#include "app/engines/configuredengine.h"
#include "framework/base/sstring.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class EngineConfigStore;

class EngineSpecStore {
public:
    using EngineSpec = ChessEngine64::EngineSpec;

    // The chess variants that have a default engine.
    static constexpr int kVariantCount = 6;
    // The most configured engines "Engines.recent" is read with: a damaged count cannot make more.
    static constexpr int kMaxStoredSpecs = 1024;

    // An engine file with its companion file (a UCI engine's descriptor).
    struct EngineFiles {
        SString path;
        SString companion;
    };
    // An installed engine as the default search sees it.
    struct InstalledEngine {
        SString name;
        EngineFiles files;
        std::uint32_t variants = 0; // as EngineSpec::Variants
        bool engineFile = false;    // a single-entry engine file ("engine")
        bool descriptor = false;    // a UCI engine with its descriptor
    };
    // The edition's default engines: by name for each variant, and the engine file preferred
    // for standard chess.
    struct EditionDefaults {
        std::array<SString, kVariantCount> names;
        SString engineFile;
    };

    // The group of "Engines.recent" and its count key.
    static constexpr const char* kGroup = "Engines";
    static constexpr const char* kCountKey = "NEngines";

    // An empty store; it becomes the program's unless one exists.
    EngineSpecStore();
    // Stops being the program's store.
    ~EngineSpecStore();
    EngineSpecStore(const EngineSpecStore&) = delete;
    EngineSpecStore& operator=(const EngineSpecStore&) = delete;

    // Has the filler fill the store when the program's store is first asked for
    // (GetEngineSpecStore), so that a run that never uses engines reads no engine files.
    void FillOnFirstUse(std::function<void(EngineSpecStore&)> filler);
    // Runs the filler given to FillOnFirstUse unless it has run; once, whatever the thread.
    void Fill();
    // Whether the filler has run (always when none was given).
    bool IsFilled() const { return filled_.load(); }

    // Appends the configured engines of the group "Engines" (the count clamped to kMaxStoredSpecs).
    void Load(const EngineConfigStore& group);
    // Writes the count and every configured engine with its list index into the (emptied) group.
    void Save(EngineConfigStore& group) const;

    // The first configured engine named exactly so, or null.
    EngineSpec* FindByName(const SString& name) const;
    // The first named configured engine for the variant whose engine is not loaded now, or null.
    EngineSpec* FindFreeSpec(int variant) const;
    // The default engine of the variant; empty texts when none is installed.
    EngineFiles GetDefaultEngine(int variant);
    // The configured engine of the variant's default engine with the recommended hash size; a found
    // engine marks the variant as supported.
    void MakeDefaultSpec(EngineSpec& engineSpec, int variant);
    // A free remembered configured engine for the variant, else the default engine's.
    void GetSpec(EngineSpec& engineSpec, int variant);
    SString GetSpecName(int variant);
    // Puts a copy of the configured engine in front (replacing the one of the same name), without
    // its parameters and options; a UCI copy takes its variants from its descriptor.
    void Remember(const EngineSpec& engineSpec);
    // Remembers the configured engine of the wrapper's engine.
    void RememberWrapper(const ChessEngine64::EngineWrapper& wrapper);

    // Whether the engine folders hold what they held when the defaults were searched.
    bool IsSnapshotCurrent() const;
    // Lists the engine folders again and forgets the defaults found.
    void TakeSnapshot();

    // The engines the installed-engine list finds in the engine folders of the loaded-engine
    // manager ("*.engine" in the common engine folder, "*.eng" in the program's, "*.uci" in the
    // user's and the common UCI folders): those that load or whose description is whole, by
    // the names they report, without solvers, special kinds and pseudo-entries.
    std::vector<InstalledEngine> ListInstalledEngines() const;

    const std::vector<std::unique_ptr<EngineSpec>>& GetSpecs() const { return Specs; }
    EditionDefaults Defaults;

private:
    // The four engine folders with the pattern each is listed by.
    std::array<std::pair<SString, const char*>, 4> SnapshotFolders() const;
    // The sorted file names of the folder with the extension.
    static std::vector<std::string> ListFolder(const SString& folder, const char* extension);
    // Drops the stored configured engines whose engines are no longer installed.
    void DropUninstalled(const std::vector<InstalledEngine>& installed);
    static const InstalledEngine* ChooseDefault(const std::vector<InstalledEngine>& candidates,
                                                int variant, const EditionDefaults& defaults);

    std::vector<std::unique_ptr<EngineSpec>> Specs;
    std::array<EngineFiles, kVariantCount> DefaultEngines;
    std::array<bool, kVariantCount> DefaultKnown{};
    std::array<std::unique_ptr<std::vector<std::string>>, 4> FolderSnapshots;
    std::function<void(EngineSpecStore&)> filler_;
    std::once_flag fillOnce_;
    std::atomic<bool> filled_{true};
};

// The program's store, filled on this first call, or null before it exists.
EngineSpecStore* GetEngineSpecStore();
