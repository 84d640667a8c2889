/*
 * Turns a clicked call's argument text into a link object and follows that link into another
 * database. Parse splits the text at commas and builds the link; OpenInDatabase then resolves the
 * path against the page's database, opens the result and hands it to the virtual ShowTarget, which
 * the game and text links override to show their own kind of window. The database stays open only
 * while ShowTarget runs, so whatever it shows must hold its own reference. GetScriptCall goes the
 * other way and writes text whose arguments Parse can read back.
 */
#include "app/shell/quarnhtmlexternlinks.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/editor/editorlinkmanager.h"
#include "app/notation/model/movetextletters.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/rzframewinmgr.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int kDatabaseNotOpened = 2098;
constexpr int kKindExternGame = 26;

// N commas give N + 1 tokens, so the result is never empty: "7,,2)" becomes "7", "" and "2)", and
// an empty text becomes one empty token.
std::vector<std::string> SplitAtCommas(const SString& arguments) {
    const std::string text(arguments.GetStr(), arguments.Len());
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        tokens.push_back(text.substr(start, comma - start));
    // The piece after the last comma is added here; when the text ends in a comma, start equals
    // its length and substr gives an empty token.
    tokens.push_back(text.substr(start));
    return tokens;
}

// A token beyond the end reads as empty, so optional arguments need no check in Parse: a missing
// number becomes 0 and a missing path an empty path.
std::string TokenAt(const std::vector<std::string>& tokens, std::size_t n) {
    return n < tokens.size() ? tokens[n] : std::string();
}

// The leading decimal digits (an optional minus first); 0 without digits, kept in int range.
int LeadingNumber(const std::string& token) {
    std::size_t k = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (negative)
        k = 1;
    long long value = 0;
    // The cap is applied at each digit, so the next multiplication by ten cannot overflow long
    // long: "99999999999" ends as 2147483647. Reading stops at the first other character, which is
    // how "3)" gives 3.
    for (; k < token.size() && token[k] >= '0' && token[k] <= '9'; ++k)
        value = std::min<long long>(value * 10 + (token[k] - '0'), 0x7FFFFFFF);
    return static_cast<int>(negative ? -value : value);
}

// The path token without its one closing parenthesis.
SString PathToken(std::string token) {
    // The call's closing parenthesis is attached to the path only when no tab follows; in
    // "7,path,3)" it belongs to the tab token, where LeadingNumber stops before it.
    if (!token.empty() && token.back() == ')')
        token.pop_back();
    return SString(token.c_str(), 0, static_cast<unsigned>(token.size()), true);
}

SString Separated(const SString& path, char from, char to) {
    std::string text(path.GetStr(), path.Len());
    std::replace(text.begin(), text.end(), from, to);
    return SString(text.c_str(), 0, static_cast<unsigned>(text.size()), true);
}
} // namespace

QuarnHtmlExternGameListLink::QuarnHtmlExternGameListLink(int gameNumber,
                                                         const SString& relativePath, int listTab)
    : HtmlExternGameListLink(gameNumber), relativePath(relativePath), listTab(listTab) {}

QuarnHtmlExternGameListLink::QuarnHtmlExternGameListLink(int kind, int gameNumber,
                                                         const SString& relativePath, int listTab)
    : HtmlExternGameListLink(kind, gameNumber), relativePath(relativePath), listTab(listTab) {}

std::unique_ptr<AHtmlLink> QuarnHtmlExternGameListLink::Parse(const SString& arguments) {
    const std::vector<std::string> tokens = SplitAtCommas(arguments);
    return std::make_unique<QuarnHtmlExternGameListLink>(LeadingNumber(TokenAt(tokens, 0)),
                                                         PathToken(TokenAt(tokens, 1)),
                                                         LeadingNumber(TokenAt(tokens, 2)));
}

SString QuarnHtmlExternGameListLink::ResolvePath(EditorLinkManager& owner) const {
    // Only a link database has a main file to start from; for another kind the empty path makes
    // OpenInDatabase report a failure.
    auto* linked = dynamic_cast<RzgLinkDatabase*>(owner.GetDatabase());
    if (linked == nullptr)
        return SString();
    // The stored path is written with backslashes; the main file's folders are walked the same.
    const SString mainFile = Separated(linked->GetDatabase().path, '/', '\\');
    return Separated(EditorLinkManager::ResolveRelativeDatabasePath(mainFile, relativePath), '\\',
                     '/');
}

