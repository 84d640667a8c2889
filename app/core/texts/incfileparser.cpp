/*
 * Cuts a text into tokens and builds small readers for number lists and named values on top of
 * that. Scan skips blanks and comments, chooses a scanner by the first character, and then lets a
 * matching keyword's code replace the fixed kind; the NextToken forms wrap it and record the last
 * kind. Bytes are judged through one class table, which must be rebuilt whenever the identifier
 * characters change. Keywords live in a map, with bit sets and a one-character table beside it
 * that answer most look-ups early, so these must change together. The value readers each run a
 * private parser in which "-" is a keyword.
 */
#include "app/core/texts/incfileparser.h"

#include "app/core/texts/charclass.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

bool IsLetterChar(char c) {
    return IsLetter(static_cast<unsigned char>(c));
}

// The comment markers. The end of a block comment is searched for as in a zero-terminated text:
// a zero byte inside the comment leaves it open to the end of the text.
constexpr std::string_view kLineComment = "//";
constexpr std::string_view kCommentStart = "/*";
constexpr char kCommentEnd[] = "*/";

// Keyword code of "-" in the value readers.
constexpr std::int32_t kMinusCode = 20;

} // namespace

IncFileParser::IncFileParser(const SString& text, bool upperCase)
    : text_(text), upperCase_(upperCase) {
    // The class table starts out all zero, so without this call no byte would count as a blank,
    // digit or identifier character.
    UpdateIdentifierTable();
}

void IncFileParser::DefineSymbol(const SString& text, std::int32_t code) {
    // The text is stored as given while tokens are upper-cased for the look-up, so in upper-case
    // mode a keyword has to be passed in upper case to be found.
    const bool entered = keywords_.emplace(std::string(text.GetStr(), text.Len()), code).second;
    // The one-character code is written only for a new entry, so this table and the map agree when
    // a keyword is defined twice.
    if (entered && text.Len() == 1) {
        oneCharKeywords_.set(static_cast<unsigned char>(text[0]));
        oneCharCodes_[static_cast<unsigned char>(text[0])] = code;
    }
    keywordLengths_.set(LengthBit(text.Len()));
    if (text.Len() > 0)
        keywordStarts_.set(static_cast<unsigned char>(text[0]));
}

// Upper-casing keeps the length, so the length test holds in both modes.
const std::int32_t* IncFileParser::FindKeyword(std::string_view text) const {
    // Bit 31 stands for all lengths from 31 up, so a long token can pass this test and still be
    // missing from the map.
    if (text.empty() || !keywordLengths_[LengthBit(text.size())])
        return nullptr;
    const auto first = static_cast<unsigned char>(text.front());
    // The tests by first byte are left out in upper-case mode, because the token's first byte may
    // still be lower case while the keyword's is not.
    if (!upperCase_) {
        if (!keywordStarts_[first])
            return nullptr;
        if (text.size() == 1)
            return oneCharKeywords_[first] ? &oneCharCodes_[first] : nullptr;
    }
    return LookUpKeyword(text);
}

const std::int32_t* IncFileParser::LookUpKeyword(std::string_view text) const {
    SString upper;
    if (upperCase_) {
        upper = SString(text.data(), 0, static_cast<unsigned>(text.size()), true);
        upper.ToUpper();
        text = std::string_view(upper.GetStr(), upper.Len());
    }
    const auto keyword = keywords_.find(text);
    return keyword != keywords_.end() ? &keyword->second : nullptr;
}

// The map and its four quick-test tables are copied together; a stale table would hide keywords
// that the map holds. Case mode, quote and identifier characters stay the parser's own.
void IncFileParser::CopyKeywords(const IncFileParser& other) {
    keywords_ = other.keywords_;
    keywordStarts_ = other.keywordStarts_;
    keywordLengths_ = other.keywordLengths_;
    oneCharKeywords_ = other.oneCharKeywords_;
    oneCharCodes_ = other.oneCharCodes_;
}

