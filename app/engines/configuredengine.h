#pragma once
// EngineSpec: one configured engine. Which file runs (an engine library of the outside runner,
// a single-entry engine file "engine", or a UCI engine described by its ".uci" descriptor),
// under which name and title, with how much hash memory (in KB), with or without book,
// tablebases and thinking on the opponent's time, for which variants and with which parameter
// and option values. A configured engine writes itself to and reads itself from a settings group
// under keys with its index as suffix ("Hash3"; per parameter and option "Param3_0", "T_0_1"), is
// built from a running engine or a wrapper, and loads its engine into a wrapper through the
// program's loaded-engine manager. Everything but the loading fields belongs to the main thread.
#include "app/core/threads/critseclock.h"
#include "app/engines/booksettings.h"
#include "app/engines/engineconfigstore.h"
#include "app/engines/engineratingfile.h"
#include "app/engines/socketaddress.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RunnerOptions;

class Engine;
class EngLoadVariables;

namespace ChessEngine64 {

class EngineSettings;
class EngineWrapper;

class EngineSpec : public LinkHdl {
public:
    // The extension of engine files and of UCI descriptors, in lower case.
    static constexpr const char* kEngineFileExtension = "engine";
    static constexpr const char* kUciExtension = "uci";
    // The path that stands for no engine.
    static constexpr const char* kHumanPath = "human";
    // The variants a descriptor with "UCI_Chess960" on supports: standard chess and Chess960.
    static constexpr std::uint32_t kUciChess960Variants = 5;
    // The feature bit that says an engine library declares its variants.
    static constexpr std::uint32_t kVariantFeature = 0x100000;
    // The book play numbers a new configured engine starts with (the Optimal preset).
    static constexpr BookPlaySettings kOptimalBook{300, 100, 500, 3, 35};

    // Shows or closes what is being loaded (show true: message 770, the name and the hash
    // size; false: closed again). The program installs the display of its windows; without
    // one nothing is shown.
    using LoadingDisplay = std::function<void(const EngineSpec& engineSpec, bool show)>;
    static void SetLoadingDisplay(LoadingDisplay display);
    // The loading page of a UCI start, which the user may cancel: showModeless makes the page
    // for the configured engine and shows it over the active frame (null when it cannot be
    // shown); endPage ends the page's window with the cancel result, which deletes the page.
    // The engine dialogs install them; without them a UCI start shows the display above.
    struct LoadingPageHooks {
        std::function<EngLoadVariables*(EngineSpec& engineSpec)> showModeless;
        std::function<void(EngLoadVariables* page)> endPage;
    };
    static void SetLoadingPageHooks(LoadingPageHooks hooks);

    // The default hash size (DefaultHashKB).
    EngineSpec();
    // The engine file with its companion file and hash size in KB; title and name are the
    // file's base name.
    EngineSpec(const SString& path, const SString& ini, std::uint32_t hashKB);
    // No engine, with the hash size in KB.
    explicit EngineSpec(std::uint32_t hashKB);
    // The wrapper's engine (when it has one), its switches, hash size and book settings;
    // without a book the configured engine uses none. Null gives a plain entry.
    explicit EngineSpec(const EngineWrapper* wrapper);
    // The running engine with 8192 KB clamped before its own hash size is taken.
    explicit EngineSpec(Engine* engine);
    EngineSpec(const EngineSpec& other);
    EngineSpec& operator=(const EngineSpec& other);
    // Ends a loading page that is still shown.
    ~EngineSpec();

    // Copies every stored field, a copy of the options and the parameters; not the loading
    // state. Nothing for itself.
    void Assign(const EngineSpec& other);

    // Writes the configured engine's keys with the suffix n (and n_i per parameter and option).
    void WriteToConfig(EngineConfigStore& config, int n) const;
    // Reads them back; a missing key leaves its field as it was, but for the colour (white),
    // the book type, the options and the parameters (none). The hash size is clamped to
    // between 1024 KB and the recommended size; a UCI configured engine takes name, author and
    // executable from its descriptor and its variants from the descriptor's Chess960 switch.
    void ReadFromConfig(const EngineConfigStore& config, int n);