bool QuarnHtmlExternGameListLink::OpenInDatabase(EditorLinkManager& owner) {
    const SString path = ResolvePath(owner);
    DBManager* databases = GetDBManager();
    // An empty path or an absent manager skips the opening and ends in the same error message as a
    // database that fails to open.
    Database* database =
        databases != nullptr && path.Len() > 0 ? databases->OpenDatabase(path) : nullptr;
    if (database == nullptr) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(GetMessageText(kDatabaseNotOpened) + " " + path);
        return false;
    }
    // The target is shown before this method gives up its reference, and the reference is released
    // whether or not showing succeeded. A false result from here comes without a message.
    const bool shown = ShowTarget(*database);
    databases->CloseDatabase(database);
    return shown;
}

bool QuarnHtmlExternGameListLink::ShowTarget(Database& database) {
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    DBListFrameWnd* frame = frames != nullptr ? frames->OpenDBListFrame(&database) : nullptr;
    if (frame == nullptr)
        return false;
    // Tabs 0 and 1 both mean the game list, and a call without a tab parses to 0. For a higher tab
    // the game number is not used.
    if (listTab > 1) {
        frame->ShowTab(listTab);
    } else {
        frame->ShowGameList();
        frame->GotoLine(GetGameNumber());
    }
    frames->ActivateFrame(frame);
    return true;
}

// The tab is passed as 1 only to fill the base's field; this class's ShowTarget does not read it.
QuarnHtmlExternGamLink::QuarnHtmlExternGamLink(int gameNumber, const SString& relativePath)
    : QuarnHtmlExternGameListLink(kKindExternGame, gameNumber, relativePath, 1) {}

std::unique_ptr<AHtmlLink> QuarnHtmlExternGamLink::Parse(const SString& arguments) {
    const std::vector<std::string> tokens = SplitAtCommas(arguments);
    return std::make_unique<QuarnHtmlExternGamLink>(LeadingNumber(TokenAt(tokens, 0)),
                                                    PathToken(TokenAt(tokens, 1)));
}

SString QuarnHtmlExternGamLink::GetDescription() const {
    return LocalizeMoveText(header.whitePlayer.GetName(1) + " - " + header.blackPlayer.GetName(1) +
                            "  " + header.GetResultValue().GetResultText());
}

// The arguments written here are the ones Parse expects: game 12 gives "12," followed by the path
// and a parenthesis, which PathToken takes off again.
SString QuarnHtmlExternGamLink::GetScriptCall() const {
    return SString(kCallPrefix) + "tag_externgame," + SString(GetGameNumber()) + "," +
           GetRelativePath() + ")";
}

bool QuarnHtmlExternGamLink::ShowTarget(Database& database) {
    GeneralFunctions* functions = GetGeneralFunctions();
    return functions != nullptr &&
           functions->OpenGameInWindow(GetGameNumber(), &database, nullptr,
                                       GeneralFunctions::kPlyNone, false) != nullptr;
}

// Text links carry the same kind number as game links, so the kind alone cannot tell the two
// apart; the class and the name in the script call do.
QuarnHtmlExternTextLink::QuarnHtmlExternTextLink(int textNumber, const SString& relativePath)
    : QuarnHtmlExternGameListLink(kKindExternGame, textNumber, relativePath, 1) {}

std::unique_ptr<AHtmlLink> QuarnHtmlExternTextLink::Parse(const SString& arguments) {
    const std::vector<std::string> tokens = SplitAtCommas(arguments);
    return std::make_unique<QuarnHtmlExternTextLink>(LeadingNumber(TokenAt(tokens, 0)),
                                                     PathToken(TokenAt(tokens, 1)));
}

SString QuarnHtmlExternTextLink::GetDescription() const {
    const SString& title = header.tournament.GetTitle();
    const SString& place = header.tournament.Place;
    if (title.Len() == 0 && place.Len() == 0)
        return header.title;
    return header.title + " (" + title + " " + place + ")";
}

SString QuarnHtmlExternTextLink::GetScriptCall() const {
    return SString(kCallPrefix) + "tag_externtext," + SString(GetGameNumber()) + "," +
           GetRelativePath() + ")";
}

bool QuarnHtmlExternTextLink::ShowTarget(Database& database) {
    // Only native databases hold text items; the editor frame takes the text in-process.
    GeneralFunctions* functions = GetGeneralFunctions();
    // The type is tested first, so a database of another format returns false before the text is
    // asked for.
    return dynamic_cast<RzgDatabase*>(&database) != nullptr && functions != nullptr &&
           functions->OpenTextOfDatabase(&database, GetGameNumber(), false) != nullptr;
}