void IncFileParser::SetIdentifierChars(const SString& chars) {
    identifierChars_.reset();
    for (unsigned i = 0; i < chars.Len(); ++i)
        identifierChars_.set(static_cast<unsigned char>(chars[i]));
    UpdateIdentifierTable();
}

void IncFileParser::SetNonIdentifierChars(const SString& chars) {
    nonIdentifierChars_.reset();
    for (unsigned i = 0; i < chars.Len(); ++i)
        nonIdentifierChars_.set(static_cast<unsigned char>(chars[i]));
    UpdateIdentifierTable();
}

const std::array<std::uint8_t, 256>& IncFileParser::FixedByteClasses() {
    static const std::array<std::uint8_t, 256> classes = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned u = 0; u < table.size(); ++u) {
            const auto c = static_cast<unsigned char>(u);
            table[u] = static_cast<std::uint8_t>(
                (IsBlank(c) ? ClassBlank : 0) | (IsDigit(c) ? ClassDigit : 0) |
                (IsHexDigit(c) ? ClassHexDigit : 0) | (IsPrintable(c) ? ClassPrintable : 0));
        }
        return table;
    }();
    return classes;
}

void IncFileParser::UpdateIdentifierTable() {
    // Starting again from the fixed classes drops identifier bits set by an earlier call. It must
    // come before the loop, which asks this same table for digits.
    byteClasses_ = FixedByteClasses();
    for (unsigned u = 0; u < 256; ++u) {
        const char c = static_cast<char>(u);
        // An excluded character loses even when it is a letter or was also added as an extra
        // identifier character.
        if (!nonIdentifierChars_.test(u) &&
            (IsLetterChar(c) || Is(c, ClassDigit) || c == '_' || identifierChars_.test(u)))
            byteClasses_[u] |= ClassIdentifier;
    }
}

// The loop runs on local copies of the position and the text, as SkipClass does.
void IncFileParser::SkipBlanksAndComments() {
    const char* chars = text_.GetStr();
    const auto length = static_cast<std::int32_t>(text_.Len());
    std::int32_t index = position_;
    // A comment may follow a comment directly, without a blank between.
    for (;;) {
        index = SkipClass(index, ClassBlank);
        if (StartsWith(index, kLineComment)) {
            // The line break itself is not consumed; the next round deals with it or leaves it to
            // the scanner.
            while (index < length && chars[index] != '\r' && chars[index] != '\n')
                ++index;
        } else if (StartsWith(index, kCommentStart)) {
            const char* end = std::strstr(chars + index + kCommentStart.size(), kCommentEnd);
            index = end ? static_cast<std::int32_t>(end - chars + sizeof kCommentEnd - 1) : length;
        } else {
            break;
        }
    }
    position_ = index;
}

// The text ends at the first quote character that no backslash comes before; the quotes are
// found by memchr, as texts run to many characters.
std::int32_t IncFileParser::ScanQuoted(std::string_view& token) {
    const char* chars = text_.GetStr();
    const std::int32_t start = position_ + 1;
    const auto length = static_cast<std::int32_t>(text_.Len());
    for (std::int32_t i = start; i < length; ++i) {
        const void* quote = std::memchr(chars + i, quote_, static_cast<std::size_t>(length - i));
        if (quote == nullptr)
            break;
        i = static_cast<std::int32_t>(static_cast<const char*>(quote) - chars);
        // The character before the first place looked at is the opening quote.
        if (chars[i - 1] != '\\') {
            // The view excludes both quotes but keeps any backslash that stands before an inner
            // quote. Two quotes in a row give an empty token of kind TokenQuoted.
            token = std::string_view(chars + start, static_cast<std::size_t>(i - start));
            position_ = i + 1;
            return TokenQuoted;
        }
    }
    // Without a closing quote the rest of the text is used up, so the next call answers TokenEnd
    // as well.
    position_ = length;
    token = {};
    return TokenEnd;
}

