#pragma once
// Message catalogs: every text the program shows comes by number from catalogs read at start
// in the user's language. This header holds the catalog in memory, the managers that pick
// which catalog answers a number, the table of languages, and the free lookup functions every
// caller goes through. Reading the catalog files is in catalogfile.h.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One catalog entry; symbol catalogs store the symbol's name as its text.
struct CatalogEntry {
    SString text;        // the message text or the symbol name
    std::int32_t number; // the message number or the symbol's value (16-bit range)
};

// What a catalog's status word says.
enum CatalogStatus : std::int32_t {
    CatalogLoaded = 0,    // loaded; the catalog owns its entries
    CatalogCleared = 4,   // the entries were freed
    CatalogNoSymbols = 10 // the symbol file was not found
};

// One loaded catalog. Message catalogs keep their entries in ascending order of number;
// symbol catalogs keep the order of their file.
class TextCatalog {
public:
    // An empty catalog with status 0.
    TextCatalog();
    // Frees the entries.
    ~TextCatalog();
    TextCatalog(const TextCatalog&) = delete;
    TextCatalog& operator=(const TextCatalog&) = delete;

    // Releases the entries (only when the status word reads 0), then leaves the status at 4.
    void Clear();
    // The status word.
    std::int32_t GetStatus() const { return status_; }
    // Sets the status word.
    void SetStatus(std::int32_t status) { status_ = status; }

    // The number of entries.
    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries_.size()); }
    // The entry at the index, or null.
    const CatalogEntry* GetEntry(std::uint32_t index) const;
    // Appends an entry at the end (symbol catalogs).
    void Append(const SString& text, std::int32_t number);
    // Inserts an entry at its place in ascending order of number, after equal numbers.
    void InsertSorted(const SString& text, std::int32_t number);
    // Inserts entries given in ascending order of number where InsertSorted, called for each
    // in turn, would put them: after the equal numbers held before. One merge instead of a
    // search and a shift per entry.
    void InsertAllSorted(std::vector<CatalogEntry> entries);
    // The entry with the number by binary search (message catalogs), or null.
    const CatalogEntry* Find(std::int32_t number) const;
    // The first entry with the number by linear search, or null.
    const CatalogEntry* FindLinear(std::int32_t number) const;
    // The first entry whose text equals the text, or null.
    const CatalogEntry* FindText(const SString& text) const;
    // The position of the first entry whose text equals the text (exact, case-sensitive); -1
    // when none.
    std::int32_t PositionOf(const SString& text) const;
    // Appends the symbol names of an include file's enumeration ("enum { A, B = 7, ... }") in
    // their order. A missing file reports "Cannot find " and the path (to the catalog error
    // handler, or to `report` when set), sets status 10 and answers false.
    bool LoadSymbols(const DirEntry& path,
                     const std::function<void(const SString&)>& report = nullptr);

private:
    std::vector<CatalogEntry> entries_;
    std::int32_t status_ = CatalogLoaded;
};

// The base of the catalog managers: a status word and the text look-up.
class MessageManager {
public:
    // Status 0.
    MessageManager() = default;
    // Frees nothing of its own.
    virtual ~MessageManager() = default;
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // The text of the number; "NOTEXT" when none.
    virtual SString GetText(std::int32_t id) = 0;
    // The status word: 0, or 13 after a missing text file.
    std::int32_t GetStatus() const { return status_.load(); }

protected:
    // Sets the status word; catalogs read on first use set it from look-ups on any thread.
    void SetStatus(std::int32_t status) const { status_.store(status); }

private:
    mutable std::atomic<std::int32_t> status_{0};
};

// The program's catalogs: frame (numbers below 30000), countries (30000 to 49999), application
// (50000 up), position tutor, textures in the language and in English; and where the cities file
// of the language lies.
// The frame and application catalogs are read at once; the others on the first question that
// needs them, from whichever thread asks.
class ProgramMessageManager : public MessageManager {
public:
    // Reads the frame and application catalogs in the interface language (0 to 17) from the
    // message folders; missing files and syntax errors are reported and leave empty or partial
    // catalogs. The other catalogs are read, with the same reports, when first needed.
    explicit ProgramMessageManager(int language);
    // Frees every catalog.
    ~ProgramMessageManager() override;

    // The text of the number from the catalog that SelectCatalog chooses; "NOTEXT" when the
    // catalog is missing or lacks the number.
    SString GetText(std::int32_t id) override;
    // Looks the number up in the position-tutor catalog, scanning in order; "NOTEXT" when
    // absent.
    virtual SString GetTutorText(std::int32_t id);
    // The catalog of the number, with the number reduced in place; null when missing.
    virtual TextCatalog* SelectCatalog(std::int32_t& id);
    // The language's name of a texture given by its English name; the name when unknown.
    SString TranslateTextureName(const SString& name) const;
    // The cities file of the language ("cities.strings" in its catalog folder), which the cities
    // list reads.
    DirEntry GetCitiesFile() const;

