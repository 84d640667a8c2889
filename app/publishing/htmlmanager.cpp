/*
 * Builds the engine publisher's page set in the output folder and uploads it. SetOptions comes
 * first, since the folder and the file names are taken from it. The methods that write a file add
 * its name to one shared list, and PublishLivePage sends the files on that list. Two flags link
 * the steps: one says that the PGN file exists, so the index page links to it, and the other that
 * the main page was already written, so the index page must not replace it.
 */
#include "app/publishing/htmlmanager.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/pgn/pgnwriter.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// The name of the current game's file beside the engine publisher's PGN file.
constexpr const char* kCurrentGameSuffix = "_live.pgn";
// The engine publisher's applet page after its page base.
constexpr const char* kEngineAppletSuffix = "_applet.htm";

} // namespace

// The overload for replay page options sets the same folder, file bases and applet suffix, so
// whichever is called last decides them.
void HTMLManager::SetOptions(const HtmlGeneratorOptions& jobOptions) {
    outputFolder = FolderPathWithSlash(DirEntry(jobOptions.outputFolder));
    SetFolder(outputFolder);
    gameFileBase = jobOptions.gameFileBase;
    pageBase = jobOptions.GetEffectiveGameFileName();
    appletPageSuffix = kEngineAppletSuffix;
}

// New marks start as true and the entry being opened is set to false. The first call clears entry
// mark 0 and section mark 0, records that section 0 starts at entry 0, and leaves both counts at
// 1. Once sectionCount reaches sectionCapacity no further start is recorded, and later entries
// keep clearing the same last section mark.
void HTMLManager::OpenGameEntry() {
    entryMarks.resize(static_cast<std::size_t>(entryCount) + 1, true);
    sectionMarks.resize(static_cast<std::size_t>(sectionCount) + 1, true);
    if (!continues)
        entryMarks[static_cast<std::size_t>(entryCount)] = false;
    sectionMarks[static_cast<std::size_t>(sectionCount)] = false;
    if (sectionCount < sectionCapacity) {
        sectionStarts.push_back(entryCount);
        ++sectionCount;
    }
    ++entryCount;
}

void HTMLManager::SetPageKinds(bool script, bool applet) {
    scriptPages = script;
    appletPage = applet;
}

std::string HTMLManager::PathOf(const SString& name) const {
    return std::string(outputFolder.GetStr()) + name.GetStr();
}

// Each name is held once, so rewriting a file does not upload it twice. The order of adding is the
// order of upload.
void HTMLManager::AddToSet(const SString& name) {
    if (std::find(pageSet.begin(), pageSet.end(), name) == pageSet.end())
        pageSet.push_back(name);
}

SString HTMLManager::GetPgnFileName() const {
    return gameFileBase + SString(".pgn");
}

SString HTMLManager::GetCurrentGameFileName() const {
    return gameFileBase + SString(kCurrentGameSuffix);
}

SString HTMLManager::GetIndexFileName() const {
    return pageBase + SString(".htm");
}

bool HTMLManager::CreatePgnFile() {
    const std::string path = PathOf(GetPgnFileName());
    // Opening for output would empty an existing file, so the test protects games already
    // published. The stream's own result is not looked at; the second test tells whether the file
    // is there.
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary);
    pgnPresent = std::filesystem::exists(path);
    if (pgnPresent)
        AddToSet(GetPgnFileName());
    return pgnPresent;
}

bool HTMLManager::AppendPgnText(const std::string& text) {
    // Creates the file on first use, so callers need not call CreatePgnFile themselves.
    if (!pgnPresent && !CreatePgnFile())
        return false;
    std::ofstream out(PathOf(GetPgnFileName()), std::ios::binary | std::ios::app);
    out << text;
    return static_cast<bool>(out);
}

bool HTMLManager::AppendGameToPageSetPgn(RZGame& game) {
    PgnWriter writer;
    std::string text;
    writer.AppendGame(game, text);
    return AppendPgnText(text);
}

bool HTMLManager::AppendDatabaseGamesToPgn(Database& database, int first, int last) {
    PgnWriter writer;
    std::string text;
    RZGame game;
    // The range is cut to the database: with 10 games, 0 to 99 becomes 1 to 10. An empty range
    // appends no text, but still creates the file if it is missing.
    last = std::min(last, database.GetGameCount());
    for (int n = std::max(first, 1); n <= last; ++n) {
        // One game object serves the whole loop, so the header is cleared to keep one game's
        // fields out of the next. A game that does not load is left out and the rest go on.
        game.header.Clear();
        if (database.LoadGame(n, &game, 0) == 0)
            writer.AppendGame(game, text);
    }
    return AppendPgnText(text);
}

