/*
 * Turns the text of a clicked link call into a link object and follows it. FollowHtmlLinkCall runs
 * the whole path: SplitCall cuts the call into tag word and arguments, CreateHtmlLink asks the
 * installed hook and then its tag table, and the chosen parser cuts up the arguments and builds
 * the link. The parsers put up with missing arguments: an absent token reads as an empty text and
 * a number without digits as 0, so they answer a link and not null. The hook pointer is the only
 * state kept between calls.
 */
#include "app/editor/htmllinkparser.h"

#include "app/chess/embeddedgame.h"
#include "app/core/data/base64.h"
#include "app/core/dates/packeddate.h"
#include "app/editor/editorlinkmanager.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Null while no product builder is installed; CreateHtmlLink then goes straight to its own table.
HtmlLinkParser::ProductHook productHook = nullptr;

// The most bytes a stored game of a game call decodes to.
constexpr std::size_t kMaxGameBytes = 20000;
// Widths of the tournament fields a game call fills.
constexpr unsigned kTitleWidth = 40;
constexpr unsigned kPlaceWidth = 30;

std::string CallText(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// A string_view need not end in a zero byte, so the text is copied into a std::string before its
// c_str() is handed on.
SString ParsedText(std::string_view text) {
    return SString(std::string(text).c_str(), 0, static_cast<unsigned>(text.size()), true);
}

// The arguments split at every comma; the last token keeps the closing parenthesis.
std::vector<std::string> Tokens(const SString& arguments) {
    // There is at least one token, even for empty arguments, and empty arguments between two
    // commas stay as empty tokens: "a,,7)" gives "a", "" and "7)".
    std::vector<std::string> tokens;
    const std::string text = CallText(arguments);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is far past the end, and substr clips it to the rest
        // of the text.
        tokens.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return tokens;
        start = comma + 1;
    }
}

// Reading past the last token is allowed and gives an empty text, so the parsers need not check
// how many arguments a call has.
std::string Token(const std::vector<std::string>& tokens, std::size_t n) {
    return n < tokens.size() ? tokens[n] : std::string();
}

// The text up to the first ")" (all of it when there is none).
std::string UpToParenthesis(const std::string& text) {
    return text.substr(0, text.find(')'));
}

// The number of the leading digits (with a sign) of the token; 0 without any.
std::int64_t Number(const std::string& token) {
    std::size_t k = 0;
    while (k < token.size() && token[k] == ' ')
        ++k;
    bool negative = false;
    if (k < token.size() && (token[k] == '-' || token[k] == '+'))
        negative = token[k++] == '-';
    std::int64_t value = 0;
    for (; k < token.size() && token[k] >= '0' && token[k] <= '9'; ++k) {
        // Stops before the next digit could overflow: up to this bound, value * 10 + 9 still fits
        // into 64 bits. The digits that follow are ignored.
        if (value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (token[k] - '0');
    }
    return negative ? -value : value;
}

// Clamps to the int range where a plain cast would wrap: "3000000000)" gives 2147483647. The
// closing parenthesis on a last token does no harm, because Number stops at the first character
// that is no digit.
int SmallNumber(const std::string& token) {
    const std::int64_t value = Number(token);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}

SString Unescaped(const std::string& token) {
    return AHtmlLink::UnescapeArgument(ParsedText(token));
}

// A text argument of a text call: "\-k-" back to commas, then unescaped.
SString TextArgument(const std::string& token) {
    SString text = ParsedText(token);
    // The marker can only be resolved after the arguments were split, else a title's own comma
    // would cut it in two: "Linz\-k- Open" arrives as one token and becomes "Linz, Open".
    text.ReplaceAllPhrases(SString("\\-k-"), SString(","));
    return AHtmlLink::UnescapeArgument(text);
}

SString Cut(const SString& text, unsigned width) {
    return text.Len() <= width ? text : SString(text.GetStr(), 0, width, true);
}

// The search-mask rule: a backslash takes the next character with it.
SString UnescapeMask(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A backslash at the very end has no partner and is kept as it is.
        if (text[k] != '\\' || k + 1 >= text.size()) {
            out += text[k];
            continue;
        }
        const char next = text[++k];
        switch (next) {
        case '\\':
            out += '"';
            break;
        case 'a':
            out += '\\';
            break;
        case '(':
            out += ')';
            break;
        case ';':
            out += ',';
            break;
        default:
            // An unknown pair is kept whole, backslash included.
            out += '\\';
            out += next;
        }
    }
    return ParsedText(out);
}

