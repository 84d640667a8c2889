/*
 * Describes one configured engine, stores it in numbered configuration keys and starts it. A
 * description is filled from a path, a running engine, a wrapper or the configuration. To load,
 * StartEngine picks the loader by file type, and PrepareStartedEngine waits for the engine, then
 * gives it its name, its parameters and the Chess960 switch. LoadEngine wraps this with the
 * loading notice and fills the wrapper. Options are held in two forms, an EngineSettings object or
 * three parallel parameter arrays. Lock guards the loading engine, the page and the shown flag.
 */
#include "app/engines/configuredengine.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/files/filedigest.h"
#include "app/engines/engine.h"
#include "app/engines/engine32.h"
#include "app/engines/engine64.h"
#include "app/engines/enginedescriptionfile.h"
#include "app/engines/engineoption.h"
#include "app/engines/engineunloading.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/engines/runneroptions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

namespace ChessEngine64 {

namespace {

// Message 770: "Loading engine".
constexpr std::int32_t kMsgLoadingEngine = 770;
// A read hash size is kept between this and the recommended size.
constexpr std::uint32_t kMinHashKB = 1024;
// The hash size of a configured engine built from an engine or the installed list before its own.
constexpr std::uint32_t kListHashKB = 8192;
// White, the colour of a group that has none.
constexpr EngineColor kWhite{0xFF00, 0xFF00, 0xFF00};

// The function static is built at first use, so a display can be installed at any point of
// start-up.
EngineSpec::LoadingDisplay& LoadingDisplayHook() {
    static EngineSpec::LoadingDisplay display;
    return display;
}

std::uint32_t SpecRecommendedHashMB() {
    return GetDefaultHashSizeMB(false);
}

SString SpecSuffix(int n) {
    return SString(std::to_string(n).c_str());
}

// Joins a key name and a suffix: "Title" with the suffix of entry 3 gives "Title3".
SString SpecKey(const char* name, const SString& suffix) {
    return SString(name) + suffix;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which plain
// char can hold for non-ASCII letters.
std::string SpecLower(const SString& text) {
    std::string lower = text.GetStr();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The file name without folder and extension.
SString FileBaseName(const SString& path) {
    return SString(std::filesystem::path(path.GetStr()).stem().string().c_str());
}

// The error_code overload answers false for a path that cannot be examined, where the other
// overload would throw. A folder also gives false.
bool SpecFileExists(const SString& path) {
    std::error_code error;
    return path.Len() > 0 && std::filesystem::is_regular_file(path.GetStr(), error);
}

EngineSpec::LoadingPageHooks& LoadingPageHook() {
    static EngineSpec::LoadingPageHooks hooks;
    return hooks;
}

// The text listener of an engine that waits to be ready with no receiver of its own: its texts
// go nowhere.
class IgnoringTextListener final : public EngineTextListener {
public:
    void EngineText(const SString&) override {}
    void EngineTextCleared() override {}
};

EngineTextListener& IgnoredEngineText() {
    static IgnoringTextListener ignoring;
    return ignoring;
}

} // namespace

void EngineSpec::SetLoadingDisplay(LoadingDisplay display) {
    LoadingDisplayHook() = std::move(display);
}

void EngineSpec::SetLoadingPageHooks(LoadingPageHooks hooks) {
    LoadingPageHook() = std::move(hooks);
}

EngineSpec::EngineSpec() {
    Init();
    HashKB = DefaultHashKB();
}

// The hash size is taken as given, without clamping, and the file name serves as both title and
// name.
EngineSpec::EngineSpec(const SString& path, const SString& ini, std::uint32_t hashKB) {
    Init();
    HashKB = hashKB;
    Title = FileBaseName(path);
    Name = Title;
    Path = path;
    Ini = ini;
}

EngineSpec::EngineSpec(std::uint32_t hashKB) {
    Init();
    HashKB = hashKB;
}

// Later steps override earlier ones: the engine's hash replaces the default, and a non-zero
// wrapper hash replaces that. The copied book switch is turned off again when the wrapper holds no
// book.
EngineSpec::EngineSpec(const EngineWrapper* wrapper) {
    Init();
    HashKB = DefaultHashKB();
    if (!wrapper)
        return;
    CopyFromEngine(wrapper->GetEngine());
    CopyWrapperSwitches(*wrapper);
    if (wrapper->hashSize != 0)
        HashKB = wrapper->hashSize;
    if (const OpeningsBook* book = wrapper->GetBook())
        TakeBookSettings(book->options);
    else
        WithBook = false;
}

EngineSpec::EngineSpec(Engine* engine) {
    // This value remains only when engine is null, since CopyFromEngine sets the engine's own
    // hash. Init leaves HashKB alone, so setting it first is no loss.
    HashKB = ClampHash(kListHashKB);
    Init();
    CopyFromEngine(engine);
}

EngineSpec::EngineSpec(const EngineSpec& other) : LinkHdl() {
    Assign(other);
}

EngineSpec& EngineSpec::operator=(const EngineSpec& other) {
    Assign(other);
    return *this;
}

// The page was opened with a reference to this object, so it is ended before the object goes.
EngineSpec::~EngineSpec() {
    if (GetLoadingPage())
        CloseLoadingInfo();
}

// Resets the switches, book numbers, parameters and loading pointers. HashKB and the texts such as
// Name and Path are not touched, so each constructor sets the hash itself.
void EngineSpec::Init() {
    Color = EngineColor{0, 0, 0};
    Options.reset();
    AllocateParameters(0);
    WithBook = true;
    WithEndgame = true;
    WithPermBrain = true;
    NormalPriority = false;
    BookSettings = kOptimalBook;
    Elo = 0;
    Factor = 1;
    BookType = 0;
    Variants = 0;
    Type64 = false;
    Server = SocketAddress();
    LoadingEngine = nullptr;
    LoadingPage = nullptr;
}

// Copies the configuration but not the state of a running load: the lock, loading engine, page and
// shown flag belong to each object alone. A new field of the description must be added here, or
// copies will lack it.
void EngineSpec::Assign(const EngineSpec& other) {
    if (&other == this)
        return;
    Path = other.Path;
    Ini = other.Ini;
    Title = other.Title;
    Name = other.Name;
    Author = other.Author;
    Book = other.Book;
    Color = other.Color;
    HashKB = other.HashKB;
    Elo = other.Elo;
    Factor = other.Factor;
    WithEndgame = other.WithEndgame;
    WithPermBrain = other.WithPermBrain;
    WithBook = other.WithBook;
    NormalPriority = other.NormalPriority;
    Type64 = other.Type64;
    BookSettings = other.BookSettings;
    BookType = other.BookType;
    Variants = other.Variants;
    Server = other.Server;
    // The copy gets its own EngineSettings object, so SetOptions or ClearParameters on one
    // description does not replace the other's.
    Options = other.Options ? std::make_unique<EngineSettings>(*other.Options) : nullptr;
    ParamCount = other.ParamCount;
    ParamValues = other.ParamValues;
    ParamLists = other.ParamLists;
    ParamNames = other.ParamNames;
}

// Each key name ends in the entry's number, so many engines can share one group. The key names
// must match those in ReadFromConfig, or stored values are no longer found.
void EngineSpec::WriteToConfig(EngineConfigStore& config, int n) const {
    const SString suffix = SpecSuffix(n);
    config.WriteString(SpecKey("Title", suffix), Title);
    config.WriteString(SpecKey("Name", suffix), Name);
    config.WriteString(SpecKey("Path", suffix), Path);
    config.WriteString(SpecKey("Ini", suffix), Ini);
    config.WriteUInt(SpecKey("Hash", suffix), HashKB);
    config.WriteUInt(SpecKey("Elo", suffix), Elo);
    config.WritePath(SpecKey("Book", suffix), Book);
    config.WriteInt(SpecKey("Factor", suffix), Factor);
    WriteBookSettings(config, suffix);
    config.WriteInt(SpecKey("BookType", suffix), BookType);
    config.WriteBool(SpecKey("WithBook", suffix), WithBook);
    config.WriteBool(SpecKey("WithEndgame", suffix), WithEndgame);
    config.WriteBool(SpecKey("WithPermBrain", suffix), WithPermBrain);
    config.WriteBool(SpecKey("NormalPriority", suffix), NormalPriority);
    config.WriteColor(SpecKey("Color", suffix), Color);
    config.WriteULong(SpecKey("Variants", suffix), Variants);
    config.WriteBool(SpecKey("Type64", suffix), Type64);
    WriteOptions(config, suffix);
    WriteParameters(config, suffix);
}

void EngineSpec::WriteBookSettings(EngineConfigStore& config, const SString& suffix) const {
    config.WriteInt(SpecKey("Stat", suffix), BookSettings.statistics);
    config.WriteInt(SpecKey("Weight", suffix), BookSettings.learnInfluence);
    config.WriteInt(SpecKey("Learn", suffix), BookSettings.learning);
    config.WriteInt(SpecKey("MinGames", suffix), BookSettings.minGames);
    config.WriteInt(SpecKey("MaxMove", suffix), BookSettings.maxMove);
}

// Option keys carry two numbers: option 0 of entry 2 has its type under "T_2_0". The type is
// written beside the option's own data because ReadOptions needs it to create the right object.
// Without Options the stored count is 0.
void EngineSpec::WriteOptions(EngineConfigStore& config, const SString& suffix) const {
    const unsigned count = Options ? static_cast<unsigned>(Options->options.size()) : 0;
    config.WriteUInt(SpecKey("NSet", suffix), count);
    for (unsigned i = 0; i < count; ++i) {
        const SString optionSuffix = suffix + SString("_") + SpecSuffix(static_cast<int>(i));
        const EngineOption& option = *Options->options[i];
        config.WriteInt(SpecKey("T_", optionSuffix), option.GetType());
        option.SaveToConfig(config, optionSuffix);
    }
}

// The three arrays are written side by side under one index, which relies on AllocateParameters
// having given them the same length as ParamCount.
void EngineSpec::WriteParameters(EngineConfigStore& config, const SString& suffix) const {
    config.WriteInt(SpecKey("NParams", suffix), ParamCount);
    for (int i = 0; i < ParamCount; ++i) {
        const SString parameterSuffix = suffix + SString("_") + SpecSuffix(i);
        config.WriteString(SpecKey("Param", parameterSuffix), ParamNames[i]);
        config.WriteString(SpecKey("List", parameterSuffix), ParamLists[i]);
        config.WriteInt(SpecKey("Val", parameterSuffix), ParamValues[i]);
    }
}

// The order matters: Ini must be read before IsUci can answer, and Name before ReadOptions, which
// names the settings object after it. For a UCI engine the description file is read after the
// stored texts, so what it supplies replaces them.
void EngineSpec::ReadFromConfig(const EngineConfigStore& config, int n) {
    const SString suffix = SpecSuffix(n);
    config.ReadString(SpecKey("Title", suffix), Title);
    config.ReadString(SpecKey("Name", suffix), Name);
    config.ReadString(SpecKey("Path", suffix), Path);
    config.ReadString(SpecKey("Ini", suffix), Ini);
    if (IsUci())
        ReadUciDescriptor();
    unsigned hash = HashKB;
    config.ReadUInt(SpecKey("Hash", suffix), hash);
    // With 256 MB recommended the range is 1024 to 262144 KB, so a stored 500000 becomes 262144
    // and a stored 0 becomes 1024. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    HashKB = std::clamp<std::uint32_t>(hash, kMinHashKB,
                                       std::max(kMinHashKB, SpecRecommendedHashMB() * 1024));
    unsigned elo = Elo;
    if (config.ReadUInt(SpecKey("Elo", suffix), elo))
        Elo = elo;
    config.ReadPath(SpecKey("Book", suffix), Book);
    config.ReadInt(SpecKey("Factor", suffix), Factor);
    ReadBookSettings(config, suffix);
    // Cleared first, so an entry without this key does not keep the type from an earlier read.
    BookType = 0;
    config.ReadInt(SpecKey("BookType", suffix), BookType);
    config.ReadBool(SpecKey("WithBook", suffix), WithBook);
    config.ReadBool(SpecKey("WithEndgame", suffix), WithEndgame);
    config.ReadBool(SpecKey("WithPermBrain", suffix), WithPermBrain);
    config.ReadBool(SpecKey("NormalPriority", suffix), NormalPriority);
    if (!config.ReadColor(SpecKey("Color", suffix), Color))
        Color = kWhite;
    config.ReadULong(SpecKey("Variants", suffix), Variants);
    config.ReadBool(SpecKey("Type64", suffix), Type64);
    // The file extensions decide, whatever was stored under Type64.
    UpdateType64();
    ReadOptions(config, suffix);
    ReadParameters(config, suffix);
    // For a UCI engine the variants come from the Chess960 switch of its description file and
    // replace the stored word.
    if (IsUci())
        RefreshVariants();
}

void EngineSpec::ReadBookSettings(const EngineConfigStore& config, const SString& suffix) {
    config.ReadInt(SpecKey("Stat", suffix), BookSettings.statistics);
    config.ReadInt(SpecKey("Weight", suffix), BookSettings.learnInfluence);
    config.ReadInt(SpecKey("Learn", suffix), BookSettings.learning);
    config.ReadInt(SpecKey("MinGames", suffix), BookSettings.minGames);
    config.ReadInt(SpecKey("MaxMove", suffix), BookSettings.maxMove);
}

// Drops the present options first, so an entry with a count of 0 ends with no settings object at
// all.
void EngineSpec::ReadOptions(const EngineConfigStore& config, const SString& suffix) {
    Options.reset();
    unsigned count = 0;
    config.ReadUInt(SpecKey("NSet", suffix), count);
    if (count == 0)
        return;
    Options = std::make_unique<EngineSettings>(Name);
    // Every option needs its own keys: a count beyond the keys present ends at the first
    // option whose type is missing, so a damaged count cannot make the loop run long.
    for (unsigned i = 0; i < count; ++i) {
        const SString optionSuffix = suffix + SString("_") + SpecSuffix(static_cast<int>(i));
        int type = 0;
        if (!config.ReadInt(SpecKey("T_", optionSuffix), type))
            break;
        std::unique_ptr<EngineOption> option = EngineOption::Create(type);
        // An option whose type cannot be created is skipped while the later ones are still read,
        // so the list may end up shorter than the stored count.
        if (!option)
            continue;
        option->LoadName(config, optionSuffix);
        option->LoadFromConfig(config, optionSuffix);
        Options->AddOption(std::move(option));
    }
}

// Works in two passes: the first counts the names that are present, the second fills arrays of
// exactly that size. A stored count of 5 with names for 0 to 2 gives three parameters; a negative
// count gives none.
void EngineSpec::ReadParameters(const EngineConfigStore& config, const SString& suffix) {
    int count = 0;
    config.ReadInt(SpecKey("NParams", suffix), count);
    // Parameters without their keys are not made: the count is cut where the names end.
    int present = 0;
    SString name;
    while (present < std::max(count, 0) &&
           config.ReadString(SpecKey("Param", suffix + SString("_") + SpecSuffix(present)), name))
        ++present;
    AllocateParameters(present);
    for (int i = 0; i < present; ++i) {
        const SString parameterSuffix = suffix + SString("_") + SpecSuffix(i);
        config.ReadString(SpecKey("Param", parameterSuffix), ParamNames[i]);
        config.ReadString(SpecKey("List", parameterSuffix), ParamLists[i]);
        config.ReadInt(SpecKey("Val", parameterSuffix), ParamValues[i]);
    }
}

bool EngineSpec::IsEngineFile() const {
    return Path.Len() > 0 && EngineFileExtension(Path) == kEngineFileExtension;
}

bool EngineSpec::IsUci() const {
    return Ini.Len() > 0 && EngineFileExtension(Ini) == kUciExtension;
}

bool EngineSpec::IsHuman() const {
    return Path == SString(kHumanPath);
}

// Derives the flag from Path and Ini, so it must run again after either of them changes.
bool EngineSpec::UpdateType64() {
    Type64 = IsEngineFile() || IsUci();
    return Type64;
}

// Compares only what counts here as a reason to load anew. Changes to the options, the endgame
// switch, the priority or the book numbers do not make two descriptions differ.
bool EngineSpec::DiffersForLoading(const EngineSpec& other) const {
    return Path != other.Path || Ini != other.Ini || HashKB != other.HashKB ||
           WithBook != other.WithBook || WithPermBrain != other.WithPermBrain;
}

// Variants is a bit word in which bit n stands for variant n, and 0 means variant 0 alone. With
// the word 5 (binary 101), variants 0 and 2 are supported and 1 is not. The range check comes
// before the shift, because shifting by 32 or more is undefined.
bool EngineSpec::SupportsVariant(int variant) const {
    if (Variants == 0)
        return variant == 0;
    return variant >= 0 && variant < 32 && (Variants & (1u << variant)) != 0;
}

void EngineSpec::AddVariant(int variant) {
    if (variant > 0 && variant < 32)
        Variants |= 1u << variant;
}

// Without the feature bit the word becomes 0, which SupportsVariant reads as variant 0 alone. The
// mask 0x1F keeps variants 0 to 4.
void EngineSpec::SetVariantsFromFlags(std::uint32_t features, std::uint32_t low,
                                      std::uint32_t variants) {
    (void)low;
    Variants = 0;
    if ((features & kVariantFeature) != 0)
        Variants = variants & 0x1F;
}

void EngineSpec::RefreshVariants() {
    if (IsUci() && ReadChess960Switch(Ini))
        SetVariantsFromFlags(kVariantFeature, 0, kUciChess960Variants);
    else
        Variants = 0;
}

bool EngineSpec::ReadUciDescriptor() {
    return ReadEngineDescriptionFile(Ini, Name, Author, Path);
}

// Engine files and UCI engines keep their options in Options, other engines in the parameter
// arrays, so the engine's kind decides which store is asked.
bool EngineSpec::HasParameters() const {
    if (IsEngineFile() || IsUci())
        return Options && !Options->options.empty();
    return ParamCount >= 1;
}

// Sizes the three arrays and ParamCount together, which the index loops elsewhere rely on. Earlier
// contents are discarded, and a negative count is treated as 0.
void EngineSpec::AllocateParameters(int count) {
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    ParamCount = static_cast<std::int32_t>(size);
    ParamValues.assign(size, 0);
    ParamLists.assign(size, SString());
    ParamNames.assign(size, SString());
}

void EngineSpec::ClearParameters() {
    AllocateParameters(0);
    Options.reset();
}

// Each table entry gets a slot at its own index, even when its type carries no value. For a
// choice, both the index and the chosen text are kept: choices "Solid" and "Active" with value 1
// store 1 and "Active". An index outside the choices leaves the text empty.
void EngineSpec::TakeParameterTable(const RunnerOptions& table) {
    ClearParameters();
    AllocateParameters(static_cast<int>(table.entries.size()));
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const RunnerOption& entry = table.entries[i];
        ParamNames[i] = SString(entry.name.c_str());
        const bool valued = entry.type == RunnerOptions::kTypeSwitch ||
                            entry.type == RunnerOptions::kTypeNumber ||
                            entry.type == RunnerOptions::kTypeChoice;
        ParamValues[i] = valued ? entry.value : 0;
        if (entry.type == RunnerOptions::kTypeChoice && entry.value >= 0 &&
            static_cast<std::size_t>(entry.value) < entry.choices.size())
            ParamLists[i] = SString(entry.choices[static_cast<std::size_t>(entry.value)].c_str());
        else if (entry.type == RunnerOptions::kTypeText)
            ParamLists[i] = SString(entry.text.c_str());
    }
}

namespace {

// A choice list takes the choice of the stored text (any letter case; none found leaves it),
// or without text the stored index when it names a choice.
void ApplyStoredChoice(RunnerOption& entry, const SString& text, std::int32_t index) {
    if (text.Len() == 0) {
        if (index >= 0 && static_cast<std::size_t>(index) < entry.choices.size())
            entry.value = index;
        return;
    }
    // Text takes precedence over the index: "active" selects 1 among "Solid" and "Active". This
    // way a stored choice survives a reordered list, and the index is not tried when the text is
    // unknown.
    const std::string wanted = SpecLower(text);
    for (std::size_t c = 0; c < entry.choices.size(); ++c)
        if (SpecLower(SString(entry.choices[c].c_str())) == wanted) {
            entry.value = static_cast<std::int32_t>(c);
            return;
        }
}

} // namespace

// Matches parameters to table entries by name without regard to case, not by position, so a table
// with added or reordered entries still gets the right values. Entries with no stored parameter
// keep their present value.
void EngineSpec::ApplyStoredParameters(RunnerOptions& table) const {
    for (std::size_t i = 0;
         i < static_cast<std::size_t>(std::max(ParamCount, 0)) && i < ParamNames.size(); ++i) {
        const std::string name = SpecLower(ParamNames[i]);
        // A switch counts as on when its stored text is "true", whatever its number says;
        // otherwise the number decides.
        const bool on = i < ParamLists.size() && SpecLower(ParamLists[i]) == "true";
        for (RunnerOption& entry : table.entries) {
            std::string entryName = entry.name;
            std::transform(entryName.begin(), entryName.end(), entryName.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (entryName != name)
                continue;
            // A text entry is cut to textSize - 1 characters, leaving room for a closing zero:
            // with size 8, "abcdefghij" becomes "abcdefg". Size 0 gives an empty text.
            const SString text = i < ParamLists.size() ? ParamLists[i] : SString();
            if (entry.type == RunnerOptions::kTypeSwitch)
                entry.value = on ? 1 : ParamValues[i];
            else if (entry.type == RunnerOptions::kTypeNumber)
                entry.value = ParamValues[i];
            else if (entry.type == RunnerOptions::kTypeChoice)
                ApplyStoredChoice(entry, text, ParamValues[i]);
            else if (entry.type == RunnerOptions::kTypeText)
                entry.text = std::string(text.GetStr())
                                 .substr(0, entry.textSize > 0 ? entry.textSize - 1 : 0);
        }
    }
}

void EngineSpec::SetOptions(const EngineSettings& settings) {
    Options = std::make_unique<EngineSettings>(settings);
}

SString EngineSpec::GetThreadOptionName() const {
    if (!Options)
        return SString();
    const EngineOption* option = Options->FindThreadOption();
    return option ? option->name : SString();
}

// Does nothing when there are no options or none of them is a thread option.
void EngineSpec::SetThreadOption(int n) {
    if (!Options)
        return;
    if (EngineOption* option = Options->FindThreadOption())
        option->SetInt(n);
}

void EngineSpec::CopyFromEngine(Engine* engine) {
    if (!engine)
        return;
    // Rounds down to whole megabytes: 5000 KB becomes 4096. A negative size counts as 0.
    HashKB = static_cast<std::uint32_t>(std::max(engine->hashKB, 0)) / 1024 * 1024;
    Title = engine->GetName();
    Name = Title;
    Author = engine->GetAuthor();
    Path = engine->path;
    Ini = engine->iniPath;
    if (Engine64* engine64 = engine->AsEngine64()) {
        // The library's variant word: 1 standard chess, 2 Chess960, 4 giveaway.
        const std::int64_t word = engine64->Description().words[3];
        // The library's bits are in another order than those of Variants, so they are moved one by
        // one. A word of 3 (standard and Chess960) becomes 5, and a word of 5 (standard and
        // giveaway) becomes 3.
        const std::uint32_t flags =
            ((word & 1) ? 1u : 0u) | ((word & 2) ? 4u : 0u) | ((word & 4) ? 2u : 0u);
        SetVariantsFromFlags(kVariantFeature, 0, flags);
        if (!engine64->Description().options.options.empty())
            SetOptions(engine64->Description().options);
        Type64 = true;
    }
    // TakeParameterTable also clears Options, so an Engine32 with a table leaves just the array
    // form filled.
    if (Engine32* engine32 = engine->AsEngine32(); engine32 && engine32->Options())
        TakeParameterTable(*engine32->Options());
}

void EngineSpec::CopyWrapperSwitches(const EngineWrapper& wrapper) {
    WithBook = wrapper.bookSwitch;
    WithPermBrain = wrapper.permanentBrain;
    WithEndgame = wrapper.tablebases;
}

void EngineSpec::ApplySwitchesToWrapper(EngineWrapper& wrapper) const {
    wrapper.bookSwitch = WithBook;
    wrapper.permanentBrain = WithPermBrain;
    wrapper.tablebases = WithEndgame;
}

void EngineSpec::ApplyBookSettings(EngineBookOptions& options) const {
    options.play = BookSettings;
    options.bookType = BookType;
}

// The counterpart of ApplyBookSettings: the play numbers and the book type travel together, while
// the book's path is not part of either call.
void EngineSpec::TakeBookSettings(const EngineBookOptions& options) {
    BookSettings = options.play;
    BookType = options.bookType;
}

bool EngineSpec::HasBookFile() const {
    return SpecFileExists(Book);
}

bool EngineSpec::UsesExistingBook() const {
    return WithBook && HasBookFile();
}

// A UCI engine is recognised by its description file, because several descriptions can name the
// same program. Other engines are compared by path. Two empty Ini texts do not count as a match.
bool EngineSpec::IsSameEngine(Engine* engine) const {
    if (!engine)
        return false;
    if (!engine->IsUci())
        return Path == engine->path;
    return Ini.Len() > 0 && engine->iniPath.Len() > 0 && Ini == engine->iniPath &&
           engine->AsEngine64() != nullptr;
}

SString EngineSpec::GetFileDigest() const {
    std::uint8_t digest[16];
    // This pattern stays for UCI engines, human players, an empty path or an absent manager, and
    // the answer is then 32 letters f.
    std::fill(std::begin(digest), std::end(digest), 0xFF);
    LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!IsUci() && !IsHuman() && Path.Len() > 0 && manager) {
        FileDigest file(manager->ResolveEngineFile(Path, Ini));
        file.Final(digest);
    }
    // Two hex digits for each of 16 bytes and a closing zero make 33. Each snprintf writes its own
    // zero, which the next pair overwrites.
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
    return SString(text);
}

void EngineSpec::TakeEloFromList(const EngineRatingFile& list) {
    bool found = false;
    Elo = list.FindRating(Name, SString(), found);
}

SString EngineSpec::GetFileVersion() const {
    return SString();
}

// Called through the Link that StartEngine passes to the UCI loaders, with the engine as an
// untyped pointer. It gives AbortLoading the engine to mark while the start is still under way.
long EngineSpec::OnEngineStarting(void* engine) {
    CritSecGuard guard(Lock);
    LoadingEngine = static_cast<Engine*>(engine);
    return 0;
}

// Returns the index in the loaded engine manager, or -1 without a manager. The engine file test
// comes first, so it wins even if Ini names a UCI description. The instance choice affects UCI
// engines alone.
int EngineSpec::StartEngine(std::int32_t& status, Instance instance) {
    LoadedEngineManager* manager = GetLoadedEngineManager();
    if (!manager) {
        status = kLoadNoObject;
        return -1;
    }
    if (IsEngineFile())
        return manager->LoadEngine64(Path, status, HashKB);
    if (IsUci()) {
        const Link starting(this, static_cast<Link::Function>(&EngineSpec::OnEngineStarting));
        return instance == Instance::Own
                   ? manager->LoadOwnUciEngine(Path, Ini, status, HashKB, starting)
                   : manager->LoadUciEngine(Path, Ini, status, HashKB, starting);
    }
    return manager->LoadEngine32(nullptr, Path, Ini, status, static_cast<std::int32_t>(HashKB));
}

// Turns an index from StartEngine into an engine that is ready for use, or null. It changes
// nothing on an engine that is not in the loaded state.
Engine* EngineSpec::PrepareStartedEngine(int index) {
    LoadedEngineManager* manager = GetLoadedEngineManager();
    Engine* engine = index >= 0 && manager ? manager->GetEngine(index) : nullptr;
    if (!engine || engine->state != kEngineLoaded)
        return nullptr;
    // The engine's messages while it gets ready go to its current receiver, else nowhere.
    EngineTextListener* const previous = engine->onMessage;
    if (!previous)
        engine->onMessage = &IgnoredEngineText();
    WaitUntilEngineReady(engine);
    engine->onMessage = previous;
    // Asked again because the state can change during the wait: AbortLoading, for example, marks
    // the engine as failed.
    if (!engine->IsLoaded())
        return nullptr;
    MergeEngineName(engine);
    ApplyParameters(engine);
    if (IsUci() && SupportsVariant(kVariantChess960))
        engine->EnableChess960();
    return engine;
}

// On failure the wrapper keeps its engine and book, though its hash size may already have been
// filled in. Nothing returns between the start and the end, so the hourglass and the loading
// notice are taken down on failure too.
bool EngineSpec::LoadEngine(EngineWrapper& wrapper, Instance instance) {
    ShowLoadingInfo();
    // A hash the wrapper asks for (a kibitzer's setting) is the one the engine starts with.
    if (wrapper.hashSize == 0)
        wrapper.hashSize = HashKB;
    else
        HashKB = wrapper.hashSize;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->ShowHourGlass(true);
    std::int32_t status = kLoadOk;
    const int index = StartEngine(status, instance);
    Engine* engine = PrepareStartedEngine(index);
    if (engine) {
        wrapper.SetEngine(engine);
        // Opening the book file comes with the book manager's files; until then the wrapper
        // plays without a book.
        wrapper.SetBook(nullptr);
        ApplySwitchesToWrapper(wrapper);
    }
    if (feedback)
        feedback->ShowHourGlass(false);
    CloseLoadingInfo();
    return engine != nullptr;
}

// Loads without a wrapper, and so without a loading notice or an hourglass. The status is dropped;
// null is the sign of failure.
Engine* EngineSpec::LoadEngineInstance() {
    std::int32_t status = kLoadOk;
    return PrepareStartedEngine(StartEngine(status));
}

void EngineSpec::ApplyParameters(Engine* engine) const {
    if (!engine)
        return;
    Engine64* engine64 = engine->AsEngine64();
    if (Options && engine64) {
        engine64->SetOptions(*Options);
        return;
    }
    Engine32* engine32 = engine->AsEngine32();
    if (ParamCount > 0 && engine32 && engine32->Options()) {
        // Starts from a copy of the engine's present table, so entries that were not stored are
        // handed back with their current values.
        RunnerOptions table = *engine32->Options();
        ApplyStoredParameters(table);
        engine32->SetOptions(table);
    }
}

// Combines the configured name with the one the engine reports, for UCI engines with a configured
// name. "Foo 12 Pro" and a reported "Foo 12 Max" part at position 7 and give "Foo 12 Max Pro".
void EngineSpec::MergeEngineName(Engine* engine) const {
    if (!engine || !IsUci() || Name.Len() == 0)
        return;
    const SString own = engine->GetName();
    const std::string ownName = SpecLower(Name);
    const std::string engineName = SpecLower(own);
    // A reported name already contained in the configured one adds nothing: "Foo 12" leaves "Foo
    // 12 Pro" as it is.
    if (own.Len() == 0 || ownName.find(engineName) != std::string::npos) {
        engine->SetName(Name);
        return;
    }
    // The four-iterator form stops at the end of the shorter name. Lowering the case keeps the
    // length, so the position also fits the original texts.
    const auto differ =
        std::mismatch(ownName.begin(), ownName.end(), engineName.begin(), engineName.end());
    const auto at = static_cast<unsigned>(differ.first - ownName.begin());
    // The engine's own differing rest goes in where the names part, set off by a space.
    SString merged = Name;
    merged.Insert(own.Copy(at) + SString(" "), at);
    engine->SetName(merged);
}

// A hash of 262144 KB is shown as 256 MB; part megabytes are dropped.
SString EngineSpec::GetLoadingText() const {
    std::string size = std::to_string(HashKB / 1024);
    return GetMessageText(kMsgLoadingEngine) + SString(" ") + Name + SString(", ") +
           SString(size.c_str()) + SString(" MB");
}

// Prefers a page for UCI engines and falls back to the display when no page comes up. Both page
// hooks must be set, since a page without endPage could not be closed. The hooks run while Lock is
// held, so they must not wait for another thread that needs it.
void EngineSpec::ShowLoadingInfo() {
    CritSecGuard guard(Lock);
    const LoadingPageHooks& hooks = LoadingPageHook();
    if (IsUci() && !LoadingPage && hooks.showModeless && hooks.endPage) {
        LoadingPage = hooks.showModeless(*this);
        if (LoadingPage)
            return;
    }
    if (LoadingShown)
        return;
    // Set even without a display hook; it keeps a second call from announcing the load twice.
    LoadingShown = true;
    if (LoadingDisplayHook())
        LoadingDisplayHook()(*this, true);
}

// Ends whichever notice is up, the page first. A repeated call finds neither and does nothing.
void EngineSpec::CloseLoadingInfo() {
    CritSecGuard guard(Lock);
    if (LoadingPage) {
        // Forgotten first: the page's window, ended by the program, cancels no start.
        EngLoadVariables* page = LoadingPage;
        LoadingPage = nullptr;
        LoadingPageHook().endPage(page);
        return;
    }
    if (!LoadingShown)
        return;
    LoadingShown = false;
    if (LoadingDisplayHook())
        LoadingDisplayHook()(*this, false);
}

// Marks the starting engine as failed rather than ending it; PrepareStartedEngine then sees that
// it is not loaded and returns null. Without a recorded engine the call has no effect.
void EngineSpec::AbortLoading() {
    CritSecGuard guard(Lock);
    if (!LoadingEngine)
        return;
    LoadingEngine->errorCode = 0;
    LoadingEngine->state = kEngineLoadFailed;
}

EngLoadVariables* EngineSpec::GetLoadingPage() const {
    CritSecGuard guard(Lock);
    return LoadingPage;
}

void EngineSpec::ForgetLoadingPage(const EngLoadVariables* page) {
    CritSecGuard guard(Lock);
    // The comparison keeps a late call about an earlier page from dropping a newer one.
    if (LoadingPage == page)
        LoadingPage = nullptr;
}

// The upper bound is 200 KB for each recommended megabyte: 1000 MB allows 200000 KB. With 4 MB the
// product is 800, so the bound is raised to 1024 and stays at or above the minimum.
std::uint32_t EngineSpec::ClampHash(std::uint32_t hashKB) {
    const std::uint32_t most = std::max(kMinHashKB, 200 * SpecRecommendedHashMB());
    return std::clamp(hashKB, kMinHashKB, most);
}

// Takes the most that ClampHash allows, cut to the fixed default limit on machines with much
// memory.
std::uint32_t EngineSpec::DefaultHashKB() {
    return std::min(ClampHash(200 * SpecRecommendedHashMB()), kDefaultHashLimitKB);
}

} // namespace ChessEngine64
