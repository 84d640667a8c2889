// The live-publishing files, the download PGN file, the piece images and the uploads.
#include "app/publishing/htmlmanager.h"

#include "app/chess/evalscore.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/messagelist.h"
#include "app/db/database/database.h"
#include "app/pgn/pgnwriter.h"
#include "app/textexport/xmlfiletxt.h"
#include "framework/base/direntry.h"
#include "platform/internet/ftpconnection.h"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The evaluation kept at the move, or empty.
std::string EvaluationAt(const MoveNode& node) {
    // The null test has to come first: a move without annotations has no object to ask for an
    // evaluation.
    if (node.annotations == nullptr || !node.annotations->HasEngineEval())
        return std::string();
    return node.annotations->GetEngineEval().ToText().GetStr();
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    // struct tm counts months from 0 and years from 1900, hence the two additions.
    std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Names of the files in the folder's "gif" subfolder whose extension is exactly ".gif"; the
// comparison is case-sensitive, so "K.GIF" is passed over. A subfolder that cannot be opened gives
// an empty list, because the error code takes the place of an exception.
std::vector<std::string> GifFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder + "/gif", error))
        if (entry.path().extension() == ".gif")
            names.push_back(entry.path().filename().string());
    // A directory is iterated in no specified order; sorting makes copies and uploads run in the
    // same order each time.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Writes the game as one line of fields separated by semicolons: number, both short names, the
// number again, the caller's text, the evaluation and then one field per move. The text must bring
// its own closing semicolon. With number 0, the text "0;0;0;0;0;" and no moves, the names are
// followed by seven "0;" fields.
void HTMLManager::WriteCurrentGameFile(RZGame& game, int number, const SString& text) {
    MoveLine& line = game.body.mainLine;
    // Must run before the loop below, which reads the text of every node.
    line.FillTexts(game.body.setup);
    std::string evaluation = "0";
    // A game without moves keeps "0". Otherwise the last move's evaluation counts, then that of
    // the move before it, and a single space stands in when neither has one, so the field is never
    // empty.
    if (line.count > 0) {
        evaluation = EvaluationAt(line.nodes[line.count - 1]);
        if (evaluation.empty() && line.count >= 2)
            evaluation = EvaluationAt(line.nodes[line.count - 2]);
        if (evaluation.empty())
            evaluation = " ";
    }
    std::string out = "game=;" + std::to_string(number) + ";" +
                      game.header.whitePlayer.GetShortName().GetStr() + ";" +
                      game.header.blackPlayer.GetShortName().GetStr() + ";" +
                      std::to_string(number) + ";" + text.GetStr() + evaluation + ";";
    for (int i = 0; i < line.count; ++i)
        out += std::string(line.nodes[i].text) + ";";
    std::ofstream file(OutputPath(SString("currentgame.txt")), std::ios::trunc);
    file << out << "\n";
}

// Writes the XML document of the current game, restarts the download PGN with that game,
// optionally writes the game-info file, and copies the piece images. It only writes locally;
// UploadToDestinations sends the results afterwards, guided by the upload mask.
void HTMLManager::WriteLiveFiles(RZGame& game, int gamesAdded, bool gameInfo, bool renewTimeStamp,
                                 const std::array<std::int32_t, 2>* clocks) {
    anchorCounter = 0;
    BeginPage();
    PageGames() += gamesAdded;
    std::error_code ignored;
    fs::create_directories(outputFolder.GetStr(), ignored);
    XMLFileTxt writer;
    // Without clocks the writer is simply not told any times.
    if (clocks != nullptr)
        writer.SetClocks((*clocks)[0], (*clocks)[1]);
    // The stamp is the number of seconds since local midnight: 14:30:05 gives 14 * 3600 + 30 * 60
    // + 5 = 52205. When no renewal is asked for, the document carries the earlier stamp again.
    if (renewTimeStamp) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        timeStamp = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    }
    writer.SetGameId(timeStamp);
    writer.SetDatabaseName(GetPgnName());
    writer.WriteGameDocument(game);
    writer.SaveTo(DirEntry(SString(OutputPath(GetCurrentGameXmlName()).c_str())));
    // Resetting the mark of page 0 makes the next AppendGameToPgn on that page replace the PGN
    // file, so repeated live publications do not pile up copies of the same game.
    PrepareDownloadPgn(0, false);
    AppendGameToPgn(game);
    // UploadFiles clears this bit once the PGN file has gone out, so it has to be set again for
    // the newly written one.
    uploadMask |= UploadBit::kPgn;
    if (gameInfo) {
        std::ofstream info(OutputPath(SString("gameinfo.xml")), std::ios::trunc);
        info << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<livegameinfo>\n<timestamp>"
             << TodayText() << "</timestamp>\n</livegameinfo>\n";
    }
    CopyPieceImages();
}

