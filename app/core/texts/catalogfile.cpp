#include "app/core/texts/catalogfile.h"

#include "app/core/data/rzstream.h"
#include "app/core/texts/incfileparser.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/system/backgroundwork.h"
#include "platform/system/filesystem.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <strings.h>

namespace {

// The key of the phrase files: byte i of a file is combined with character i mod 35.
constexpr char kPhraseKey[] = "Ardenix.Phrase-Key/1997:mx7Qz!vW30k";
static_assert(sizeof kPhraseKey - 1 == 35, "the phrase key has 35 characters");

// Token codes of the symbol files.
constexpr std::int32_t kEnum = 20;
constexpr std::int32_t kOpenBrace = 21;
constexpr std::int32_t kCloseBrace = 22;
constexpr std::int32_t kComma = 23;
constexpr std::int32_t kSemicolon = 24;
constexpr std::int32_t kEquals = 26;

// The first message number of the countries catalog.
constexpr std::int32_t kCountriesBase = 30000;

std::mutex errorHandlerLock;
CatalogErrorHandler errorHandler;

// While a prefetching thread reads a catalog, its error texts are kept here (in order) and
// reported when the catalog is taken, so that they reach the handler set by then.
thread_local std::vector<SString>* prefetchErrors = nullptr;

// The countries catalogs of all languages, loaded on demand by CountriesMessageOfAnyLanguageText.
std::mutex languageCountriesLock;
std::array<std::unique_ptr<TextCatalog>, LanguageCountTotal> languageCountries;

// The UTF-8 byte-order mark.
bool StartsWithUtf8Mark(const SString& text) {
    return text.Len() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
           static_cast<unsigned char>(text[1]) == 0xBB &&
           static_cast<unsigned char>(text[2]) == 0xBF;
}

SString TextOf(std::string_view text) {
    return SString(text.data(), 0, static_cast<unsigned>(text.size()), true);
}

// Every "\n" pair of the text becomes a line feed.
SString UnescapeLineFeeds(std::string_view text) {
    SString result = TextOf(text);
    if (text.find("\\n") != std::string_view::npos)
        result.ReplaceAllPhrases("\\n", "\n");
    return result;
}

// The text of a symbol file; null when it cannot be read, after "Cannot find" and the path went
// to report (when set) or to the catalog error handler.
std::unique_ptr<SString> ReadSymbolFile(const DirEntry& path,
                                        const std::function<void(const SString&)>& report) {
    std::unique_ptr<SString> text = ReadTextFile(path, false);
    if (!text) {
        const SString missing = "Cannot find " + path.GetFull();
        if (report)
            report(missing);
        else
            ReportCatalogError(missing);
    }
    return text;
}

// Reads the enumeration of an ".inc" text ("enum { A, B = 7, ... }"), handing each symbol's name
// (a view of the text) and value to add in their order; the first error is reported and ends
// the reading.
template <typename Add> void ReadSymbols(const SString& text, Add add) {
    IncFileParser parser(text, false);
    parser.SetQuoteChar('\'');
    parser.DefineSymbol("enum", kEnum);
    parser.DefineSymbol("{", kOpenBrace);
    parser.DefineSymbol("}", kCloseBrace);
    parser.DefineSymbol(",", kComma);
    parser.DefineSymbol("=", kEquals);
    std::string_view token;
    if (parser.NextToken(token) != kEnum)
        return ReportCatalogError("'enum' expected");
    if (parser.NextToken(token) != kOpenBrace)
        return ReportCatalogError("'{' expected");
    // Wider than the 16-bit values it numbers, so counting on from the largest number a file
    // names cannot overflow.
    std::int64_t counter = 0;
    for (;;) {
        const std::int32_t kind = parser.NextToken(token);
        if (kind == kCloseBrace)
            return;
        if (kind != IncFileParser::TokenIdentifier)
            return ReportCatalogError("Identifier expected: " + TextOf(token));
        const std::string_view name = token;
        std::int32_t next = parser.NextToken(token);
        bool numberMissing = false;
        if (next == kEquals) {
            if (parser.NextToken(token) == IncFileParser::TokenInteger)
                counter = static_cast<int>(TextOf(token));
            else
                numberMissing = true;
            next = numberMissing ? kCloseBrace : parser.NextToken(token);
        }
        add(name, static_cast<std::int16_t>(counter));
        ++counter;
        if (numberMissing)
            return ReportCatalogError("Number expected");
        if (next != kComma)
            return;
    }
}

// The position of the first symbol of each name, in a hash table with open addressing: a text
// file's thousands of messages find their numbers without a search through all symbols each,
// and without a heap block per name. A slot holds a position and part of its name's hash, so
// that the table stays small and names are compared only when the hashes agree. The names are
// views of texts that, like the list of names, outlive the index.
class SymbolIndex {
public:
    explicit SymbolIndex(const std::vector<std::string_view>& names) : names_(names) {
        // At most half the slots are used, so that probes stay short.
        std::size_t size = 16;
        while (size < 2 * names.size())
            size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::size_t hash = HashOf(names[i]);
            Slot& slot = slots_[SlotOf(names[i], hash)];
            if (slot.position < 0)
                slot = {static_cast<std::uint32_t>(hash), static_cast<std::int32_t>(i)};
        }
    }