// Needs exactly ten tokens, since it indexes them unchecked; ParseGame tests the count first. In
// order they are White's last and first name, Black's last and first name, title, place, date,
// round, subround and the position number.
std::unique_ptr<AHtmlLink> GameFromHeaderTokens(const std::vector<std::string>& tokens) {
    GameHeader header;
    header.record.InitGame();
    header.whitePlayer = RZPlayer(Unescaped(tokens[0]), Unescaped(tokens[1]));
    header.blackPlayer = RZPlayer(Unescaped(tokens[2]), Unescaped(tokens[3]));
    PackedDate date;
    date.FromText(ParsedText(tokens[6]));
    // The names are unescaped before they are cut, so the widths count real characters and no %2C
    // sequence is split at the edge.
    header.tournament = RZTournament(Cut(Unescaped(tokens[4]), kTitleWidth),
                                     Cut(Unescaped(tokens[5]), kPlaceWidth), date.GetWord());
    header.SetRound(static_cast<std::uint8_t>(SmallNumber(tokens[7])));
    header.SetSubRound(static_cast<std::uint8_t>(SmallNumber(tokens[8])));
    return std::make_unique<HtmlGameLink>(header, SmallNumber(tokens[9]));
}
} // namespace

void HtmlLinkParser::SetProductHook(ProductHook hook) {
    productHook = hook;
}

HtmlLinkParser::ProductHook HtmlLinkParser::GetProductHook() {
    return productHook;
}