// Writes a page that shows the game of WriteCurrentGameFile in an applet and links the PGN file.
// When the page stream cannot be had, nothing is written.
void HTMLManager::WriteAppletPage() {
    std::unique_ptr<HTMLstream> page = OpenPageStream(kAppletPage);
    if (!page)
        return;
    // The same page goes to every destination, so the path in it is built from the first
    // destination's folder: "live" gives "live/currentgame.txt". The folder is escaped because it
    // ends up inside a quoted attribute.
    const std::string folder = EscapeText(options.subdirs[0]);
    *page
        << "<html><head><title>Applet Game</title>\n"
        << "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
        << "</head>\n<body bgcolor=\"#FEFDE8\">\n<br><br><center>\n"
        << "<!-- Copy the lines from here to the end mark into another HTML page to show the\n"
        << "     live game with its applet and the PGN file of all games. -->\n"
        << "<applet archive=\"Rendlow.jar\" code=\"JRendlow.class\" width=\"453\" height=\"444\">\n"
        << "<param name=\"gamePath\" value=\"" << folder << "/currentgame.txt\">\n"
        << "<param name=\"pollTime\" value=\"" << refreshInterval << "\">\n"
        << "</applet><BR><BR>\n"
        << "All games of this match as PGN <a href=\"" << GetPgnName().GetStr()
        << "\"> here</a>\n<!-- end of the copied lines -->\n</center></body></html>\n";
}

// Makes sure the PGN file exists and sets the page's mark, which steers AppendGameToPgn: false
// lets the next game replace the file, true lets it be appended. The content of an existing file
// is not touched here.
void HTMLManager::PrepareDownloadPgn(int page, bool flag) {
    const std::string path = OutputPath(GetPgnName());
    // The test is needed because opening the stream would empty a file that is already there.
    if (!fs::exists(path))
        std::ofstream(path, std::ios::binary);
    DownloadStarted(page) = flag;
}

// The first game after a cleared mark truncates the file and later ones are appended: three games
// in a row open it with trunc, app and app.
void HTMLManager::AppendGameToPgn(RZGame& game) {
    const std::string path = OutputPath(GetPgnName());
    // Read before the mark is set in the next line; the other way round no game would ever replace
    // the file.
    const bool replace = !DownloadStarted(CurrentPage());
    DownloadStarted(CurrentPage()) = true;
    PgnWriter writer;
    std::string text;
    writer.AppendGame(game, text);
    std::ofstream out(path, std::ios::binary | (replace ? std::ios::trunc : std::ios::app));
    out << text;
}

// Exports the whole database, games 1 to GetGameCount(), whatever the selection holds.
void HTMLManager::WriteGamesToPgn(Database& database, const SortedLONGArr& selection) {
    (void)selection;
    const std::string path = OutputPath(GetPgnName());
    // The temporary stream closes at the end of this statement, so the file is empty and released
    // before the games are added.
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    pgnPresent = true;
    AppendDatabaseGamesToPgn(database, 1, database.GetGameCount());
}