bool HTMLManager::WriteAppletGameFile(RZGame& game, int number, const SString& scoreLine) {
    PgnWriter writer;
    // In PGN a semicolon starts a comment that runs to the end of the line, so readers skip this
    // line: "; game 12 score 1-0".
    std::string text = "; game " + std::to_string(number) + " score " + scoreLine.GetStr() + "\r\n";
    writer.AppendGame(game, text);
    // Truncated each time, so the file holds the latest game alone.
    std::ofstream out(PathOf(GetCurrentGameFileName()), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        return false;
    AddToSet(GetCurrentGameFileName());
    return true;
}

// Any kind other than kAppletPage gets the index file's name. An error while making the folder is
// not reported here; it shows when the stream cannot be opened and null is returned.
std::unique_ptr<HTMLstream> HTMLManager::OpenPageStream(int kind) {
    const SString name =
        kind == kAppletPage ? pageBase + SString(appletPageSuffix.c_str()) : GetIndexFileName();
    std::error_code ignored;
    std::filesystem::create_directories(outputFolder.GetStr(), ignored);
    std::unique_ptr<HTMLstream> stream = OpenHtmlFileStream(DirEntry(outputFolder), name);
    if (stream)
        AddToSet(name);
    if (stream && kind == kMainPage)
        ownMainPage = true;
    return stream;
}

bool HTMLManager::WriteIndexPage() {
    std::unique_ptr<HTMLstream> page =
        OpenHtmlFileStream(DirEntry(outputFolder), GetIndexFileName());
    if (!page)
        return false;
    *page << "<html><head><title>Live Games</title>\n"
          << "<meta http-equiv=\"refresh\" content=\"" << refreshMinutes * 60 << "\">\n"
          << "</head><body>\n";
    if (appletPage)
        *page << "<p><a href=\"" << pageBase.GetStr() << appletPageSuffix
              << "\">Live game</a></p>\n";
    if (pgnPresent)
        *page << "<p><a href=\"" << GetPgnFileName().GetStr() << "\">All games (PGN)</a></p>\n";
    *page << "</body></html>\n";
    // Closed before the test, so an error set by the close counts too and the page is not added to
    // the set.
    page->close();
    if (!*page)
        return false;
    AddToSet(GetIndexFileName());
    return true;
}

bool HTMLManager::PublishLivePage(const SString& url, const SString& subdir, const SString& user,
                                  const SString& password, plat::FtpSecurity security) {
    lastError.clear();
    // Reads and resets the flag in one step, so it covers this publication only, even if that
    // fails. The next one writes the index page again unless a main page stream has been opened in
    // between.
    const bool ownPage = std::exchange(ownMainPage, false);
    if (!ownPage && !WriteIndexPage())
        return FailLivePage("cannot write the pages into " + std::string(outputFolder.GetStr()));
    plat::RZFtpConnection connection(false, security);
    connection.SetCertificateFile(certificateFile);
    if (!connection.Connect(url.GetStr(), user.GetStr(), password.GetStr()) ||
        !connection.SetDirectory(subdir.GetStr()))
        return FailLivePage(connection.GetLastError());
    // Stops at the first failed upload, so files sent before it are already on the server. A
    // listed file that is no longer on disk is skipped and does not count as a failure.
    for (const SString& name : pageSet) {
        if (!std::filesystem::exists(PathOf(name)))
            continue;
        // Logged before the upload, so a failure line follows the name of the file it belongs to.
        WritePublishLog("File " + std::string(name.GetStr()));
        if (!connection.Upload(PathOf(name), name.GetStr()))
            return FailLivePage(connection.GetLastError());
    }
    return true;
}

bool HTMLManager::FailLivePage(const std::string& reason) {
    lastError = reason;
    // lastError keeps the full reason. The log line is cut again to 254 characters by
    // WritePublishLog, and after the 15 of "Upload failed: " that leaves 239 for the reason.
    WritePublishLog("Upload failed: " + reason.substr(0, 256));
    return false;
}