    // The path has the extension "engine" (any letter case).
    bool IsEngineFile() const;
    // The companion file has the extension "uci" (any letter case).
    bool IsUci() const;
    // The path "human": no engine.
    bool IsHuman() const;
    // Type64 := engine file or UCI engine; answers it.
    bool UpdateType64();
    // Path, companion file, hash size, book or thinking switch differ.
    bool DiffersForLoading(const EngineSpec& other) const;

    // Variants 0 supports standard chess (0) alone; otherwise bit v says variant v.
    bool SupportsVariant(int variant) const;
    // Sets bit v; variant 0 leaves Variants as it is.
    void AddVariant(int variant);
    // Variants from an engine library's words: the variant word's low five bits when the
    // feature word has kVariantFeature, else 0.
    void SetVariantsFromFlags(std::uint32_t features, std::uint32_t low, std::uint32_t variants);
    // A UCI configured engine whose descriptor switches "UCI_Chess960" on plays standard chess and
    // Chess960; every other configured engine is back to Variants 0.
    void RefreshVariants();
    // Name, author and executable from the UCI descriptor; false when the file or a key is
    // missing.
    bool ReadUciDescriptor();

    // Engine files and UCI engines: at least one option; other engines: a stored parameter.
    bool HasParameters() const;
    // The three parameter arrays re-made with count empty elements.
    void AllocateParameters(int count);
    // No parameters and no options.
    void ClearParameters();
    // The stored parameters become those of a runner engine's options table: one per entry,
    // its name and, for switches and numbers, its value; a choice list's index with its
    // chosen text, a text as the stored text.
    void TakeParameterTable(const RunnerOptions& table);
    // Sets the table's entries from the stored parameters of the same name (any letter case):
    // switches and numbers take the stored value; a switch whose stored text is "true" is on; a
    // choice list takes the choice of the stored text, or without text the stored index; a
    // text takes the stored text cut to its buffer.
    void ApplyStoredParameters(RunnerOptions& table) const;
    // Options := a copy of the settings.
    void SetOptions(const EngineSettings& settings);
    // The name of the first whole-number option that sets the thread count; empty when none.
    SString GetThreadOptionName() const;
    // Gives that option the value n; nothing without one.
    void SetThreadOption(int n);

    // Takes name, author, files, hash size (cut to whole MB), variants and options from the
    // running engine; nothing for null.
    void CopyFromEngine(Engine* engine);
    // The book, thinking and tablebase switches from or into the wrapper.
    void CopyWrapperSwitches(const EngineWrapper& wrapper);
    void ApplySwitchesToWrapper(EngineWrapper& wrapper) const;
    // The book play numbers and the book type into or from a book's options.
    void ApplyBookSettings(EngineBookOptions& options) const;
    void TakeBookSettings(const EngineBookOptions& options);
    // The book file exists.
    bool HasBookFile() const;
    // The configured engine plays with a book whose file exists.
    bool UsesExistingBook() const;
    // Elo := the list's rating of a player whose last name is Name and whose first name is
    // empty; 0 when the list has none.
    void TakeEloFromList(const EngineRatingFile& list);
    // Whether the running engine is this configured engine's: the same path, or for a UCI engine
    // the same descriptor.
    bool IsSameEngine(Engine* engine) const;
    // The engine library's file digest as 32 lower-case hex digits; 32 'f' for UCI engines,
    // engine-less configured engines and "human".
    SString GetFileDigest() const;
    // An engine library's version resource as four numbers; Linux libraries carry none, so
    // the text is empty.
    SString GetFileVersion() const;