// Copies the program's piece images next to the pages. Existing copies are overwritten, and a file
// that fails to copy does not keep the others from being copied.
void HTMLManager::CopyPieceImages(bool endMessageList) {
    // Comes before the copyImages test, so the message list is finished even when no images are
    // wanted.
    if (endMessageList && messageList != nullptr)
        messageList->Finish();
    if (!copyImages)
        return;
    std::string target = outputFolder.GetStr();
    // Location 3 puts the images directly beside the pages, any other value into "gif". The name
    // is appended without a separator, so outputFolder has to end with one.
    if (options.gifLocation != 3)
        target += "gif";
    std::error_code ignored;
    fs::create_directories(target, ignored);
    for (const std::string& name : GifFiles(programFolder))
        fs::copy_file(programFolder + "/gif/" + name, target + "/" + name,
                      fs::copy_options::overwrite_existing, ignored);
}

// Logs the reason, cut to 256 characters, and answers -1, so that a caller can log and set its
// result in one statement.
int HTMLManager::ReportUploadError(const std::string& name, const std::string& reason) const {
    WritePublishLog("Error uploading " + name + ": " + reason.substr(0, 256));
    return -1;
}

// Sends one file, with up to three attempts. Each attempt opens a new connection, so a broken
// session is not carried over, and a failure in any step moves on to the next attempt. Returns 0
// at the first success and -1 after the third failure. The local folder and the file name are
// joined as they are, so the folder must end with a separator.
int HTMLManager::UploadPublishedFile(const SString& server, const SString& folder,
                                     const SString& login, const SString& password, bool secure,
                                     const std::string& localFolder, const std::string& fileName) {
    WritePublishLog("File " + fileName);
    int result = -1;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (attempt > 1)
            WritePublishLog("Attempt " + std::to_string(attempt) + " for " + fileName);
        plat::RZFtpConnection connection(false, secure ? plat::FtpSecurity::Tls
                                                       : plat::FtpSecurity::Plain);
        connection.SetCertificateFile(certificateFile);
        if (!connection.Connect(server.GetStr(), login.GetStr(), password.GetStr())) {
            WritePublishLog("Upload failed: " + connection.GetLastError().substr(0, 256));
            result = -1;
            continue;
        }
        if (!connection.SetDirectory(folder.GetStr())) {
            result = ReportUploadError(folder.GetStr(), connection.GetLastError());
            continue;
        }
        if (!connection.Upload(localFolder + fileName, fileName)) {
            result = ReportUploadError(fileName, connection.GetLastError());
            continue;
        }
        return 0;
    }
    return result;
}

// Sends all piece images over a single connection and without repeated attempts, unlike
// UploadPublishedFile. Returns 0 only when every image went.
int HTMLManager::UploadImages(const SString& server, const SString& folder, const SString& login,
                              const SString& password, bool secure) {
    plat::RZFtpConnection connection(false,
                                     secure ? plat::FtpSecurity::Tls : plat::FtpSecurity::Plain);
    connection.SetCertificateFile(certificateFile);
    const std::string destination = folder.GetStr();
    // For location 0 the images go into a subfolder: "chess" becomes "chess/gif", and an empty
    // folder becomes "gif". For other locations they go into the destination folder itself.
    std::string remote = destination;
    if (options.gifLocation == 0)
        remote = remote.empty() ? "gif" : remote + "/gif";
    // With the images in "gif", that folder is made inside the destination folder when the
    // server lacks it; a missing destination folder stays a failure.
    const bool connected = connection.Connect(server.GetStr(), login.GetStr(), password.GetStr());
    const bool hasFolder = connected && connection.SetDirectory(destination);
    // The conditions are evaluated left to right, so no folder is made when connecting failed or
    // the destination folder is missing.
    if (!hasFolder || (options.gifLocation == 0 && !connection.MakeDirectory(remote)) ||
        !connection.SetDirectory(remote)) {
        WritePublishLog("Upload failed: " + connection.GetLastError().substr(0, 256));
        return -1;
    }
    // The first failing image ends the transfer; the caller then leaves the image bit set, so the
    // whole set is tried again at a later upload.
    for (const std::string& name : GifFiles(programFolder))
        if (!connection.Upload(programFolder + "/gif/" + name, name)) {
            WritePublishLog("Upload failed: " + connection.GetLastError().substr(0, 256));
            return -1;
        }
    return 0;
}

