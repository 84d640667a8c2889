/*
 * Answers the program's message texts by number and prepares them for menus, labels and shortcuts.
 * A manager picks a catalog by the range of the number, reduces the number to that catalog's own
 * count and searches it there. The free functions go through one global manager pointer and answer
 * "NOTEXT" while it is null or when no entry is found. On top of that they strip or convert the
 * "~" and "&" markers and change the case of a first letter. A fixed table describes the languages
 * by number.
 */
#include "app/core/texts/messagecatalog.h"

#include "app/core/texts/charclass.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <utility>

namespace {

// The answer for a number that no catalog holds.
constexpr const char* kNoText = "NOTEXT";
// The first numbers of the countries, application and product catalogs.
constexpr std::int32_t kCountryTextsBase = 30000;
constexpr std::int32_t kApplicationBase = 50000;
constexpr std::int32_t kProductBase = 70000;
// The message texts of the Ctrl and Shift key names.
constexpr std::int32_t kCtrlKeyMessage = 754;
constexpr std::int32_t kShiftKeyMessage = 755;
// The message text of status 9.
constexpr std::int32_t kStatusNineMessage = 989;
// The top bit of a menu item id asks for "..." after the text.
constexpr std::uint32_t kMenuEllipsisBit = 0x80000000u;

// The pointer is not owned here. Being atomic covers only the exchange of the pointer, so a
// manager must outlive the calls that use it.
std::atomic<ProgramMessageManager*> programMessageManager{nullptr};

// One row of the language table.
struct LanguageRow {
    const char* folder;
    // The Windows language identifier, such as 1033 for English (United States).
    std::int32_t windowsId;
    const char* code;
    std::int32_t nameMessage; // -1: none
};

// A row's index is the language number, which other code compares directly (12 is Polska, 17
// Russian), so rows must keep their places.
constexpr std::array<LanguageRow, LanguageCountTotal> kLanguages = {{
    {"English", 1033, "Eng", 917},
    {"Deutsch", 1031, "Deu", 918},
    {"Francais", 1036, "Fra", 919},
    {"Espanol", 3082, "Esp", 920},
    {"Italiano", 1040, "Ita", 921},
    {"Nederlnd", 1043, "Ned", 922},
    {"Portuguese", 2070, "Por", 3072},
    {"English", 1033, "ALL", -1},
    {"Slovenia", 1060, "Slo", 923},
    {"Svenska", 1053, "Swe", 1084},
    {"Basque", 1069, "Bas", 1085},
    {"Slovakia", 1051, "Svk", 1086},
    {"Polska", 1045, "Pol", 1088},
    {"Czechia", 1029, "Cze", 1087},
    {"Catalunia", 1027, "Cat", 2660},
    {"T\xFCrkiye", 1055, "Trk", 2788},
    {"Magyar", 1038, "Mgy", 2829},
    {"Russian", 1049, "Rus", 2838},
}};

// The row of the language; the fallback row 7 outside 0 to 17.
const LanguageRow& Language(int language) {
    // Both ends are tested because the number is a signed int and may be negative.
    const bool known = language >= 0 && language < LanguageCountTotal;
    return kLanguages[known ? language : LanguageFallback];
}

// The index of the first character that the letter test accepts, or the text's length.
unsigned FirstLetter(const SString& text) {
    unsigned i = 0;
    while (i < text.Len() && !IsLetter(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// The text without any "~" and "&".
SString WithoutMarkers(SString text) {
    text.EraseAllChars('~');
    text.EraseAllChars('&');
    return text;
}

// Clears the case bit of the character at the index when it is a letter with the bit set.
void ClearCaseBit(SString& text, unsigned index) {
    // Clearing 0x20 turns "o" (0x6F) into "O" (0x4F). It applies to each character that IsLetter
    // accepts, without a further test for a to z.
    if (index < text.Len() && IsLetter(static_cast<unsigned char>(text[index])))
        text[index] = static_cast<char>(text[index] & ~0x20);
}

} // namespace

// ---- TextCatalog ----

namespace {

bool NumberAfter(std::int32_t number, const CatalogEntry& entry) {
    return number < entry.number;
}

bool NumberLess(const CatalogEntry& a, const CatalogEntry& b) {
    return a.number < b.number;
}

} // namespace

TextCatalog::TextCatalog() = default;

TextCatalog::~TextCatalog() {
    Clear();
}

void TextCatalog::Clear() {
    // Entries are dropped only in the loaded state, but the status becomes cleared in either case.
    if (status_ == CatalogLoaded)
        entries_.clear();
    status_ = CatalogCleared;
}

const CatalogEntry* TextCatalog::GetEntry(std::uint32_t index) const {
    // The pointer leads into the vector, so adding entries or clearing the catalog can make it
    // invalid.
    return index < entries_.size() ? &entries_[index] : nullptr;
}

void TextCatalog::Append(const SString& text, std::int32_t number) {
    // Nothing is sorted here. Find works by halving, so entries must be appended in ascending
    // order of number unless they are looked up with FindLinear only.
    entries_.push_back({text, number});
}

void TextCatalog::InsertSorted(const SString& text, std::int32_t number) {
    // The upper bound puts a new entry behind those with the same number.
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), number, NumberAfter);
    entries_.insert(place, {text, number});
}

void TextCatalog::InsertAllSorted(std::vector<CatalogEntry> entries) {
    if (entries_.empty()) {
        // The given entries are taken over as they are, so they must already be sorted by number;
        // the merge below needs the same.
        entries_ = std::move(entries);
        return;
    }
    // The merge takes the held entry first among equal numbers.
    std::vector<CatalogEntry> merged;
    merged.reserve(entries_.size() + entries.size());
    std::merge(entries_.begin(), entries_.end(), entries.begin(), entries.end(),
               std::back_inserter(merged), NumberLess);
    entries_ = std::move(merged);
}

// Among equal numbers, the entry that the halving meets first answers.
const CatalogEntry* TextCatalog::Find(std::int32_t number) const {
    std::size_t low = 0;
    std::size_t high = entries_.size();
    while (low < high) {
        // With the numbers 1, 4, 4, 9 a search for 4 looks at index 2 first and answers the second
        // 4, where FindLinear would answer the one at index 1.
        const std::size_t middle = low + (high - low) / 2;
        const CatalogEntry& entry = entries_[middle];
        if (entry.number == number)
            return &entry;
        if (entry.number < number)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

const CatalogEntry* TextCatalog::FindLinear(std::int32_t number) const {
    for (const CatalogEntry& entry : entries_)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

const CatalogEntry* TextCatalog::FindText(const SString& text) const {
    const std::int32_t position = PositionOf(text);
    return position < 0 ? nullptr : &entries_[static_cast<std::size_t>(position)];
}

std::int32_t TextCatalog::PositionOf(const SString& text) const {
    // The first entry with the text wins; the search reads the whole list because entries are
    // ordered by number, not by text.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].text == text)
            return static_cast<std::int32_t>(i);
    return -1;
}

// ---- ProgramMessageManager look-ups ----

ProgramMessageManager::~ProgramMessageManager() = default;

SString ProgramMessageManager::GetText(std::int32_t id) {
    // SelectCatalog also changes id to the number within the catalog, so it has to run before
    // Find.
    const TextCatalog* catalog = SelectCatalog(id);
    const CatalogEntry* entry = catalog != nullptr ? catalog->Find(id) : nullptr;
    return entry != nullptr ? entry->text : SString(kNoText);
}

SString ProgramMessageManager::GetTutorText(std::int32_t id) {
    const TextCatalog* tutor = tutor_.Get(*this);
    // The tutor catalog is searched from start to end, so its entries need not be sorted, and the
    // number is used without any range base.
    const CatalogEntry* entry = tutor != nullptr ? tutor->FindLinear(id) : nullptr;
    return entry != nullptr ? entry->text : SString(kNoText);
}

TextCatalog* ProgramMessageManager::SelectCatalog(std::int32_t& id) {
    // The highest range is tested first: 50012 becomes 12 in the application catalog, 30005
    // becomes 5 in the countries catalog, and 754 stays as it is in the frame catalog.
    if (id >= kApplicationBase) {
        id -= kApplicationBase;
        return app_.get();
    }
    if (id < kCountryTextsBase)
        return frame_.get();
    id -= kCountryTextsBase;
    return countries_.Get(*this);
}

SString ProgramMessageManager::TranslateTextureName(const SString& name) const {
    const TextCatalog* englishTextures = englishTextures_.Get(*this);
    const TextCatalog* textures = englishLanguage_ ? englishTextures : textures_.Get(*this);
    // The name is taken as an English one: its number is found by text in the English catalog and
    // then looked up in the current language's catalog. If any step fails, the name comes back
    // unchanged.
    const CatalogEntry* english =
        englishTextures != nullptr ? englishTextures->FindText(name) : nullptr;
    if (english == nullptr || textures == nullptr)
        return name;
    const CatalogEntry* translated = textures->FindLinear(english->number);
    return translated != nullptr ? translated->text : name;
}

// ---- QuarnMessageManager look-ups ----

QuarnMessageManager::~QuarnMessageManager() = default;

SString QuarnMessageManager::GetText(std::int32_t id) {
    SString text = ProgramMessageManager::GetText(id);
    const SString placeholder(kProductPlaceholder);
    // Only the first placeholder is replaced.
    const unsigned at = text.Search(placeholder);
    if (at == StringNotFound)
        return text;
    text.Insert(productWord_, at);
    // The insertion has pushed the placeholder behind the new word: found at 6, with a word of 5
    // characters, it now starts at 11.
    text.Erase(at + productWord_.Len(), placeholder.Len());
    return text;
}

TextCatalog* QuarnMessageManager::SelectCatalog(std::int32_t& id) {
    // This test must come before the base class's choice, which would take 70003 for entry 20003
    // of the application catalog instead of entry 3 of the product catalog.
    if (id >= kProductBase) {
        id -= kProductBase;
        return product_.get();
    }
    return ProgramMessageManager::SelectCatalog(id);
}

// ---- The program's manager ----

ProgramMessageManager* GetProgramMessageManager() {
    return programMessageManager.load();
}

void SetProgramMessageManager(ProgramMessageManager* manager) {
    // The manager set before is not deleted; its owner remains responsible for it.
    programMessageManager.store(manager);
}

// ---- Languages ----

SString LanguageFolderName(int language) {
    return Language(language).folder;
}

std::int32_t LanguageWindowsId(int language) {
    return Language(language).windowsId;
}

SString LanguageCode(int language) {
    const bool known = language >= 0 && language < LanguageCountTotal;
    // A number outside the table gives the same answer as row 7, "ALL".
    return known ? kLanguages[language].code : "ALL";
}

std::int32_t LanguageNameMessage(int language) {
    const bool known = language >= 0 && language < LanguageCountTotal;
    // The answer can be -1, for row 7 and for numbers outside the table, so callers must test it
    // before asking for a message text.
    return known ? kLanguages[language].nameMessage : -1;
}

bool IsPolishLanguage(int language) {
    return language == 12;
}

bool IsLocalLetterLanguage(int language) {
    return language == 12 || language == 17;
}

// ---- Texts by number ----

SString GetMessageText(std::int32_t id) {
    // The pointer is loaded once into a local, so the test and the call use the same manager even
    // if another is set in between.
    ProgramMessageManager* manager = GetProgramMessageManager();
    return manager != nullptr ? manager->GetText(id) : SString(kNoText);
}

SString GetMessageTextLinear(std::int32_t id) {
    ProgramMessageManager* manager = GetProgramMessageManager();
    return manager != nullptr ? manager->GetTutorText(id) : SString(kNoText);
}

SString GetCapitalizedMessageText(std::int32_t id) {
    SString text = GetMessageText(id);
    const unsigned first = FirstLetter(text);
    // Markers stay in the text and are passed over, so "&open" becomes "&Open". If the first
    // letter is not a to z, nothing changes.
    if (first < text.Len() && text[first] >= 'a' && text[first] <= 'z')
        text[first] = static_cast<char>(text[first] - 'a' + 'A');
    return text;
}

SString FlagMessageText(bool flag) {
    // Message 63 is the text for true, 62 the one for false.
    return GetPlainMessageText(flag ? 63 : 62);
}

SString GetPlainMessageText(std::int32_t id, int caseMode) {
    SString text = WithoutMarkers(GetMessageText(id));
    const unsigned first = FirstLetter(text);
    if (first >= text.Len())
        return text;
    const char c = text[first];
    // Mode 2 raises the first letter and mode 1 lowers it, each within a to z only; other modes
    // leave the case alone.
    if (caseMode == 2 && c >= 'a' && c <= 'z')
        text[first] = static_cast<char>(c - 'a' + 'A');
    else if (caseMode == 1 && c >= 'A' && c <= 'Z')
        text[first] = static_cast<char>(c - 'A' + 'a');
    return text;
}

SString GetUiMessageText(std::int32_t id, bool strip, int caseMode) {
    SString text = GetMessageText(id);
    // Only mode 2 has an effect here; mode 1 does not lower the letter as it does in
    // GetPlainMessageText.
    if (caseMode == 2)
        ClearCaseBit(text, FirstLetter(text));
    if (strip)
        return WithoutMarkers(text);
    // Windows menus and labels underline the character after "&", so the texts' own "~" marker is
    // turned into it.
    text.ReplaceAllChars('~', '&');
    return text;
}

SString AppendShortcutText(const SString& text, const SString& keyText, int flags) {
    // Without a key there is no shortcut, so the flags are ignored and no tab is added.
    if (keyText.Len() == 0)
        return text;
    // With "+" as the key, a "-" after Ctrl or Shift keeps the joining sign apart from the key
    // itself.
    const char* separator = keyText == "+" ? "-" : "+";
    SString result = text;
    // Windows menus show what follows the tab in a column of its own.
    result += '\t';
    if ((flags & ShortcutCtrl) != 0)
        result += GetUiMessageText(kCtrlKeyMessage) + separator;
    if ((flags & ShortcutAlt) != 0)
        result += "Alt+";
    if ((flags & ShortcutShift) != 0)
        result += GetUiMessageText(kShiftKeyMessage) + separator;
    result += keyText;
    return result;
}

SString GetMenuItemText(std::uint32_t id, const SString& keyText, int flags) {
    // The top bit must go before the number becomes signed: 0x800002EE asks for message 750 with
    // "..." added.
    SString text = GetUiMessageText(static_cast<std::int32_t>(id & ~kMenuEllipsisBit), false, 0);
    unsigned first = 0;
    // Stopping at the last character keeps the index inside a text made of markers only. Unlike a
    // search for the first letter, this raises only a letter standing right after the leading
    // markers, so a text that starts with a digit keeps its case.
    while (first + 1 < text.Len() && text[first] == '&')
        ++first;
    ClearCaseBit(text, first);
    // The dots are added before the shortcut, so they stand in front of the tab: "&Open...", then
    // the tab and the key names.
    if ((id & kMenuEllipsisBit) != 0)
        text += "...";
    return AppendShortcutText(text, keyText, flags);
}

SString GetStatusText(int status) {
    // Only status 9 has a text from the catalog; the others are fixed English words, and unlisted
    // numbers give "Error".
    switch (status) {
    case 0:
        return "OK";
    case 1:
        return "Canceled";
    case 2:
        return "Stopped";
    case 7:
        return "Write error";
    case 9:
        return GetMessageText(kStatusNineMessage);
    default:
        return "Error";
    }
}