    // Reads a symbol file and its text file into a new catalog (never null). A missing symbol
    // file is reported and leaves the catalog empty; a missing text file is reported and sets
    // the status to 13.
    std::unique_ptr<TextCatalog> LoadCatalog(const DirEntry& symbolFile,
                                             const DirEntry& textFile) const;
    // Fills the catalog with the entries of a ".strings" text whose symbols are those of the
    // symbol catalog; the first error is reported and ends the reading.
    static void ParseStrings(TextCatalog& catalog, const TextCatalog& symbols, const SString& text);
    // Fills the symbol catalog with the enumeration of an ".inc" text; the first error is
    // reported and ends the reading.
    static void ParseSymbols(TextCatalog& symbols, const SString& text);

private:
    // A catalog read from its symbol and text files on the first call of Get.
    class DeferredCatalog {
    public:
        DeferredCatalog(DirEntry symbolFile, DirEntry textFile);
        // The catalog, read by the manager on the first call.
        TextCatalog* Get(const ProgramMessageManager& manager);

    private:
        DirEntry symbolFile_;
        DirEntry textFile_;
        std::once_flag once_;
        std::unique_ptr<TextCatalog> catalog_;
    };

    std::unique_ptr<TextCatalog> frame_;
    std::unique_ptr<TextCatalog> app_;
    DirEntry languageFolder_;
    mutable DeferredCatalog countries_;
    mutable DeferredCatalog tutor_;
    mutable DeferredCatalog textures_;
    mutable DeferredCatalog englishTextures_;
    // Whether the program language's texts are the English ones (its own folder, or English
    // for a language without one): the texture names then come from one catalog.
    bool englishLanguage_;
};

// The product's manager: numbers from 70000 up come from a fourth catalog ("Product.inc" in
// the application message folder with the English "Product.strings", whatever the language,
// read when the symbol file exists), and the first placeholder word of a text becomes the
// edition's product word.
class QuarnMessageManager : public ProgramMessageManager {
public:
    // The word that texts carry where the product word goes.
    static constexpr const char* kProductPlaceholder = "PRODUCT";

    // Reads the base catalogs and the product catalog; texts get the product word.
    QuarnMessageManager(int language, const SString& productWord);
    // Frees the product catalog.
    ~QuarnMessageManager() override;
    // The base's text with its first placeholder word replaced by the product word; later
    // placeholders stay.
    SString GetText(std::int32_t id) override;
    // Numbers from 70000 up go to the product catalog (number - 70000); the rest as the base.
    TextCatalog* SelectCatalog(std::int32_t& id) override;
    // Replaces the product word (the edition was switched).
    void SetProductWord(const SString& word) { productWord_ = word; }

private:
    std::unique_ptr<TextCatalog> product_;
    SString productWord_;
};

// The manager that the free text functions ask; null until the application sets it.
ProgramMessageManager* GetProgramMessageManager();
// Sets (or with null clears) the manager that the free text functions ask; not owned.
void SetProgramMessageManager(ProgramMessageManager* manager);

// The number of interface language slots.
inline constexpr int LanguageCountTotal = 18;
// The language that settings fall back to for a stored number outside 0 to 17.
inline constexpr int LanguageFallback = 7;
// The catalog folder name of the language; "English" outside 0 to 17.
SString LanguageFolderName(int language);
// The Windows language id of the language; 1033 outside 0 to 17.
std::int32_t LanguageWindowsId(int language);
// The three-letter code of the language; "ALL" outside 0 to 17.
SString LanguageCode(int language);
// The tag of the language on the language tabs of texts: its three-letter code.
inline SString LanguageTag(int language) {
    return LanguageCode(language);
}
// The message number of the language's name; -1 when it has none.
std::int32_t LanguageNameMessage(int language);
// Whether the language is Polish (12).
bool IsPolishLanguage(int language);
// Whether the language writes in letters of its own that the symbol-font shortcuts of the
// annotation edits would clash with: Polish (12) and Russian (17).
bool IsLocalLetterLanguage(int language);

// The text of the number; "NOTEXT" when none.
SString GetMessageText(std::int32_t id);
// The text of the position-tutor catalog.
SString GetMessageTextLinear(std::int32_t id);
// The text with its first letter upper-cased when it lies in "a" to "z".
SString GetCapitalizedMessageText(std::int32_t id);
// The text without "~" and "&"; case mode 2 upper-cases, 1 lower-cases its first letter.
SString GetPlainMessageText(std::int32_t id, int caseMode = 0);
// Plain text number 63 for a set flag, number 62 otherwise.
SString FlagMessageText(bool flag);
// A text prepared for a menu or control: case mode 2 capitalises the first letter; with strip
// every "~" and "&" is removed, without it every "~" becomes the mnemonic marker "&".
SString GetUiMessageText(std::int32_t id, bool strip = false, int caseMode = 0);
// Modifier flags of AppendShortcutText.
enum ShortcutFlags : int { ShortcutShift = 1, ShortcutCtrl = 2, ShortcutAlt = 4 };
// The text with a tab and the shortcut (Ctrl, Alt, Shift prefixes and the key) appended;
// unchanged when the key text is empty.
SString AppendShortcutText(const SString& text, const SString& keyText, int flags);
// The menu text of the number (top bit: append "..."), its mnemonic letter upper-cased and
// the shortcut appended.
SString GetMenuItemText(std::uint32_t id, const SString& keyText, int flags);
// "OK", "Canceled", "Stopped", "Write error", message 989 for 9, otherwise "Error".
SString GetStatusText(int status);
