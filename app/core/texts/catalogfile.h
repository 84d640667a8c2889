#pragma once
// Message catalog files: the reader of whole text files that the catalogs share with other
// data files, the message folders with their language sub-folders, the error reports of the
// catalog readers, and the questions about the languages whose catalogs are installed.
// The folders: "Messages" in the program's resource folder holds the symbol files ("Frame.inc",
// "Countries.inc", "Textures.inc", "PosTutor.inc", "App.inc") and one sub-folder per language
// with the text files ("Frame.strings", "Countries.strings", ..., "cities.strings").
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The largest file that ReadTextFile reads, in bytes.
inline constexpr std::int64_t MaxTextFileLength = 249999;

// Reads the whole file into a new text; with unscramble every byte is first combined with
// the program's 35-character phrase key. Null when the file cannot be opened or holds
// 250,000 bytes or more.
std::unique_ptr<SString> ReadTextFile(const DirEntry& path, bool unscramble);

// Receives the error texts of the catalog readers ("Cannot find ...", syntax errors).
using CatalogErrorHandler = std::function<void(const SString& text)>;
// Sets where catalog errors go (the application shows them in a message box); an empty
// handler writes them to the standard error stream.
void SetCatalogErrorHandler(CatalogErrorHandler handler);
// Hands an error text to the catalog error handler.
void ReportCatalogError(const SString& text);

// Starts reading the frame and application catalogs of the language (0 to 17) on a thread of
// their own, so that the reading overlaps the rest of the start. The message manager that
// later reads the same files takes the result (with the same error reports, handed to the
// handler set by then); a catalog of other files is read as before. Each result is taken
// once; a later call replaces results nobody took.
void PrefetchProgramCatalogs(int language);

// The folder of the frame catalogs: "Messages" in the program's resource folder.
DirEntry GetMessageFolder();
// The folder of the application catalog: the same "Messages" folder.
DirEntry GetAppMessageFolder();
// The language's sub-folder of the folder, or its "English" sub-folder when the language's
// does not exist.
DirEntry GetLanguageFolder(const DirEntry& folder, int language);
// A file in a folder.
DirEntry FileInFolder(const DirEntry& folder, const SString& name);

// Whether the language's sub-folder of the frame folder holds "Frame.strings".
bool IsLanguageAvailable(int language);
// The countries text and symbol files of the language; false when the language is not
// available.
bool GetCountriesCatalogFiles(int language, DirEntry& textFile, DirEntry& symbolFile);
// Appends the name of English with number 0, then every available language 1 to 17 except 7
// with its name and number.
void GetAvailableLanguages(std::vector<SString>& names, std::vector<int>& numbers);
// The number (30000 up) of the countries message whose text in any available language equals
// the text; 0 when none. The countries catalogs stay loaded for later calls; an empty text frees
// them and answers 0.
std::int32_t CountriesMessageOfAnyLanguageText(const SString& text);