    // The position of the first symbol with the name; -1 when there is none.
    std::int32_t Find(std::string_view name) const {
        return slots_[SlotOf(name, HashOf(name))].position;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t position = -1; // -1: empty
    };

    static std::size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // The index of the slot that holds the name, or of the empty slot where it would go.
    std::size_t SlotOf(std::string_view name, std::size_t hash) const {
        std::size_t index = hash & mask_;
        for (;; index = (index + 1) & mask_) {
            const Slot& slot = slots_[index];
            if (slot.position < 0 || (slot.hash == static_cast<std::uint32_t>(hash) &&
                                      names_[static_cast<std::size_t>(slot.position)] == name))
                return index;
        }
    }

    const std::vector<std::string_view>& names_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// A text of a ".strings" file as it stands there, with the position of its symbol.
struct RawText {
    std::int32_t number;
    std::string_view text;
};

// Appends the texts of a ".strings" text without its UTF-8 mark in their order, as views of the
// text; the first error is reported and ends the reading.
void ReadTexts(const SString& text, const SymbolIndex& symbols, std::vector<RawText>& texts) {
    IncFileParser parser(text, false);
    parser.SetQuoteChar('"');
    parser.DefineSymbol(",", kComma);
    parser.DefineSymbol(";", kSemicolon);
    std::string_view token;
    for (;;) {
        std::int32_t kind = parser.NextToken(token);
        if (kind == IncFileParser::TokenEnd)
            return;
        if (kind != IncFileParser::TokenIdentifier)
            return ReportCatalogError("Msg: Identifier expected\n" + TextOf(token));
        const std::string_view symbol = token;
        const std::int32_t number = symbols.Find(symbol);
        if (number < 0)
            return ReportCatalogError("Unknown message symbol\n" + TextOf(symbol));
        if (parser.NextToken(token) != kComma)
            return ReportCatalogError("No comma:\n" + TextOf(symbol));
        if (parser.NextToken(token) != IncFileParser::TokenQuoted)
            return ReportCatalogError("Text expected:\n" + TextOf(symbol) +
                                      "id=" + SString(number));
        texts.push_back({number, token});
        if (parser.NextToken(token) != kSemicolon)
            return ReportCatalogError("; expected:\n" + TextOf(symbol));
    }
}

// The catalog entries of the texts in ascending order of number, equal numbers in the order of
// the file; "\n" unescaped, and converted to the Russian code page from UTF-8 when utf8 is set.
std::vector<CatalogEntry> EntriesOf(std::vector<RawText> texts, bool utf8) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const RawText& a, const RawText& b) { return a.number < b.number; });
    std::vector<CatalogEntry> entries;
    entries.reserve(texts.size());
    for (const RawText& text : texts) {
        const SString message = UnescapeLineFeeds(text.text);
        entries.push_back({utf8 ? message.UTF8ToRussian() : message, text.number});
    }
    return entries;
}

// Fills the catalog with the entries of a ".strings" text whose symbols have the names, in the
// order of the symbol file; the first error is reported and ends the reading.
void ParseTexts(TextCatalog& catalog, const std::vector<std::string_view>& symbolNames,
                const SString& text) {
    const bool utf8 = StartsWithUtf8Mark(text);
    const SString body = utf8 ? text.Copy(3) : text;
    std::vector<RawText> texts;
    ReadTexts(body, SymbolIndex(symbolNames), texts);
    catalog.InsertAllSorted(EntriesOf(std::move(texts), utf8));
}

