// The generator's options, file names, escaping and bookkeeping tables.
#include "app/publishing/htmlmanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"

#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

namespace {

// The local time of day in seconds.
std::int32_t SecondsOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 13:05:10 gives 46800 + 300 + 10 = 47110.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

} // namespace

PageList::PageList() : pageGames(kPageCount, 0), downloadStarted(kPageCount, false) {}

// Keeps every index inside the tables: page 999 and page 1500 both use slot 999, and a negative
// page uses slot 0. Games of pages from 999 on are therefore counted together.
std::size_t PageList::Slot(int page) {
    // Pages past the tables' room share their last entry.
    return static_cast<std::size_t>(std::clamp(page, 0, kPageCount - 1));
}

// Searches in the order of adding, so when two entries carry the same keys the older one wins.
SString PageList::Find(std::int16_t kind, std::int32_t id) const {
    for (const Entry& entry : registry)
        if (entry.kind == kind && entry.id == id)
            return entry.text;
    return SString();
}

// Page numbers count up and are not reused when a page closes. From the start, the first call
// opens page 0 at depth 1 and a nested call opens page 1 at depth 2; EndPage then returns to depth
// 1, where CurrentPage is 0 again. At kMaxDepth a page still uses up a number, but CurrentPage
// goes on naming the page already recorded at that depth.
void PageList::BeginPage() {
    if (!keepCount)
        pageGames[Slot(pagesBegun)] = 0;
    if (depth < kMaxDepth) {
        gameCounter[static_cast<std::size_t>(depth + 1)] = 0;
        pageOfDepth[static_cast<std::size_t>(depth + 1)] = pagesBegun;
        ++depth;
    }
    ++pagesBegun;
}

// The per-page game counts are not cleared here. Numbering restarts at 0 and BeginPage zeroes each
// slot as its number comes round again, which it does only while keepCount is false.
void PageList::ResetForLivePublication() {
    std::erase_if(registry, [](const Entry& entry) { return entry.kind == 1; });
    depth = 0;
    pagesBegun = 0;
    pictureCounter = 0;
    gameCounter[0] = 0;
    keepCount = false;
}

// Without a resource folder the program folder stays empty until SetProgramFolder is called.
HTMLManager::HTMLManager() : timeStamp(SecondsOfDay()) {
    const std::string resources = plat::GetResourceFolder();
    if (!resources.empty())
        programFolder = resources + "/HTML";
}

HTMLManager::~HTMLManager() {
    // Script text is gathered in memory, so what is still pending must be written before the
    // object goes.
    FlushScriptFile();
}

// Everything derived from the options is renewed here, including the cached page style, which is
// emptied because it was made from the old options. The live page name falls back to the base name
// as given, not to the cleaned one used for the other files.
void HTMLManager::SetOptions(const HtmlPublishOptions& given) {
    options = given;
    ownPageStyle.clear();
    SetFolder(given.folderRoot);
    outputFolder = FolderPathWithSlash(DirEntry(given.folderRoot));
    baseName = GetBaseName(given);
    livePage = given.livePageName.Len() > 0 ? given.livePageName : given.baseName;
    gameFileBase = baseName;
    pageBase = livePage;
    appletPageSuffix = "java.htm";
    refreshInterval = given.interval;
    // Starts from 0, so the default mask does not survive. The switches overlap and are combined:
    // applet page and game info together give 0x383 | 0xC01 = 0xF83.
    uploadMask = 0;
    if (given.javaApplet)
        uploadMask |= UploadBit::kForAppletPage;
    if (given.javaScript)
        uploadMask |= UploadBit::kForScriptPages;
    if (given.xmlCode)
        uploadMask |= UploadBit::kForGameInfo;
}

SString HTMLManager::GetBaseName(const HtmlPublishOptions& given) {
    std::string name;
    for (char c : std::string(given.baseName.GetStr())) {
        // The cast is needed because tolower is undefined for negative char values. "My Club_2"
        // becomes "myclub2"; bytes outside a-z and 0-9 are dropped, not replaced, so different
        // names can end up the same.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))
            name += lower;
    }
    return SString(name.empty() ? "noname" : name.c_str());
}

SString HTMLManager::GetGamePageName(int n) const {
    return baseName + SString("g") + SString(std::to_string(n).c_str()) + SString(".htm");
}

