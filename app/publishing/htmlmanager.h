#pragma once
// The HTML generator: turns games into replay pages (a board of piece images, buttons, the
// notation and the move data a script plays in the browser), list pages with a shared head,
// footer and style sheet, a download PGN file and the live-publishing files, and uploads them to
// FTP or FTPS destinations. It also keeps the engine publisher's page set (index page, live page,
// published PGN file and current game's file).
#include "app/matches/htmlgeneratoroptions.h"
#include "app/matches/htmlstream.h"
#include "app/publishing/htmlpublishoptions.h"
#include "app/publishing/publishedtextpage.h"
#include "framework/base/sstring.h"
#include "platform/internet/ftpconnection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BasicMessageList;
class Database;
class DirEntry;
class MoveLine;
class RZGame;
struct ReplayButton;
class RZText;
class SortedLONGArr;

// Upload mask bits: which files the next upload sends.
namespace UploadBit {
constexpr std::uint32_t kPgn = 0x01;
constexpr std::uint32_t kImages = 0x02;
constexpr std::uint32_t kNothing = 0x04;
constexpr std::uint32_t kEnginesPage = 0x08;
constexpr std::uint32_t kFramePages = 0x10;
constexpr std::uint32_t kScripts = 0x20;
constexpr std::uint32_t kMainPage = 0x40;
constexpr std::uint32_t kAppletPage = 0x80;
constexpr std::uint32_t kCurrentGame = 0x100;
constexpr std::uint32_t kAppletArchive = 0x200;
constexpr std::uint32_t kXmlFiles = 0x400;
constexpr std::uint32_t kPlayerFile = 0x800;
// The bits each live switch sets.
constexpr std::uint32_t kForAppletPage = 0x383;
constexpr std::uint32_t kForScriptPages = 0x73;
constexpr std::uint32_t kForGameInfo = 0xC01;
} // namespace UploadBit

// The output folder of every file written.
class FileManager {
public:
    explicit FileManager(const SString& folder = SString()) : folder(folder) {}
    void SetFolder(const SString& newFolder) { folder = newFolder; }
    const SString& GetFolder() const { return folder; }

private:
    SString folder;
};

// The page bookkeeping (a small stack of nested pages with their game counts), the link registry
// of page names given to games, and the picture counter.
class PageList {
public:
    static constexpr int kMaxDepth = 30;
    static constexpr int kPageCount = 1000;
    struct Entry {
        SString text;
        std::int16_t kind = 0;
        std::int32_t id = -1;
    };
    PageList();
    void Add(const Entry& entry) { registry.push_back(entry); }
    // The text of the first entry with both keys; empty when none.
    SString Find(std::int16_t kind, std::int32_t id) const;
    // Opens the next page one level deeper (the depth stops at kMaxDepth).
    void BeginPage();
    // Closes the page of the current depth (never below 0).
    void EndPage() { depth = depth > 0 ? depth - 1 : 0; }
    // Index of the page open at the current depth.
    int CurrentPage() const { return pageOfDepth[static_cast<std::size_t>(depth)]; }
    int& PageGames() { return pageGames[Slot(CurrentPage())]; }
    int GetPageGames() const { return pageGames[Slot(CurrentPage())]; }
    std::vector<bool>::reference DownloadStarted(int page) { return downloadStarted[Slot(page)]; }
    // The game counter of the current depth (k of the script variables).
    int& GameCounter() { return gameCounter[static_cast<std::size_t>(depth)]; }
    // The running game-file counter: the game counter of depth 0.
    int& GameFileCounter() { return gameCounter[0]; }
    int GetPagesBegun() const { return pagesBegun; }
    // Before a live publication: registry entries of kind 1 go, every counter restarts at 0.
    void ResetForLivePublication();

protected:
    std::int16_t pictureCounter = 0;

private:
    static std::size_t Slot(int page);
    std::vector<Entry> registry;
    std::array<int, kMaxDepth + 1> pageOfDepth{};
    std::array<int, kMaxDepth + 1> gameCounter{};
    std::vector<int> pageGames;
    std::vector<bool> downloadStarted;
    int depth = 0;
    int pagesBegun = 0;
    bool keepCount = false;
};

class HTMLManager : public FileManager, public PageList {
public:
    // The page kinds OpenPageStream opens.
    static constexpr int kMainPage = 64;
    static constexpr int kAppletPage = 128;
    // The page-set flag that says games were added to the published PGN file.
    static constexpr std::uint32_t kGamesAdded = 1;

    HTMLManager();
    virtual ~HTMLManager();