// Reads symbol and text file into a new catalog; textMissing tells whether the text file was
// missing. The symbols are only looked up by name, so they stay views of the symbol file's text.
std::unique_ptr<TextCatalog> LoadCatalogFiles(const DirEntry& symbolFile, const DirEntry& textFile,
                                              bool& textMissing) {
    textMissing = false;
    auto catalog = std::make_unique<TextCatalog>();
    const std::unique_ptr<SString> symbolText = ReadSymbolFile(symbolFile, nullptr);
    if (!symbolText)
        return catalog;
    std::vector<std::string_view> symbolNames;
    ReadSymbols(*symbolText,
                [&](std::string_view name, std::int16_t) { symbolNames.push_back(name); });
    std::unique_ptr<SString> text = ReadTextFile(textFile, false);
    if (!text) {
        textMissing = true;
        ReportCatalogError("Fatal: " + textFile.GetFull() + " not found");
        return catalog;
    }
    ParseTexts(*catalog, symbolNames, *text);
    return catalog;
}

// A catalog read ahead by PrefetchProgramCatalogs: its files and the result to come.
struct PrefetchedCatalog {
    struct Result {
        std::unique_ptr<TextCatalog> catalog;
        bool textMissing = false;
        std::vector<SString> errors;
    };
    SString symbolPath;
    SString textPath;
    std::future<Result> result;
};

std::mutex prefetchLock;
std::vector<PrefetchedCatalog> prefetched;

PrefetchedCatalog StartPrefetch(const DirEntry& symbolFile, const DirEntry& textFile) {
    auto read = [symbolFile, textFile] {
        plat::MarkAsBackgroundWork();
        PrefetchedCatalog::Result result;
        prefetchErrors = &result.errors;
        result.catalog = LoadCatalogFiles(symbolFile, textFile, result.textMissing);
        prefetchErrors = nullptr;
        return result;
    };
    return {symbolFile.GetFull(), textFile.GetFull(), std::async(std::launch::async, read)};
}

// The read-ahead result of exactly these files, waited for and with its error texts reported;
// null when none was started.
std::unique_ptr<TextCatalog> TakePrefetched(const DirEntry& symbolFile, const DirEntry& textFile,
                                            bool& textMissing) {
    std::future<PrefetchedCatalog::Result> pending;
    {
        const std::lock_guard guard(prefetchLock);
        for (auto entry = prefetched.begin(); entry != prefetched.end(); ++entry) {
            if (entry->symbolPath == symbolFile.GetFull() &&
                entry->textPath == textFile.GetFull()) {
                pending = std::move(entry->result);
                prefetched.erase(entry);
                break;
            }
        }
    }
    if (!pending.valid())
        return nullptr;
    PrefetchedCatalog::Result result = pending.get();
    for (const SString& error : result.errors)
        ReportCatalogError(error);
    textMissing = result.textMissing;
    return std::move(result.catalog);
}

} // namespace

// ---- Text files ----

std::unique_ptr<SString> ReadTextFile(const DirEntry& path, bool unscramble) {
    RZFileStream file;
    if (file.Open(path.GetFull(), RZFileStream::ModeRead) != 0)
        return nullptr;
    const std::int64_t length = file.Seek(0, 2);
    if (length < 0 || length > MaxTextFileLength || file.Seek(0, 0) != 0)
        return nullptr;
    // The bytes go straight into the text's own buffer.
    auto text = std::make_unique<SString>();
    char* bytes = text->AllocStrBuf(static_cast<unsigned>(length));
    if (length > 0 && file.ReadRaw(bytes, static_cast<std::int32_t>(length)) != length)
        return nullptr;
    if (unscramble)
        for (std::int64_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ kPhraseKey[i % 35]);
    return text;
}

// ---- Errors ----

void SetCatalogErrorHandler(CatalogErrorHandler handler) {
    std::lock_guard<std::mutex> guard(errorHandlerLock);
    errorHandler = std::move(handler);
}

void ReportCatalogError(const SString& text) {
    if (prefetchErrors) {
        prefetchErrors->push_back(text);
        return;
    }
    CatalogErrorHandler handler;
    {
        std::lock_guard<std::mutex> guard(errorHandlerLock);
        handler = errorHandler;
    }
    if (handler)
        handler(text);
    else
        std::cerr << text.GetStr() << '\n';
}

