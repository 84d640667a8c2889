#include "app/core/texts/incfileparser.h"

#include "app/core/texts/charclass.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

bool IsBlankChar(char c) {
    return IsBlank(static_cast<unsigned char>(c));
}
bool IsLetterChar(char c) {
    return IsLetter(static_cast<unsigned char>(c));
}
bool IsDigitChar(char c) {
    return IsDigit(static_cast<unsigned char>(c));
}
bool IsHexDigitChar(char c) {
    return IsHexDigit(static_cast<unsigned char>(c));
}
bool IsPrintableChar(char c) {
    return IsPrintable(static_cast<unsigned char>(c));
}

// Keyword code of "-" in the value readers.
constexpr std::int32_t kMinusCode = 20;

} // namespace

IncFileParser::IncFileParser(const SString& text, bool upperCase)
    : text_(text), upperCase_(upperCase) {
    UpdateIdentifierTable();
}

void IncFileParser::DefineSymbol(const SString& text, std::int32_t code) {
    keywords_.emplace(std::string(text.GetStr(), text.Len()), code);
    if (text.Len() > 0)
        keywordStarts_.set(static_cast<unsigned char>(text[0]));
}

const std::int32_t* IncFileParser::FindKeyword(std::string_view text) const {
    if (text.empty() ||
        (!upperCase_ && !keywordStarts_.test(static_cast<unsigned char>(text.front()))))
        return nullptr;
    SString upper;
    if (upperCase_) {
        upper = SString(text.data(), 0, static_cast<unsigned>(text.size()), true);
        upper.ToUpper();
        text = std::string_view(upper.GetStr(), upper.Len());
    }
    const auto keyword = keywords_.find(text);
    return keyword != keywords_.end() ? &keyword->second : nullptr;
}

void IncFileParser::CopyKeywords(const IncFileParser& other) {
    keywords_ = other.keywords_;
    keywordStarts_ = other.keywordStarts_;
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

bool IncFileParser::StartsWith(std::int32_t index, const char* marker) const {
    if (At(index) != marker[0])
        return false;
    const std::size_t n = std::strlen(marker);
    return index >= 0 && static_cast<std::size_t>(index) + n <= text_.Len() &&
           std::memcmp(text_.GetStr() + index, marker, n) == 0;
}

void IncFileParser::UpdateIdentifierTable() {
    for (unsigned u = 0; u < 256; ++u) {
        const char c = static_cast<char>(u);
        identifierTable_.set(
            u, !nonIdentifierChars_.test(u) &&
                   (IsLetterChar(c) || IsDigitChar(c) || c == '_' || identifierChars_.test(u)));
    }
}

void IncFileParser::SkipBlanksAndComments() {
    const auto length = static_cast<std::int32_t>(text_.Len());
    do {
        while (position_ < length && IsBlankChar(At(position_)))
            ++position_;
        if (StartsWith(position_, "//")) {
            while (position_ < length && At(position_) != '\r' && At(position_) != '\n')
                ++position_;
        } else if (StartsWith(position_, commentStart_)) {
            const char* end =
                std::strstr(text_.GetStr() + position_ + std::strlen(commentStart_), commentEnd_);
            position_ =
                end ? static_cast<std::int32_t>(end - text_.GetStr() + std::strlen(commentEnd_))
                    : length;
        }
    } while (position_ < length && IsBlankChar(At(position_)));
}

std::int32_t IncFileParser::ScanQuoted(std::string_view& token) {
    const std::int32_t start = position_ + 1;
    const auto length = static_cast<std::int32_t>(text_.Len());
    for (std::int32_t i = start; i < length; ++i) {
        if (At(i) == quote_ && At(i - 1) != '\\') {
            token = std::string_view(text_.GetStr() + start, static_cast<std::size_t>(i - start));
            position_ = i + 1;
            return TokenQuoted;
        }
    }
    position_ = length;
    token = {};
    return TokenEnd;
}

// Moves over a number at the position; answers its kind (integer, real or hexadecimal).
std::int32_t IncFileParser::ScanNumber() {
    const auto remaining = static_cast<std::int32_t>(text_.Len()) - position_;
    if (At(position_) == '0' && At(position_ + 1) == 'x' && IsHexDigitChar(At(position_ + 2)) &&
        remaining >= 4) {
        position_ += 2;
        while (IsHexDigitChar(At(position_)))
            ++position_;
        return TokenHex;
    }
    std::int32_t kind = TokenInteger;
    while (IsDigitChar(At(position_)))
        ++position_;
    if (At(position_) == '.' && At(position_ + 1) != '.') {
        kind = TokenReal;
        ++position_;
        while (IsDigitChar(At(position_)))
            ++position_;
    }
    if (At(position_) == 'e') {
        kind = TokenReal;
        ++position_;
        if (At(position_) == '+' || At(position_) == '-')
            ++position_;
        while (IsDigitChar(At(position_)))
            ++position_;
    }
    return kind;
}

// Moves over an operator: one character, grown while the grown text is a keyword.
std::int32_t IncFileParser::ScanOperator() {
    const std::int32_t start = position_++;
    for (;;) {
        const char next = At(position_);
        if (!IsPrintableChar(next) || IsLetterChar(next) || IsDigitChar(next))
            break;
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
    if (!IsPrintableChar(c)) {
        token = std::string_view(text_.GetStr() + position_++, 1);
        return TokenControl;
    }
    if (c == quote_)
        return ScanQuoted(token);
    std::int32_t kind = TokenIdentifier;
    if (IsDigitChar(c)) {
        kind = ScanNumber();
    } else if (IsIdentifierChar(c)) {
        while (position_ < length && IsIdentifierChar(At(position_)))
            ++position_;
    } else {
        kind = ScanOperator();
    }
    token = std::string_view(text_.GetStr() + start, static_cast<std::size_t>(position_ - start));
    classified = true;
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
    position_ = peekPositions_[slot];
    lastKind_ = peekKinds_[slot];
    return kind;
}

void IncFileParser::PushText() {
    saved_.emplace_back(text_, position_);
}

void IncFileParser::SetText(const SString& text) {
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
            continue;
        }
        if (kind == IncFileParser::TokenInteger || (acceptReal && kind == IncFileParser::TokenReal))
            store(stored++, token, negative);
        negative = false;
    }
    return stored;
}

// The decimal value of a digit token, negated when asked (kept to 32 bits as it wraps).
std::int32_t IntegerOf(const SString& token, bool negative) {
    const long long value = std::strtoll(token.GetStr(), nullptr, 10);
    return static_cast<std::int32_t>(negative ? -value : value);
}

double RealOf(const SString& token) {
    double value = 0;
    std::from_chars(token.GetStr(), token.GetStr() + token.Len(), value);
    return value;
}

} // namespace

int ParseIntegerList(const SString& text, std::int32_t* values, int count) {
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