// Leaves tag and arguments untouched when it answers false. For "javascript:RZLink(tag_key,5,2)"
// the tag is "tag_key" and the arguments are "5,2)".
bool HtmlLinkParser::SplitCall(const SString& call, SString& tag, SString& arguments) {
    const std::string text = CallText(call);
    const std::string prefix(AHtmlLink::kCallPrefix);
    if (text.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::size_t comma = text.find(',', prefix.size());
    const std::size_t close = text.find(')', prefix.size());
    // The first comma ends the tag word; the parenthesis does so only in a call without any comma,
    // whose arguments then become just ")".
    const std::size_t tagEnd = comma != std::string::npos ? comma : close;
    if (tagEnd == std::string::npos)
        return false;
    tag = ParsedText(std::string_view(text).substr(prefix.size(), tagEnd - prefix.size()));
    arguments = comma != std::string::npos ? ParsedText(std::string_view(text).substr(comma + 1))
                                           : SString(")");
    return true;
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParsePlayer(const SString& arguments) {
    const std::string text = CallText(arguments);
    const std::size_t comma = text.find(',');
    const std::string first = text.substr(0, comma);
    const std::string last =
        comma == std::string::npos ? std::string() : UpToParenthesis(text.substr(comma + 1));
    // The call names the first name first, while RZPlayer takes the last name first, hence the
    // swap: "Max,Euwe)" becomes RZPlayer("Euwe", "Max").
    return std::make_unique<HtmlPlayerLink>(RZPlayer(Unescaped(last), Unescaped(first)));
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseText(const SString& arguments) {
    const std::vector<std::string> tokens = Tokens(arguments);
    return std::make_unique<HtmlTextLink>(
        TextArgument(Token(tokens, 0)), TextArgument(Token(tokens, 1)),
        TextArgument(Token(tokens, 2)), SmallNumber(Token(tokens, 3)));
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseTable(const SString& arguments) {
    const std::vector<std::string> tokens = Tokens(arguments);
    return std::make_unique<HtmlTableLink>(Unescaped(Token(tokens, 0)), Unescaped(Token(tokens, 1)),
                                           SmallNumber(Token(tokens, 2)));
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseGame(const SString& arguments) {
    const std::vector<std::string> tokens = Tokens(arguments);
    // The token count alone tells the forms apart: ten tokens are the header form. Base64 text
    // holds no comma, so a stored game stays in token 0 with the position number in token 1.
    if (tokens.size() == 10)
        return GameFromHeaderTokens(tokens);
    const int number = SmallNumber(Token(tokens, 1));
    const std::string encoded = Token(tokens, 0);
    // A stored game never decodes to more than its limit: longer texts carry no game.
    if (encoded.size() > kMaxGameBytes / 3 * 4 + 4)
        return std::make_unique<HtmlGameLink>(number);
    Base64Coder coder;
    coder.Decode(reinterpret_cast<const std::uint8_t*>(encoded.data()),
                 static_cast<std::uint32_t>(encoded.size()));
    EmbeddedGame game;
    const std::uint8_t* bytes = coder.GetDecoded();
    // The tests run left to right, so the span is built only from a non-null buffer with a
    // positive length. If any of them fails, the link still carries the position number.
    if (bytes == nullptr || coder.GetDecodedLength() <= 0 ||
        game.Decode(std::span<const std::uint8_t>(
            bytes, static_cast<std::size_t>(coder.GetDecodedLength()))) == 0 ||
        !game.game)
        return std::make_unique<HtmlGameLink>(number);
    return std::make_unique<HtmlGameLink>(game, number);
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseSearchMask(const SString& arguments) {
    const std::vector<std::string> tokens = Tokens(arguments);
    // With a single token the closing parenthesis is still attached to the mask and has to be cut
    // off; with more tokens it sits in the last one.
    if (tokens.size() == 1)
        return std::make_unique<HtmlSearchMaskLink>(UnescapeMask(UpToParenthesis(tokens[0])),
                                                    std::vector<std::int32_t>());
    std::vector<std::int32_t> numbers;
    // The last token is not read as a number: "mask,3,7,)" gives 3 and 7. The loop may gather 201
    // numbers, one above the limit, so that the link sees the list is too long and drops it, where
    // stopping at 200 would pass off a shortened list as complete.
    for (std::size_t k = 1;
         k + 1 < tokens.size() && numbers.size() <= HtmlSearchMaskLink::kMaxNumbers; ++k)
        numbers.push_back(SmallNumber(tokens[k]));
    return std::make_unique<HtmlSearchMaskLink>(UnescapeMask(tokens[0]), numbers);
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseOpeningReport(const SString& arguments) {
    const SString text = ParsedText(UpToParenthesis(CallText(arguments)));
    // Each character carries six bits, so 8 characters need 6 bytes; the extra byte covers the
    // rounding and keeps the buffer from being empty.
    std::vector<std::uint8_t> bytes(text.Len() * 6 / 8 + 1);
    std::int32_t count = 0;
    // A text that does not decode gives a link with an empty record.
    if (DecodeSixBit(bytes.data(), count, text) != 0)
        count = 0;
    bytes.resize(static_cast<std::size_t>(count));
    return std::make_unique<HtmlOpeningReportLink>(std::move(bytes), SString("Opening Report"));
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseKey(const SString& arguments) {
    const std::vector<std::string> tokens = Tokens(arguments);
    // The key id is written unsigned: its leading digits wrap into 64 bits.
    const std::string id = Token(tokens, 0);
    std::uint64_t keyId = 0;
    for (std::size_t k = 0; k < id.size() && id[k] >= '0' && id[k] <= '9'; ++k)
        keyId = keyId * 10 + static_cast<std::uint64_t>(id[k] - '0');
    // The digit loop stops at once on a minus sign, so negative ids go through Number. An unsigned
    // 18446744073709551615 becomes -1.
    const std::int64_t signedId =
        !id.empty() && id[0] == '-' ? Number(id) : static_cast<std::int64_t>(keyId);
    return std::make_unique<HtmlKeyLink>(SmallNumber(Token(tokens, 1)), signedId);
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseGameList(const SString& arguments) {
    // Serves both tag_gamelist and tag_externgamelist, which therefore give the same kind of link.
    return std::make_unique<HtmlGameListLink>(SmallNumber(Token(Tokens(arguments), 0)));
}

std::unique_ptr<AHtmlLink> HtmlLinkParser::ParseStream(const SString& arguments) {
    // Width and height stay 0, as the call carries only the file.
    return std::make_unique<HtmlStreamLink>(Unescaped(Token(Tokens(arguments), 0)));
}

std::unique_ptr<AHtmlLink> CreateHtmlLink(const SString& tag, const SString& arguments) {
    // The hook is asked first, so it can also replace the link of a tag listed below; a null
    // answer falls through to the table.
    if (HtmlLinkParser::ProductHook hook = HtmlLinkParser::GetProductHook())
        if (std::unique_ptr<AHtmlLink> link = hook(tag, arguments))
            return link;
    using Parser = std::unique_ptr<AHtmlLink> (*)(const SString&);
    static constexpr struct {
        const char* tag;
        Parser parse;
    } kParsers[] = {
        {"tag_player", &HtmlLinkParser::ParsePlayer},
        {"tag_text", &HtmlLinkParser::ParseText},
        {"tag_table", &HtmlLinkParser::ParseTable},
        {"tag_game", &HtmlLinkParser::ParseGame},
        {"tag_search_mask", &HtmlLinkParser::ParseSearchMask},
        {"tag_opening", &HtmlLinkParser::ParseOpeningReport},
        {"tag_key", &HtmlLinkParser::ParseKey},
        {"tag_gamelist", &HtmlLinkParser::ParseGameList},
        {"tag_externgamelist", &HtmlLinkParser::ParseGameList},
        {"tag_stream", &HtmlLinkParser::ParseStream},
    };
    // The comparison is exact, including upper and lower case.
    const std::string word = CallText(tag);
    for (const auto& entry : kParsers)
        if (word == entry.tag)
            return entry.parse(arguments);
    return nullptr;
}

bool FollowHtmlLinkCall(const SString& call, EditorLinkManager& owner, const SString& pageFolder,
                        void* window) {
    SString tag;
    SString arguments;
    if (!HtmlLinkParser::SplitCall(call, tag, arguments))
        return false;
    std::unique_ptr<AHtmlLink> link = CreateHtmlLink(tag, arguments);
    if (!link)
        return false;
    link->SetOwnerWindow(window);
    bool opened = false;
    // The cast relies on the kind code alone, so a link from the product hook may report
    // KindStream only if it is an HtmlStreamLink.
    if (link->GetKindCode() == AHtmlLink::KindStream)
        opened = static_cast<HtmlStreamLink&>(*link).OpenStream(pageFolder);
    else if (owner.GetDatabase() != nullptr || !link->RequiresDatabase())
        opened = link->OpenInDatabase(owner);
    // Runs also when nothing was opened, so a link must not take this call as a sign of success.
    link->AfterOpen(window);
    return opened;
}