// Moves over a number at the position; answers its kind (integer, real or hexadecimal).
std::int32_t IncFileParser::ScanNumber() {
    const auto remaining = static_cast<std::int32_t>(text_.Len()) - position_;
    if (At(position_) == '0' && At(position_ + 1) == 'x' && Is(At(position_ + 2), ClassHexDigit) &&
        remaining >= 4) {
        position_ = SkipClass(position_ + 2, ClassHexDigit);
        return TokenHex;
    }
    std::int32_t kind = TokenInteger;
    position_ = SkipClass(position_, ClassDigit);
    // A second point keeps the number an integer: "1..." gives the integer "1" and leaves the
    // points to be read as operators, while "1.5" and "1." are reals.
    if (At(position_) == '.' && At(position_ + 1) != '.') {
        kind = TokenReal;
        position_ = SkipClass(position_ + 1, ClassDigit);
    }
    // Only a lower-case "e" starts an exponent, and its digits are optional. In "5.25e-3" the
    // fraction ends at the "e", then the sign and the 3 are taken.
    if (At(position_) == 'e') {
        kind = TokenReal;
        ++position_;
        if (At(position_) == '+' || At(position_) == '-')
            ++position_;
        position_ = SkipClass(position_, ClassDigit);
    }
    return kind;
}

// Moves over an operator: one character, grown while the grown text is a keyword.
std::int32_t IncFileParser::ScanOperator() {
    // The first character is taken whether or not it is a keyword, so each call moves on.
    const std::int32_t start = position_++;
    for (;;) {
        const char next = At(position_);
        if (!Is(next, ClassPrintable) || Is(next, ClassDigit) || IsLetterChar(next))
            break;
        // Each longer step must itself be a keyword. With ":=" defined, ":=5" grows from ":" to
        // ":=" and stops at the digit; a three-character keyword is reached only if its first two
        // characters form a keyword too.
        if (!FindKeyword(std::string_view(text_.GetStr() + start,
                                          static_cast<std::size_t>(position_ + 1 - start))))
            break;
        ++position_;
    }
    return TokenOperator;
}

std::int32_t IncFileParser::Scan(std::string_view& token, bool& classified) {
    SkipBlanksAndComments();
    classified = false;
    token = {};
    const auto length = static_cast<std::int32_t>(text_.Len());
    if (position_ >= length)
        return TokenEnd;
    const char c = At(position_);
    const std::int32_t start = position_;
    // Control characters and quoted texts return before the keyword look-up, so a quoted word is
    // never taken for a keyword.
    if (!Is(c, ClassPrintable)) {
        token = std::string_view(text_.GetStr() + position_++, 1);
        return TokenControl;
    }
    if (c == quote_)
        return ScanQuoted(token);
    std::int32_t kind = TokenIdentifier;
    if (Is(c, ClassDigit)) {
        kind = ScanNumber();
    } else if (Is(c, ClassIdentifier)) {
        position_ = SkipClass(position_, ClassIdentifier);
    } else {
        kind = ScanOperator();
    }
    token = std::string_view(text_.GetStr() + start, static_cast<std::size_t>(position_ - start));
    classified = true;
    // Numbers, identifiers and operators alike can be keywords. A keyword code equal to a fixed
    // kind could not be told apart from it by the caller.
    if (const std::int32_t* code = FindKeyword(token))
        kind = *code;
    return kind;
}

std::int32_t IncFileParser::NextToken(std::string_view& token) {
    bool classified = false;
    lastKind_ = Scan(token, classified);
    return lastKind_;
}

std::int32_t IncFileParser::NextToken(SString& token) {
    std::string_view text;
    bool classified = false;
    const std::int32_t kind = Scan(text, classified);
    token = SString(text.data(), 0, static_cast<unsigned>(text.size()), true);
    // The test uses the final kind, so an identifier that matched a keyword is upper-cased, while
    // a plain identifier keeps its case.
    if (classified && upperCase_ && kind != TokenIdentifier)
        token.ToUpper();
    lastKind_ = kind;
    return kind;
}