// ---- Folders ----

DirEntry GetMessageFolder() {
    return DirEntry(SString(plat::GetResourceFolder().c_str()) + "/Messages");
}

DirEntry GetAppMessageFolder() {
    return GetMessageFolder();
}

DirEntry FileInFolder(const DirEntry& folder, const SString& name) {
    SString text = folder.GetFull();
    if (text.Len() > 0 && text[text.Len() - 1] != '/' && text[text.Len() - 1] != '\\')
        text += '/';
    return DirEntry(text + name);
}

DirEntry GetLanguageFolder(const DirEntry& folder, int language) {
    const DirEntry own = FileInFolder(folder, LanguageFolderName(language));
    return own.Exists() ? own : FileInFolder(folder, "English");
}

bool IsLanguageAvailable(int language) {
    const DirEntry languageFolder = FileInFolder(GetMessageFolder(), LanguageFolderName(language));
    return FileInFolder(languageFolder, "Frame.strings").IsExistingFile();
}

bool GetCountriesCatalogFiles(int language, DirEntry& textFile, DirEntry& symbolFile) {
    if (!IsLanguageAvailable(language))
        return false;
    const DirEntry folder = GetMessageFolder();
    textFile = FileInFolder(GetLanguageFolder(folder, language), "Countries.strings");
    symbolFile = FileInFolder(folder, "Countries.inc");
    return true;
}

namespace {

// The names in the message folder.
std::vector<std::string> NamesInMessageFolder() {
    const SString folder = GetMessageFolder().GetFull();
    std::vector<plat::FindData> entries;
    plat::ListFolder(std::string_view(folder.GetStr(), folder.Len()), entries);
    std::vector<std::string> names;
    for (const plat::FindData& entry : entries)
        names.push_back(entry.name);
    return names;
}

// Whether a name is among the names, without case, as file names match.
bool HasNameIgnoringCase(const std::vector<std::string>& names, const SString& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& candidate) {
        return strcasecmp(candidate.c_str(), name.GetStr()) == 0;
    });
}

} // namespace

void GetAvailableLanguages(std::vector<SString>& names, std::vector<int>& numbers) {
    names.push_back(GetMessageText(LanguageNameMessage(0)));
    numbers.push_back(0);
    // One listing of the message folder passes over the languages whose folder is missing:
    // looking each of them up would search the folder for its name in every case.
    const std::vector<std::string> present = NamesInMessageFolder();
    for (int language = 1; language < LanguageCountTotal; ++language) {
        if (language == LanguageFallback ||
            !HasNameIgnoringCase(present, LanguageFolderName(language)) ||
            !IsLanguageAvailable(language))
            continue;
        names.push_back(GetMessageText(LanguageNameMessage(language)));
        numbers.push_back(language);
    }
}

std::int32_t CountriesMessageOfAnyLanguageText(const SString& text) {
    std::lock_guard<std::mutex> guard(languageCountriesLock);
    if (text.Len() == 0) {
        for (auto& catalog : languageCountries)
            catalog.reset();
        return 0;
    }
    for (int language = 0; language < LanguageCountTotal; ++language) {
        std::unique_ptr<TextCatalog>& catalog = languageCountries[language];
        DirEntry textFile, symbolFile;
        if (!catalog && GetCountriesCatalogFiles(language, textFile, symbolFile) &&
            textFile.IsExistingFile() && symbolFile.IsExistingFile()) {
            bool textMissing = false;
            catalog = LoadCatalogFiles(symbolFile, textFile, textMissing);
        }
        if (!catalog)
            continue;
        if (const CatalogEntry* entry = catalog->FindText(text))
            return kCountriesBase + entry->number;
    }
    return 0;
}

// ---- Reading the catalogs ----

void PrefetchProgramCatalogs(int language) {
    const DirEntry folder = GetMessageFolder();
    const DirEntry languageFolder = GetLanguageFolder(folder, language);
    std::vector<PrefetchedCatalog> started;
    started.push_back(StartPrefetch(FileInFolder(folder, "Frame.inc"),
                                    FileInFolder(languageFolder, "Frame.strings")));
    const DirEntry appFolder = GetAppMessageFolder();
    const DirEntry appSymbols = FileInFolder(appFolder, "App.inc");
    if (appSymbols.IsExistingFile())
        started.push_back(StartPrefetch(
            appSymbols, FileInFolder(GetLanguageFolder(appFolder, language), "App.strings")));
    // Results nobody took are waited for outside the lock, when this one ends.
    std::vector<PrefetchedCatalog> replaced;
    {
        const std::lock_guard guard(prefetchLock);
        replaced.swap(prefetched);
        prefetched = std::move(started);
    }
}