    // Whether a load may give an engine that is loaded already (shared by its users), or
    // starts a UCI engine of its own for a wrapper that searches beside the others.
    enum class Instance { Shared, Own };
    // Loads (or finds) the engine with the program's loaded-engine manager: its index, or -1
    // with the status of the failed load (the manager's codes; 7 without a manager).
    int StartEngine(std::int32_t& status, Instance instance = Instance::Shared);
    // Gives the wrapper the engine with this configured engine's options, Chess960 switch and
    // switches. True when the wrapper received the engine; otherwise the wrapper keeps its engine.
    // The loading display is closed in both cases.
    bool LoadEngine(EngineWrapper& wrapper, Instance instance = Instance::Shared);
    // The engine started and set up as LoadEngine does, without a wrapper; null on failure.
    Engine* LoadEngineInstance();
    // The option values into the engine (engine files and UCI engines).
    void ApplyParameters(Engine* engine) const;
    // Gives a UCI engine the configured engine's name when the engine's own is empty or part of it,
    // otherwise the configured engine's name with the engine's differing rest inserted.
    void MergeEngineName(Engine* engine) const;

    // The loading display on and off: a UCI start shows the loading page when none is shown
    // yet, everything else the loading display; closing ends the page (its window goes with the
    // cancel result) or closes the display.
    void ShowLoadingInfo();
    void CloseLoadingInfo();
    // The cancel of a slow UCI start: the engine being started fails, so that its wait ends.
    void AbortLoading();
    // The loading page shown for this configured engine, or null.
    EngLoadVariables* GetLoadingPage() const;
    // The page goes: the configured engine forgets it. Nothing for another page.
    void ForgetLoadingPage(const EngLoadVariables* page);
    // The text of the loading display: message 770, the name and the hash size in MB.
    SString GetLoadingText() const;

    // Between 1024 KB and 200 KB for each recommended MB.
    static std::uint32_t ClampHash(std::uint32_t hashKB);
    // The hash size of an engine nobody configured: 200 KB for each recommended MB, at most
    // kDefaultHashLimitKB.
    static std::uint32_t DefaultHashKB();
    // A UCI engine clears its whole table before it answers "isready": several gigabytes,
    // what large memories recommend, keep it from answering within the load's wait.
    static constexpr std::uint32_t kDefaultHashLimitKB = 256 * 1024;

    SString Path;
    SString Ini;
    SString Title;
    SString Name;
    SString Author;
    SString Book;
    EngineColor Color{};
    std::uint32_t HashKB = 0;
    std::uint32_t Elo = 0;
    std::int32_t ParamCount = 0;
    std::int32_t Factor = 1;
    std::vector<std::int32_t> ParamValues;
    std::vector<SString> ParamLists;
    std::vector<SString> ParamNames;
    BookPlaySettings BookSettings = kOptimalBook;
    std::int32_t BookType = 0;
    std::unique_ptr<EngineSettings> Options;
    std::uint32_t Variants = 0;
    bool WithEndgame = true;
    bool WithPermBrain = true;
    bool WithBook = true;
    bool NormalPriority = false;
    bool Type64 = false;
    // A network address; not stored.
    SocketAddress Server;

private:
    void Init();
    // The engine under construction, set while a UCI engine starts.
    long OnEngineStarting(void* engine);
    void WriteBookSettings(EngineConfigStore& config, const SString& suffix) const;
    void ReadBookSettings(const EngineConfigStore& config, const SString& suffix);
    void WriteOptions(EngineConfigStore& config, const SString& suffix) const;
    void ReadOptions(const EngineConfigStore& config, const SString& suffix);
    void WriteParameters(EngineConfigStore& config, const SString& suffix) const;
    void ReadParameters(const EngineConfigStore& config, const SString& suffix);
    // Waits for the freshly started engine and sets it up; null when it did not load.
    Engine* PrepareStartedEngine(int index);

    mutable CritSecLock Lock;
    Engine* LoadingEngine = nullptr;         // not owned
    EngLoadVariables* LoadingPage = nullptr; // not owned: its window owns it
    bool LoadingShown = false;
};

} // namespace ChessEngine64