// Sends one destination the file groups whose bits are set in uploadMask. A group that fails is
// counted but does not stop the groups after it; the result is 0 only when none failed.
int HTMLManager::UploadFiles(const SString& server, const SString& folder, const SString& login,
                             const SString& password, bool secure) {
    const std::string out = outputFolder.GetStr();
    // The separator is added here because UploadPublishedFile joins folder and name directly.
    const std::string program = programFolder + "/";
    const std::string B = baseName.GetStr();
    int failures = 0;
    // Sends the files of one bit; a bit whose files are sent once is cleared when all went.
    const auto send = [&](std::uint32_t bit, bool clear, const std::string& local,
                          const std::vector<std::string>& names) {
        if (!(uploadMask & bit))
            return;
        bool all = true;
        // The loop goes on after a failed file, so one bad transfer does not hold back the rest of
        // its group.
        for (const std::string& name : names)
            if (UploadPublishedFile(server, folder, login, password, secure, local, name) != 0)
                all = false;
        if (!all)
            ++failures;
        else if (clear)
            uploadMask &= ~bit;
    };
    send(UploadBit::kScripts, false, out, {B + "j0.js", B + "j0c.js"});
    // With base name "base" and two frame games the list is baseb.htm, baseg0.htm and baseg1.htm.
    std::vector<std::string> frames{B + "b.htm"};
    for (int i = 0; i < lastFrameGames; ++i)
        frames.push_back(B + "g" + std::to_string(i) + ".htm");
    if (options.useFrames)
        send(UploadBit::kFramePages, false, out, frames);
    send(UploadBit::kMainPage, false, out, {std::string(livePage.GetStr()) + ".htm"});
    // Groups sent with true drop their bit after success and stay away until it is set again;
    // those sent with false go out at every upload while their bit is set.
    send(UploadBit::kAppletPage, true, out, {std::string(livePage.GetStr()) + "java.htm"});
    send(UploadBit::kEnginesPage, true, out, {"engines.htm"});
    send(UploadBit::kPgn, true, out, {B + ".pgn"});
    send(UploadBit::kCurrentGame, false, out, {"currentgame.txt"});
    send(UploadBit::kAppletArchive, true, program, {GetAppletArchiveName().GetStr()});
    if (options.uploadClient)
        send(UploadBit::kPlayerFile, true, program, {GetPlayerFileName().GetStr()});
    send(UploadBit::kXmlFiles, false, out, {"currentgame.xml", "gameinfo.xml"});
    // The images need both the bit and copyImages. The bit is dropped only after a complete
    // transfer.
    if ((uploadMask & UploadBit::kImages) && copyImages) {
        if (UploadImages(server, folder, login, password, secure) == 0)
            uploadMask &= ~UploadBit::kImages;
        else
            ++failures;
    }
    return failures == 0 ? 0 : -1;
}

// Runs UploadFiles for each configured destination. The count is clamped because it indexes the
// fixed option arrays; a negative count uploads nothing.
void HTMLManager::UploadToDestinations() {
    const std::uint32_t remembered = uploadMask;
    const int count = std::clamp(options.numberDestinations, 0, kHtmlDestinationCount);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        UploadFiles(options.urls[at], options.subdirs[at], options.names[at], options.extras[at],
                    options.secure[at]);
        // UploadFiles clears the bits of files that are sent once. During the first pass the mask
        // is put back after each destination; otherwise the second destination would miss whatever
        // the first had already received.
        if (firstPass)
            uploadMask = remembered;
    }
    firstPass = false;
}