ProgramMessageManager::ProgramMessageManager(int language)
    : languageFolder_(GetLanguageFolder(GetMessageFolder(), language)),
      countries_(FileInFolder(GetMessageFolder(), "Countries.inc"),
                 FileInFolder(languageFolder_, "Countries.strings")),
      tutor_(FileInFolder(GetMessageFolder(), "PosTutor.inc"),
             FileInFolder(languageFolder_, "PosTutor.strings")),
      textures_(FileInFolder(GetMessageFolder(), "Textures.inc"),
                FileInFolder(languageFolder_, "Textures.strings")),
      englishTextures_(
          FileInFolder(GetMessageFolder(), "Textures.inc"),
          FileInFolder(FileInFolder(GetMessageFolder(), "English"), "Textures.strings")),
      englishLanguage_(languageFolder_ == FileInFolder(GetMessageFolder(), "English")) {
    frame_ = LoadCatalog(FileInFolder(GetMessageFolder(), "Frame.inc"),
                         FileInFolder(languageFolder_, "Frame.strings"));
    const DirEntry appFolder = GetAppMessageFolder();
    const DirEntry appSymbols = FileInFolder(appFolder, "App.inc");
    if (appSymbols.IsExistingFile())
        app_ = LoadCatalog(appSymbols,
                           FileInFolder(GetLanguageFolder(appFolder, language), "App.strings"));
}

std::unique_ptr<TextCatalog> ProgramMessageManager::LoadCatalog(const DirEntry& symbolFile,
                                                                const DirEntry& textFile) const {
    bool textMissing = false;
    std::unique_ptr<TextCatalog> catalog = TakePrefetched(symbolFile, textFile, textMissing);
    if (!catalog)
        catalog = LoadCatalogFiles(symbolFile, textFile, textMissing);
    if (textMissing)
        SetStatus(13);
    return catalog;
}

ProgramMessageManager::DeferredCatalog::DeferredCatalog(DirEntry symbolFile, DirEntry textFile)
    : symbolFile_(std::move(symbolFile)), textFile_(std::move(textFile)) {}

TextCatalog* ProgramMessageManager::DeferredCatalog::Get(const ProgramMessageManager& manager) {
    std::call_once(once_, [&] { catalog_ = manager.LoadCatalog(symbolFile_, textFile_); });
    return catalog_.get();
}

DirEntry ProgramMessageManager::GetCitiesFile() const {
    return FileInFolder(languageFolder_, "cities.strings");
}

void ProgramMessageManager::ParseSymbols(TextCatalog& symbols, const SString& text) {
    ReadSymbols(text, [&](std::string_view name, std::int16_t value) {
        symbols.Append(TextOf(name), value);
    });
}

void ProgramMessageManager::ParseStrings(TextCatalog& catalog, const TextCatalog& symbols,
                                         const SString& text) {
    std::vector<std::string_view> names;
    names.reserve(symbols.Count());
    for (std::uint32_t i = 0; i < symbols.Count(); ++i) {
        const SString& name = symbols.GetEntry(i)->text;
        names.emplace_back(name.GetStr(), name.Len());
    }
    ParseTexts(catalog, names, text);
}

QuarnMessageManager::QuarnMessageManager(int language, const SString& productWord)
    : ProgramMessageManager(language), productWord_(productWord) {
    const DirEntry folder = GetAppMessageFolder();
    const DirEntry symbols = FileInFolder(folder, "Product.inc");
    if (symbols.IsExistingFile())
        product_ =
            LoadCatalog(symbols, FileInFolder(FileInFolder(folder, "English"), "Product.strings"));
}

bool TextCatalog::LoadSymbols(const DirEntry& path,
                              const std::function<void(const SString&)>& report) {
    const std::unique_ptr<SString> text = ReadSymbolFile(path, report);
    if (!text) {
        SetStatus(CatalogNoSymbols);
        return false;
    }
    ProgramMessageManager::ParseSymbols(*this, *text);
    return true;
}
