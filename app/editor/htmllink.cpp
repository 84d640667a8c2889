/*
 * Builds the anchors and script calls of page links and follows some of them back into the
 * database. WriteAnchor combines GetScriptCall and GetDescription; the calls separate their
 * arguments by commas, which is why names and titles pass through EscapeArgument first. In the
 * other direction, the table, text and game links look up their stored names or header in the
 * owner's database, build a program link from the result and hand it to the installed link
 * manager. Without a database or a match they return false.
 */
#include "app/editor/htmllink.h"

#include "app/chess/embeddedgame.h"
#include "app/chess/rzgame.h"
#include "app/core/data/base64.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/mediaopener.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"
#include "app/editor/textlinkdatabase.h"

#include <cctype>
#include <string>

namespace {
// The interface text of a link without a description of its own.
constexpr int kHtmlDescriptionMessage = 1041;
// The error shown when the database holds no game of a game link's header.
constexpr int kGameNotFoundMessage = 1636;
// The line under a text link's title and tournament when the database holds no such text.
constexpr int kTextNotFoundMessage = 1043;

// Characters a link argument writes as %XX: those that end an argument or the call, the
// escape character itself and those that would turn the call into other script.
bool IsEscapedInArgument(char c) {
    switch (c) {
    case '"':
    case ',':
    case '%':
    case '(':
    case ')':
    case '\'':
    case '`':
    case ';':
    case '<':
    case '>':
    case '&':
        return true;
    default:
        return false;
    }
}

// Takes digits of either case; -1 lets UnescapeArgument recognise a "%" that starts no escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

SString LinkText(const std::string& text) {
    return SString(text.c_str(), 0, static_cast<unsigned>(text.size()), true);
}

// The text as the value of an HTML attribute or as element text.
SString HtmlText(const SString& text) {
    std::string out;
    for (unsigned k = 0; k < text.Len(); ++k) {
        const char c = text[k];
        // The source is read once and the result is never read again, so the "&" of an entity just
        // written is not escaped a second time. Bytes of 128 and above pass unchanged.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return LinkText(out);
}

// A text title's commas as "\-k-".
SString KeepCommas(const SString& text) {
    // Must run before EscapeArgument, which would already have turned the commas into "%2C" and
    // left nothing to replace. The replacement contains no character that EscapeArgument changes.
    SString out = text;
    out.ReplaceAllPhrases(SString(","), SString("\\-k-"));
    return out;
}

SString Call(const char* tag, const SString& arguments) {
    // The tag becomes the first argument of the call. Only the closing parenthesis is added here,
    // so a number link ends in "tag_game,5)".
    SString call(AHtmlLink::kCallPrefix);
    call += tag;
    call += ",";
    call += arguments;
    call += ")";
    return call;
}

void ReportLinkFailure(const SString& text) {
    // Without a feedback manager the message is dropped; the callers signal the failure by
    // returning false as well.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

void ReportLinkFailure(int message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(message);
}

// Follows the link through the program's link manager; false without one.
bool ActivateInProgram(AHyperLink& link, EditorLinkManager& owner) {
    LinkManager* program = LinkManager::GetInstalled();
    // The owner is set before the manager receives the link. The callers pass a local object, so
    // the link exists only until they return and must not be kept by reference.
    link.SetOwner(&owner);
    return program != nullptr && program->ActivateLink(link, owner);
}

// "Last,F" of a player.
SString ShortName(const RZPlayer& player) {
    return player.GetName(1);
}
} // namespace

AHtmlLink::AHtmlLink(int kind, int linkCategory) : kindCode(kind), category(linkCategory) {
    // The media and stream constructors replace this with kStatusNoFile when their path is empty.
    status = kStatusReady;
}

SString AHtmlLink::WriteAnchor() const {
    SString anchor("<a href=\"");
    // Two layers of escaping meet here: a quote inside a name is already "%22" from
    // EscapeArgument, and HtmlText converts any quote left in the call, which would otherwise end
    // the href value.
    anchor += HtmlText(GetScriptCall());
    anchor += "\">";
    anchor += HtmlText(GetDescription());
    anchor += "</a>";
    return anchor;
}

SString AHtmlLink::GetDescription() const {
    return GetUiMessageText(kHtmlDescriptionMessage);
}

bool AHtmlLink::OpenInDatabase(EditorLinkManager& /*owner*/) {
    return false;
}

SString AHtmlLink::EscapeArgument(const SString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned k = 0; k < text.Len(); ++k) {
        const char c = text[k];
        if (IsEscapedInArgument(c)) {
            // A comma is 0x2C, so the digits 2 and 12 give "%2C". As "%" is escaped too, "50%"
            // becomes "50%25" and UnescapeArgument restores it exactly.
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return LinkText(out);
}

SString AHtmlLink::UnescapeArgument(const SString& text) {
    std::string out;
    for (unsigned k = 0; k < text.Len(); ++k) {
        // An escape needs two more characters. A "%" near the end, as in "5%2", or one followed by
        // other characters, as in "%zz", is copied as it stands.
        if (text[k] == '%' && k + 2 < text.Len()) {
            const int high = HexValue(text[k + 1]);
            const int low = HexValue(text[k + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step then passes the "%".
                k += 2;
                continue;
            }
        }
        out += text[k];
    }
    return LinkText(out);
}

CHtmlEmptyLink::CHtmlEmptyLink() : AHtmlLink(KindEmpty, CategoryDocument) {}

HtmlPlayerLink::HtmlPlayerLink(const RZPlayer& player)
    : AHtmlLink(KindPlayer, CategoryDocument), firstName(player.GetFirstName()),
      lastName(player.GetLastName()) {}

SString HtmlPlayerLink::GetDescription() const {
    // Joining only when both names are present avoids a stray space; with both empty the result is
    // empty.
    if (firstName.Len() == 0)
        return lastName;
    if (lastName.Len() == 0)
        return firstName;
    return firstName + " " + lastName;
}

SString HtmlPlayerLink::GetScriptCall() const {
    // The first name comes before the last name here, while HtmlGameLink writes last names first.
    return Call("tag_player", EscapeArgument(firstName) + "," + EscapeArgument(lastName));
}

HtmlTableLink::HtmlTableLink(const SString& tableTitle, const SString& tablePlace, int tableYear)
    : AHtmlLink(KindTable, CategoryDocument), title(tableTitle), place(tablePlace),
      year(tableYear) {}

SString HtmlTableLink::GetDescription() const {
    return title + " " + SString(year);
}

SString HtmlTableLink::GetScriptCall() const {
    return Call("tag_table",
                EscapeArgument(title) + "," + EscapeArgument(place) + "," + SString(year));
}

std::unique_ptr<RZTournament> HtmlTableLink::CreateTournament() const {
    // The date word holds the year above its nine low bits: 2001 << 9 is 1024512. HtmlGameLink
    // gets the year back with the opposite shift.
    return std::make_unique<RZTournament>(title, place, static_cast<std::uint32_t>(year) << 9);
}

bool HtmlTableLink::OpenInDatabase(EditorLinkManager& owner) {
    TextLinkDatabase* database = owner.GetDatabase();
    if (database == nullptr)
        return false;
    const std::unique_ptr<RZTournament> tournament = CreateTournament();
    const int index = database->FindTournament(*tournament);
    // Index 0 counts as a match here, unlike the text and game searches, where a result below 1
    // means nothing was found. This failure returns false without a message.
    if (index < 0)
        return false;
    TableLink link(index, tournament->GetDisplayNameWithYear());
    return ActivateInProgram(link, owner);
}

HtmlTextLink::HtmlTextLink(const SString& textTitle, const SString& tournament,
                           const SString& tournamentPlace, int tournamentYear)
    : AHtmlLink(KindText, CategoryDocument), title(textTitle), tournamentTitle(tournament),
      place(tournamentPlace), year(tournamentYear) {}

SString HtmlTextLink::GetDescription() const {
    // The brackets are left out only when both tournament title and place are empty. The year
    // appears in the script call but not in this text.
    if (tournamentTitle.Len() == 0 && place.Len() == 0)
        return title;
    return title + " (" + tournamentTitle + " " + place + ")";
}

SString HtmlTextLink::GetScriptCall() const {
    // KeepCommas is the inner call so that it still sees the commas themselves: "A,B" is passed on
    // as "A\-k-B".
    const auto argument = [](const SString& text) { return EscapeArgument(KeepCommas(text)); };
    return Call("tag_text", argument(title) + "," + argument(tournamentTitle) + "," +
                                argument(place) + "," + SString(year));
}

bool HtmlTextLink::OpenInDatabase(EditorLinkManager& owner) {
    TextLinkDatabase* database = owner.GetDatabase();
    if (database == nullptr)
        return false;
    RZTournament tournament(tournamentTitle, place, static_cast<std::uint32_t>(year) << 9);
    // The year is packed as in HtmlTableLink::CreateTournament. On a miss the user sees the title,
    // the tournament and the reason, each starting a new line.
    if (database->FindText(title, tournament) < 1) {
        ReportLinkFailure(title + "\n" + tournament.GetDisplayNameWithYear() + "\n" +
                          GetUiMessageText(kTextNotFoundMessage));
        return false;
    }
    // The program link is given the names and the year, not the result of FindText, which served
    // only as a check.
    TextLink link(title, tournamentTitle, place, static_cast<std::uint16_t>(year));
    return ActivateInProgram(link, owner);
}

HtmlMediaLink::HtmlMediaLink(int kind, const SString& path)
    : AHtmlLink(kind, CategoryMedia), file(path) {
    // The link is still created with an empty path; only its status tells that there is no file.
    if (file.Len() == 0)
        status = kStatusNoFile;
}

HtmlVideoLink::HtmlVideoLink(const SString& path) : HtmlMediaLink(KindVideo, path) {}

// Replaces the script-call anchor of the base class by an embedded player. The path is an
// attribute value here and no call argument, so it gets entities but no %XX escapes.
SString HtmlVideoLink::WriteAnchor() const {
    return "<embed src=\"" + HtmlText(file) + "\" autostart=false></embed>";
}

HtmlAudioLink::HtmlAudioLink(const SString& path) : HtmlMediaLink(KindAudio, path) {}

SString HtmlAudioLink::WriteAnchor() const {
    return "<embed src=\"" + HtmlText(file) + "\" autostart=false>";
}

// A size of 0 by 0 makes WriteAnchorWithPreview leave out the size attributes.
HtmlStreamLink::HtmlStreamLink(const SString& path) : HtmlStreamLink(path, 0, 0) {}

HtmlStreamLink::HtmlStreamLink(const SString& path, std::uint16_t previewWidth,
                               std::uint16_t previewHeight)
    : AHtmlLink(KindStream, CategoryKey), file(path), width(previewWidth), height(previewHeight) {
    if (file.Len() == 0)
        status = kStatusNoFile;
}

SString HtmlStreamLink::GetScriptCall() const {
    // The closing comma leaves an empty last argument after the file.
    return Call("tag_stream", EscapeArgument(file) + ",");
}

// The first picture path that is not empty is remembered in the link; later calls with another
// path still write the first one.
SString HtmlStreamLink::WriteAnchorWithPreview(const SString& picturePath) {
    // No frame reader exists: the page refers to the preview file by its path all the same.
    if (picture.Len() == 0)
        picture = picturePath;
    SString anchor("<a href=\"");
    anchor += HtmlText(GetScriptCall());
    anchor += "\">";
    anchor += "<img src=\"" + HtmlText(picture);
    // The size is written only when both values are set. Each branch also closes the quote of the
    // src value opened before it, so a new branch has to do the same.
    if (width != 0 && height != 0)
        anchor += "\" width=" + SString(static_cast<int>(width)) +
                  " height=" + SString(static_cast<int>(height)) + ">";
    else
        anchor += "\">";
    anchor += "</a>";
    return anchor;
}

bool HtmlStreamLink::OpenStream(const SString& pageFolder) {
    return MediaOpener::OpenInFolder(pageFolder, file);
}

// The constructors set either the header, the carried game or neither, and GetScriptCall and
// GetDescription choose their form by what is set. Header and game are copied, so the link does
// not depend on the lifetime of the argument.
HtmlGameLink::HtmlGameLink(const GameHeader& gameHeader, int gameNumber)
    : AHtmlLink(KindGame, CategoryDocument), header(std::make_unique<GameHeader>(gameHeader)),
      number(gameNumber) {}

HtmlGameLink::HtmlGameLink(const EmbeddedGame& carried, int gameNumber)
    : AHtmlLink(KindGame, CategoryDocument), game(std::make_unique<EmbeddedGame>(carried)),
      number(gameNumber) {}

HtmlGameLink::HtmlGameLink(int gameNumber)
    : AHtmlLink(KindGame, CategoryDocument), number(gameNumber) {}

// Defined here because the unique_ptr members can only be destroyed where GameHeader and
// EmbeddedGame are complete types.
HtmlGameLink::~HtmlGameLink() = default;

SString HtmlGameLink::GetDescription() const {
    const GameHeader* shown = header.get();
    // A carried record may hold no game, so both pointers are tested before its header is used. A
    // link with only a number has an empty description.
    if (shown == nullptr && game && game->game)
        shown = &game->game->header;
    if (shown == nullptr)
        return SString();
    return ShortName(shown->whitePlayer) + " - " + ShortName(shown->blackPlayer) + "  " +
           shown->GetResultValue().GetResultText();
}

SString HtmlGameLink::GetScriptCall() const {
    // The header form has ten arguments after the tag: last and first name of White, then of
    // Black, tournament title, place, year, round, subround and game number. Their order is fixed
    // by position alone, so empty names still keep their commas.
    if (header) {
        const GameHeader& h = *header;
        const auto e = [](const SString& text) { return EscapeArgument(text); };
        SString arguments = e(h.whitePlayer.GetLastName()) + "," + e(h.whitePlayer.GetFirstName()) +
                            "," + e(h.blackPlayer.GetLastName()) + "," +
                            e(h.blackPlayer.GetFirstName()) + "," + e(h.tournament.GetTitle()) +
                            "," + e(h.tournament.Place) + ",";
        // The shift drops the nine low bits and leaves the year: 1024512 >> 9 is 2001.
        arguments += SString(static_cast<int>(h.tournament.Date >> 9));
        arguments += ",";
        arguments += SString(static_cast<int>(h.GetRound()));
        arguments += ",";
        arguments += SString(static_cast<int>(h.GetSubRound()));
        arguments += ",";
        arguments += SString(number);
        return Call("tag_game", arguments);
    }
    if (game) {
        std::vector<std::uint8_t> record;
        game->Encode(record);
        Base64Coder coder;
        coder.Encode(record.data(), static_cast<std::uint32_t>(record.size()));
        // A null result is replaced by an empty text, so the comma and the number still follow.
        // The encoded text is passed on without EscapeArgument.
        const char* text = coder.GetEncoded();
        return Call("tag_game", SString(text != nullptr ? text : "") + "," + SString(number));
    }
    return Call("tag_game", SString(number));
}

bool HtmlGameLink::OpenInDatabase(EditorLinkManager& owner) {
    TextLinkDatabase* database = owner.GetDatabase();
    // Only a link holding a header can be searched; one with a carried game or a bare number
    // returns false without a message.
    if (database == nullptr || !header)
        return false;
    // The search gets a copy, so the stored header stays unchanged for the link built below.
    GameHeader wanted = *header;
    const int found = database->FindByHeader(wanted, false);
    if (found <= 0) {
        ReportLinkFailure(kGameNotFoundMessage);
        return false;
    }
    // The number found travels with the link, and its FindTarget returns it without another
    // search.
    SpecialGameLink link(*header, found);
    return ActivateInProgram(link, owner);
}

HtmlSearchMaskLink::HtmlSearchMaskLink(const SString& mask,
                                       const std::vector<std::int32_t>& gameNumbers)
    : AHtmlLink(KindSearchMask, CategoryDocument), maskText(mask) {
    // A list longer than kMaxNumbers is not shortened but left out as a whole; the mask text is
    // kept either way.
    if (gameNumbers.size() <= kMaxNumbers)
        numbers = gameNumbers;
}

HtmlOpeningReportLink::HtmlOpeningReportLink(std::vector<std::uint8_t> bytes, const SString& text)
    : AHtmlLink(KindOpeningReport, CategoryDocument), record(std::move(bytes)), description(text) {}

SString HtmlOpeningReportLink::GetScriptCall() const {
    SString text;
    // The encoded record is written without EscapeArgument, so the encoding must not produce a
    // comma or parenthesis.
    EncodeSixBit(record.data(), static_cast<std::int32_t>(record.size()), text);
    return Call("tag_opening", text);
}

HtmlKeyLink::HtmlKeyLink(int entry, std::int64_t id)
    : AHtmlLink(KindKey, CategoryKey), number(entry), keyId(id) {}

SString HtmlKeyLink::GetScriptCall() const {
    const std::string arguments =
        std::to_string(static_cast<std::uint64_t>(keyId)) + "," + std::to_string(number);
    return Call("tag_key", LinkText(arguments));
}

bool HtmlKeyLink::OpenInDatabase(EditorLinkManager& /*owner*/) {
    ReportLinkFailure(SString("Not implemented yet"));
    return false;
}

HtmlMinGameListLink::HtmlMinGameListLink(int id) : HtmlMinGameListLink(KindMinGameList, id) {}

// The other list links pass their kind code through here; they differ in that code, not in how the
// id is stored.
HtmlMinGameListLink::HtmlMinGameListLink(int kind, int id)
    : AHtmlLink(kind, CategoryDocument), listId(id) {}

HtmlGameListLink::HtmlGameListLink(int id) : HtmlMinGameListLink(KindGameList, id) {}

// Uses the same kind code as HtmlGameListLink, so the code alone does not tell the two apart; the
// constructor with a kind lets the caller choose another.
HtmlExternGameListLink::HtmlExternGameListLink(int id) : HtmlMinGameListLink(KindGameList, id) {}

HtmlExternGameListLink::HtmlExternGameListLink(int kind, int id) : HtmlMinGameListLink(kind, id) {}