std::int32_t IncFileParser::PeekToken(SString& token) {
    const int slot = peekDepth_ % kPeekSlots;
    peekPositions_[slot] = position_;
    peekKinds_[slot] = lastKind_;
    ++peekDepth_;
    const std::int32_t kind = NextToken(token);
    --peekDepth_;
    // Both the position and the last kind are put back, so GetLastKind still tells about the token
    // read before the peek.
    position_ = peekPositions_[slot];
    lastKind_ = peekKinds_[slot];
    return kind;
}

void IncFileParser::PushText() {
    // The current text stays in force; a nested text is read by calling PushText, then SetText,
    // and PopText at its end.
    saved_.emplace_back(text_, position_);
}

void IncFileParser::SetText(const SString& text) {
    // Keywords, character sets and the last kind carry over to the new text; token views into the
    // old one end here.
    text_ = text;
    position_ = 0;
}

void IncFileParser::PopText() {
    if (saved_.empty())
        return;
    text_ = saved_.back().first;
    position_ = saved_.back().second;
    saved_.pop_back();
}

namespace {

// Runs the value readers' loop: each number token (of the accepted kinds) is handed to store
// with its sign until count values are stored or the text ends.
template <typename Store>
int ReadNumbers(const SString& text, int count, bool acceptReal, Store store) {
    // Case is kept, and the quote is still the apostrophe, so digits inside a quoted text are
    // passed over with it.
    IncFileParser parser(text, false);
    parser.DefineSymbol("-", kMinusCode);
    int stored = 0;
    bool negative = false;
    SString token;
    while (stored < count) {
        const std::int32_t kind = parser.NextToken(token);
        if (kind == IncFileParser::TokenEnd)
            break;
        if (kind == kMinusCode) {
            negative = true;
            // Going on here skips the reset below, so the sign lasts until the next token that is
            // not a minus.
            continue;
        }
        // For integers, "3, -7 x 2.5" stores 3 and -7 and answers 2: the real is passed over
        // whole, not cut to 2. With reals accepted, 2.5 is stored third.
        if (kind == IncFileParser::TokenInteger || (acceptReal && kind == IncFileParser::TokenReal))
            store(stored++, token, negative);
        negative = false;
    }
    return stored;
}

// The decimal value of a digit token, negated when asked (kept to 32 bits as it wraps).
std::int32_t IntegerOf(const SString& token, bool negative) {
    // A token without leading digits gives 0. The sign is applied in 64 bits, before the cut to
    // 32, where 4294967297 becomes 1.
    const long long value = std::strtoll(token.GetStr(), nullptr, 10);
    return static_cast<std::int32_t>(negative ? -value : value);
}

double RealOf(const SString& token) {
    double value = 0;
    // from_chars reads the point as the decimal sign in any locale, and leaves the 0 in place when
    // it cannot convert.
    std::from_chars(token.GetStr(), token.GetStr() + token.Len(), value);
    return value;
}

} // namespace

int ParseIntegerList(const SString& text, std::int32_t* values, int count) {
    // Places beyond the answered count therefore hold 0 and not old contents.
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    return ReadNumbers(text, count, false, [&](int i, const SString& token, bool negative) {
        values[i] = IntegerOf(token, negative);
    });
}

int ParseRealList(const SString& text, double* values, int count) {
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    return ReadNumbers(text, count, true, [&](int i, const SString& token, bool negative) {
        values[i] = negative ? -RealOf(token) : RealOf(token);
    });
}

bool ParseNamedValue(const SString& text, SString& name, std::int32_t& value) {
    IncFileParser parser(text, false);
    parser.DefineSymbol("-", kMinusCode);
    SString token;
    if (parser.NextToken(token) != IncFileParser::TokenIdentifier)
        return false;
    // The name is set before the value is read, so it is changed even if the text then ends and
    // the answer is false; value is untouched in that case. "offset -12" gives "offset" and -12.
    name = token;
    std::int32_t kind = parser.NextToken(token);
    const bool negative = kind == kMinusCode;
    if (negative)
        kind = parser.NextToken(token);
    if (kind == IncFileParser::TokenEnd)
        return false;
    value = IntegerOf(token, negative);
    return true;
}