// Depends on the page open at the moment of the call: with base name "club" it gives "clubj3" on
// page 3, and on page 0 the same name as GetFirstScriptName. No extension is added.
SString HTMLManager::GetScriptName() {
    return baseName + SString("j") + SString(std::to_string(CurrentPage()).c_str());
}

SString HTMLManager::GetFirstScriptName() const {
    return baseName + SString("j0");
}

SString HTMLManager::GetPgnName() const {
    return baseName + SString(".pgn");
}

SString HTMLManager::GetPictureName(int n) const {
    // -1 stands for the running picture counter.
    const int number = n == -1 ? pictureCounter : n;
    return baseName + SString("p") + SString(std::to_string(number).c_str());
}

SString HTMLManager::GetLastPathComponent(const DirEntry& entry) {
    std::string text = entry.GetFull().GetStr();
    // Starting the search at the last but one character passes over a final backslash, which stays
    // in the answer: "C:\pgn\web\" gives "web\". The size test keeps the unsigned subtraction from
    // wrapping on texts of 0 or 1 characters.
    const std::size_t searchEnd = text.size() > 1 ? text.size() - 2 : 0;
    const std::size_t at = text.rfind('\\', searchEnd);
    return SString(at == std::string::npos ? text.c_str() : text.substr(at + 1).c_str());
}

void HTMLManager::ConvertImage(const SString& source, const SString& destination) {
    Bitmap picture;
    if (picture.Load(DirEntry(source)) == ERR_NONE)
        picture.Save(DirEntry(destination));
}

SString HTMLManager::GetImagePath() const {
    switch (options.gifLocation) {
    case 1:
        return SString("../gif/");
    case 2: {
        std::string path = options.gifPath.GetStr();
        // The result goes in front of image names in a page, where the separator is a forward
        // slash: "..\web" becomes "../web/gif/".
        std::replace(path.begin(), path.end(), '\\', '/');
        return SString((path + "/gif/").c_str());
    }
    case 3:
        return SString();
    default:
        return SString("gif/");
    }
}

SString HTMLManager::GetLivePageStem(const HtmlPublishOptions& given, bool applet) {
    return applet ? given.livePageName + SString("java") : given.livePageName;
}

// Works on a single byte, not on a decoded character: byte 0xE9 becomes the numeric reference 233,
// and a character stored as several bytes becomes several references.
std::string HTMLManager::EscapeChar(unsigned char character) {
    if (character > 127 || character == '<' || character == '>' || character == '&' ||
        character == '"' || character == '\'')
        return "&#" + std::to_string(character) + ";";
    return std::string(1, static_cast<char>(character));
}

std::string HTMLManager::EscapeText(const SString& text) {
    std::string out;
    for (char c : std::string(text.GetStr()))
        out += EscapeChar(static_cast<unsigned char>(c));
    return out;
}

// The default path is worked out on each call and not stored, so it follows a later change of the
// output folder.
std::string HTMLManager::GetLogFile() const {
    if (!logFile.empty() || outputFolder.Len() == 0)
        return logFile;
    return OutputPath(SString(kLogFileName));
}

void HTMLManager::WritePublishLog(const std::string& line) const {
    if (const std::string path = GetLogFile(); !path.empty()) {
        // Opened for appending and closed again for each line, so earlier lines are kept. A log
        // that cannot be opened is passed over, and the message list still gets the line.
        std::ofstream log(path, std::ios::app);
        if (log)
            log << line.substr(0, 254) << '\n';
    }
    if (messageList != nullptr)
        messageList->Add(SString(line.substr(0, 254).c_str()));
}

void HTMLManager::StartMessageList() {
    FeedBackManager* feedback = GetFeedBackManager();
    // Without a feedback manager nothing changes: lines go on to the log file only, and the anchor
    // counter keeps its value.
    if (feedback == nullptr)
        return;
    messageList = &feedback->GetMessageList();
    messageList->Add(SString(kGeneratorLine));
    anchorCounter = 0;
}

std::string HTMLManager::OutputPath(const SString& name) const {
    return std::string(outputFolder.GetStr()) + name.GetStr();
}

// Uses the game count of the current page, so the answer can change as games are added to that
// page.
bool HTMLManager::ScriptCondition() const {
    return GetPageGames() > 0 && options.embeddedGames &&
           (options.playableGames || options.animate);
}