    // --- options and names ---
    // Copies the options: output folder, the cleaned base name, the live page name, refresh
    // interval and the upload mask of the live switches.
    void SetOptions(const HtmlPublishOptions& options);
    const HtmlPublishOptions& GetOptions() const { return options; }
    // The base name in lower case, letters a-z and digits only; "noname" when nothing is left.
    static SString GetBaseName(const HtmlPublishOptions& options);
    SString GetGamePageName(int n) const;
    SString GetScriptName();
    SString GetFirstScriptName() const;
    SString GetPgnName() const;
    SString GetPictureName(int n) const;
    // The text after the entry's last backslash (a final backslash does not count).
    static SString GetLastPathComponent(const DirEntry& entry);
    // Loads the picture and saves it under the destination name (whose extension chooses the
    // format); nothing when it does not load.
    static void ConvertImage(const SString& source, const SString& destination);
    // The text put in front of every piece image name, by the image location.
    SString GetImagePath() const;
    // The options' live page name, followed by "java" for the applet page.
    static SString GetLivePageStem(const HtmlPublishOptions& options, bool applet);
    static SString GetAppletArchiveName() { return SString("Rendlow.jar"); }
    static SString GetPlayerFileName() { return SString("client.swf"); }
    static SString GetCurrentGameXmlName() { return SString("currentgame.xml"); }
    // One character as HTML text: codes above 127 and the characters that end text or an
    // attribute (< > & " ') as numeric references, every other character itself.
    static std::string EscapeChar(unsigned char character);
    static std::string EscapeText(const SString& text);
    bool IsRefreshOn() const { return options.doPublish && refreshInterval > 0; }
    void SetRefreshInterval(int minutes) { refreshInterval = minutes; }
    std::uint32_t GetUploadMask() const { return uploadMask; }
    void SetUploadMask(std::uint32_t mask) { uploadMask = mask; }
    void SetCopyImages(bool on) { copyImages = on; }
    void SetFooter(bool on) { footer = on; }
    void SetLanguage(int value) { language = value; }
    // The program folder whose "gif" folder holds the piece images and whose applet and player
    // files are uploaded (the resource folder's "HTML" folder by default).
    void SetProgramFolder(const std::string& folder) { programFolder = folder; }
    std::int32_t GetTimeStamp() const { return timeStamp; }
    void SetTimeStamp(std::int32_t seconds) { timeStamp = seconds; }
    void SetAnchorCounter(int value) { anchorCounter = value; }
    // Where the publishing log goes (the generator's lines: uploads and their failures).
    void SetLogFile(const std::string& path) { logFile = path; }
    // The log's file: the one set, else "publog.txt" beside the pages in the output folder;
    // empty (the lines go to the message list only) while no output folder is set.
    std::string GetLogFile() const;
    static constexpr const char* kLogFileName = "publog.txt";
    // The generator's own line, first in a taken message list.
    static constexpr const char* kGeneratorLine = "Ardenix HTML Generator 2.1";
    // Writes the line to the log, and to the message list once one was taken.
    void WritePublishLog(const std::string& line) const;
    // Takes the feedback manager's message list (made on first use), which from now on shows
    // the generator's lines to the user, starting with the generator's own line; the anchor
    // counter becomes 0. Only for a generator on the main thread: the list opens a window.
    void StartMessageList();

    // --- replay pages and list page ---
    // Publishes the games: a frame set or a list page, then the piece images.
    void PublishGames(std::vector<RZGame*> games, const SString& title,
                      const std::vector<SString>* firstTimes = nullptr,
                      const std::vector<SString>* secondTimes = nullptr);
    void WriteGamePages(std::vector<RZGame*> games, const SString& title,
                        const std::vector<SString>* firstTimes,
                        const std::vector<SString>* secondTimes);
    // One game in the list page's stream, or on a page of its own; answers that page's name
    // (empty for a game embedded in the page).
    SString WriteEmbeddedGame(std::ostream& page, int gameNumber, RZGame& game,
                              const SString* firstTime, const SString* secondTime);
    // A game of a page: its anchor, the game, and the link to its own page when games are not
    // embedded.
    void WriteListedGame(std::ostream& page, int gameNumber, RZGame& game, const SString* firstTime,
                         const SString* secondTime);
    // Publishes the text as the page of the output folder: the text's own HTML writer writes
    // it with this publication's head, footer and escaping; with a loader its game links
    // become the page's replay games. False when the page cannot be written.
    bool PublishText(RZText& text, const SString& title, const SString& pageName,
                     PublishedTextPage::GameLoader loadGame);
    std::string WriteButton(const ReplayButton& button, const SString& pageName);
    // The script arrays of game k (the main line and every variation).
    std::string WriteGameMoveData(RZGame& game, int k);
    void WritePageHead(std::ostream& page, const SString& title, const std::string& extraStyle);
    void WritePageFooter(std::ostream& page);
    std::string WriteStyleSheet(bool withRules, const std::string& extra) const;
    // The style sheet with its rules that a replay game's own page carries.
    const std::string& OwnPageStyle();
    void WriteGameListPage(std::vector<RZGame*> games, const SString& title,
                           const std::vector<SString>* firstTimes,
                           const std::vector<SString>* secondTimes);

