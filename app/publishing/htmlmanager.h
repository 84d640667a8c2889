#pragma once
// The HTML generator: writes the page set of running games (the index page, the live page, the
// published PGN file and the current game's file) into a local output folder and uploads the set
// to an FTP server.
#include "app/matches/htmlgeneratoroptions.h"
#include "app/matches/htmlstream.h"
#include "framework/base/sstring.h"
#include "platform/internet/ftpconnection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Database;
class RZGame;

class HTMLManager {
public:
    // The page kinds OpenPageStream opens.
    static constexpr int kAppletPage = 128;
    // The page-set flag that says games were added to the published PGN file.
    static constexpr std::uint32_t kGamesAdded = 1;

    HTMLManager() = default;

    // Takes a copy of the job's options: the output folder and the base names.
    void SetOptions(const HtmlGeneratorOptions& options);
    // The output folder, ending in a separator.
    const SString& GetOutputFolder() const { return outputFolder; }

    // Opens the next entry of the game index: clears its mark (unless the index continues),
    // clears the current section's mark, starts a new section while there is room, and counts
    // the entry.
    void OpenGameEntry();
    int GetEntryCount() const { return entryCount; }
    int GetSectionCount() const { return sectionCount; }

    void SetPageSetFlags(std::uint32_t flags) { pageSetFlags = flags; }
    void AddPageSetFlags(std::uint32_t flags) { pageSetFlags |= flags; }
    std::uint32_t GetPageSetFlags() const { return pageSetFlags; }
    // The flag that the page set is a live one (its pages refresh themselves).
    void SetLiveFlag(int flag) { liveFlag = flag; }
    int GetLiveFlag() const { return liveFlag; }
    // The refresh period of the live pages in minutes (at least 1).
    void SetRefreshPeriod(int minutes) { refreshMinutes = minutes < 1 ? 1 : minutes; }
    int GetRefreshPeriod() const { return refreshMinutes; }
    // Which page kinds the set holds: the script replay pages and the applet page.
    void SetPageKinds(bool scriptPages, bool appletPage);

    // Creates the published PGN file as an empty database when it is missing; marks it present.
    bool CreatePgnFile();
    // Appends the game to the published PGN file.
    bool AppendGameToPgn(RZGame& game);
    // Appends games first to last (counting from 1) of the database to the published PGN file.
    bool AppendDatabaseGamesToPgn(Database& database, int first, int last);
    // Writes the current game's file (PGN) with the game's number and the score line.
    bool WriteAppletGameFile(RZGame& game, int number, const SString& scoreLine);
    // A stream writing the page of the kind into the output folder; null when it cannot be
    // opened. The page becomes part of the set.
    std::unique_ptr<HTMLstream> OpenPageStream(int kind);

    // The file names of the set (without folder).
    SString GetPgnFileName() const;
    SString GetCurrentGameFileName() const;
    SString GetIndexFileName() const;

    // Writes the index page and uploads every page of the set into subdir of server url with
    // the account. False with a reason in GetLastError (which never holds the password).
    bool PublishLivePage(const SString& url, const SString& subdir, const SString& user,
                         const SString& password, plat::FtpSecurity security);
    const std::string& GetLastError() const { return lastError; }
    // The authorities an FTPS server's certificate is checked against (empty: the system's).
    void SetCertificateFile(const std::string& path) { certificateFile = path; }

private:
    std::string PathOf(const SString& name) const;
    bool AppendPgnText(const std::string& text);
    bool WriteIndexPage();
    void AddToSet(const SString& name);

    SString outputFolder;
    SString gameFileBase{"games"};
    SString pageBase{"index"};
    std::uint32_t pageSetFlags = 0;
    int liveFlag = 0;
    int refreshMinutes = 5;
    bool scriptPages = true;
    bool appletPage = false;
    bool pgnPresent = false;
    // Game index.
    int entryCount = 0;
    int sectionCount = 0;
    int sectionCapacity = 64;
    bool continues = false;
    std::vector<int> sectionStarts;
    std::vector<bool> entryMarks;
    std::vector<bool> sectionMarks;
    std::vector<SString> pageSet;
    std::string lastError;
    std::string certificateFile;
};