    // --- live files, download file, upload ---
    void WriteCurrentGameFile(RZGame& game, int number, const SString& text);
    // The current-game XML file, the download file and, with gameInfo, "gameinfo.xml".
    void WriteLiveFiles(RZGame& game, int gamesAdded, bool gameInfo, bool renewTimeStamp,
                        const std::array<std::int32_t, 2>* clocks);
    void WriteAppletPage();
    void PrepareDownloadPgn(int page, bool flag);
    // The first game of a page replaces the download file, the following ones are added.
    void AppendGameToPgn(RZGame& game);
    void WriteGamesToPgn(Database& database, const SortedLONGArr& selection);
    // Copies the piece images when the pages need them; with endMessageList the taken
    // message list then shows its end.
    void CopyPieceImages(bool endMessageList = false);
    // Sends the files of the upload mask to one destination; answers 0 when every file went.
    int UploadFiles(const SString& server, const SString& folder, const SString& login,
                    const SString& password, bool secure);
    void UploadToDestinations();
    int UploadPublishedFile(const SString& server, const SString& folder, const SString& login,
                            const SString& password, bool secure, const std::string& localFolder,
                            const std::string& fileName);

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
    // Appends the game to the page set's PGN file.
    bool AppendGameToPageSetPgn(RZGame& game);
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

    // Writes the index page (unless this publication wrote its own main page) and uploads every
    // page of the set into subdir of server url with the account. False with a reason in
    // GetLastError (which never holds the password).
    bool PublishLivePage(const SString& url, const SString& subdir, const SString& user,
                         const SString& password, plat::FtpSecurity security);
    const std::string& GetLastError() const { return lastError; }
    // The authorities an FTPS server's certificate is checked against (empty: the system's).
    void SetCertificateFile(const std::string& path) { certificateFile = path; }

private:
    std::string PathOf(const SString& name) const;
    // Keeps and logs the reason a live page could not be published; answers false.
    bool FailLivePage(const std::string& reason);
    std::string OutputPath(const SString& name) const;
    bool ScriptCondition() const;
    std::string ReadScriptPart(int part) const;
    void WriteScriptFile();
    // Appends the 64 square images of the game's start position, a8 carrying the name.
    void WriteBoardImages(std::string& out, RZGame& game, const SString& a8Name) const;
    // Appends the arrays of the line, its variations' arrays first.
    void WriteGameArrays(std::string& out, const MoveLine& line, int& levelCounter, int level,
                         int root, int move, int k);
    // Appends the wrappers of game k's steps, each calling the step and then GMS.
    void AppendPerGameWrappers(std::string& text, int k, const SString& pageName) const;
    // Appends the script arrays of game k.
    void AppendGameMoveData(std::string& out, RZGame& game, int k);
    // Appends the notation of game k with its move links.
    void AppendNotation(std::string& out, RZGame& game, int k) const;
    std::string BodyTag() const;
    void AppendToScriptFile(const std::string& text, bool create);
    // The page's script file's text kept in memory (cleared first with create), to append to.
    std::string& ScriptFileText(bool create);
    // Writes the page's script file kept in memory.
    void FlushScriptFile();
    // Logs the failed upload of the file or folder; answers -1.
    int ReportUploadError(const std::string& name, const std::string& reason) const;
    int UploadImages(const SString& server, const SString& folder, const SString& login,
                     const SString& password, bool secure);

    // The number of games of the most recent frame-version publication, shared by all
    // generators (their frame pages are uploaded).
    static int lastFrameGames;

    HtmlPublishOptions options;
    SString baseName{"noname"};
    SString livePage{"noname"};
    int language = 0;
    int refreshInterval = 2;
    std::uint32_t uploadMask = 0x2E;
    bool copyImages = false;
    // The style sheet of a replay game's own page, made from the options once they are set.
    std::string ownPageStyle;
    int anchorCounter = 0;
    bool firstPass = true;
    std::int32_t timeStamp = 0;
    bool footer = true;
    bool framePage = false;
    std::array<int, 6> startSquares{};
    std::string programFolder;
    std::string logFile;
    // The message list taken by StartMessageList (the feedback manager's); null before.
    BasicMessageList* messageList = nullptr;
    std::string appletPageSuffix{"java.htm"};
    std::string pendingScript;
    SString pendingScriptName;
    bool pendingScriptCreate = false;

    bool AppendPgnText(const std::string& text);
    bool WriteIndexPage();
    // Set when the publication's main page was written by its owner (a tournament page), which
    // the index page then leaves in place.
    bool ownMainPage = false;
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
