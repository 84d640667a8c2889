#pragma once
// The tokenizer of the program's small text formats: numbers, identifiers, quoted texts,
// operators and caller-defined keywords, with comments skipped.
#include "framework/base/sstring.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Cuts a text held in memory into tokens. Each token comes with its kind: one of the fixed
// kinds below, or the code of the keyword that its text is.
class IncFileParser {
public:
    // Fixed token kinds.
    enum TokenKind : std::int32_t {
        TokenEnd = -10,      // end of text (also an unterminated quote or block comment)
        TokenControl = -9,   // a single character below 32 that is not a blank
        TokenInteger = 1,    // decimal digits
        TokenReal = 2,       // a number with a fraction or an exponent
        TokenHex = 4,        // "0x" followed by hexadecimal digits
        TokenQuoted = 8,     // the text between two quote characters
        TokenIdentifier = 9, // letters, digits, "_" and the extra identifier characters
        TokenOperator = 10,  // one punctuation character, or the longest keyword built so
    };

    // A tokenizer at the start of text; in upper-case mode keywords are looked up upper-cased
    // and every token except identifiers comes back upper-cased.
    IncFileParser(const SString& text, bool upperCase);
    ~IncFileParser() = default;

    // Enters a keyword; an existing entry with the same text stays.
    void DefineSymbol(const SString& text, std::int32_t code);
    // Replaces the keywords by a copy of the other parser's.
    void CopyKeywords(const IncFileParser& other);
    // Characters that also belong to identifiers.
    void SetIdentifierChars(const SString& chars);
    // Characters that never belong to identifiers.
    void SetNonIdentifierChars(const SString& chars);
    // The quote character of quoted texts (the apostrophe by default).
    void SetQuoteChar(char quote) { quote_ = quote; }

    // Reads the next token into token; answers its kind, kept as the last kind.
    std::int32_t NextToken(SString& token);
    // The same, with the token as it stands in the text (never upper-cased): the view lasts as
    // long as the current text. Readers of large texts use it to make no string per token.
    std::int32_t NextToken(std::string_view& token);
    // Reads the next token without moving on.
    std::int32_t PeekToken(SString& token);
    // The kind of the last token read.
    std::int32_t GetLastKind() const { return lastKind_; }

    // Saves the current text and position for PopText.
    void PushText();
    // Makes text the current text, read from its start.
    void SetText(const SString& text);
    // Returns to the text and position saved last; nothing when none is saved.
    void PopText();

private:
    static constexpr int kPeekSlots = 11;
    static constexpr std::size_t kKeywordLengths = 32;
    // The bit of keywordLengths_ that stands for a length.
    static std::size_t LengthBit(std::size_t length) {
        return length < kKeywordLengths ? length : kKeywordLengths - 1;
    }

    // The character at the index; the zero character outside the text (one comparison, as a
    // negative index turns into a large unsigned one).
    char At(std::int32_t index) const {
        return static_cast<std::uint32_t>(index) < text_.Len() ? text_.GetStr()[index] : '\0';
    }
    // The classes of a byte that the scanner asks about at nearly every byte.
    enum ByteClass : std::uint8_t {
        ClassBlank = 1,      // IsBlank
        ClassDigit = 2,      // IsDigit
        ClassHexDigit = 4,   // IsHexDigit
        ClassPrintable = 8,  // IsPrintable
        ClassIdentifier = 16 // letters, digits, "_" and the extra characters, without the
                             // excluded ones
    };
    // The classes of the character class functions that never change, taken once.
    static const std::array<std::uint8_t, 256>& FixedByteClasses();
    bool Is(char c, ByteClass byteClass) const {
        return (byteClasses_[static_cast<unsigned char>(c)] & byteClass) != 0;
    }
    // The index of the first byte from the index on that is not of the class; the text's length
    // when there is none. It runs on local copies of the index and the text, which the compiler
    // keeps in registers (a store to a member could change the text's length, as far as it
    // knows), and it is inline, as the scanner calls it for nearly every token.
    std::int32_t SkipClass(std::int32_t index, ByteClass byteClass) const {
        const char* chars = text_.GetStr();
        const auto length = static_cast<std::int32_t>(text_.Len());
        while (index < length && Is(chars[index], byteClass))
            ++index;
        return index;
    }
    // Whether the text continues with the marker at the index; the first character decides most
    // calls, and when it matches, the index lies in the text.
    bool StartsWith(std::int32_t index, std::string_view marker) const {
        return At(index) == marker.front() &&
               static_cast<std::size_t>(index) + marker.size() <= text_.Len() &&
               std::memcmp(text_.GetStr() + index, marker.data(), marker.size()) == 0;
    }
    void UpdateIdentifierTable();
    void SkipBlanksAndComments();
    std::int32_t ScanQuoted(std::string_view& token);
    std::int32_t ScanNumber();
    std::int32_t ScanOperator();
    // Reads the next token; classified tells whether it was looked up among the keywords (the
    // tokens the upper-case mode upper-cases unless they are identifiers).
    std::int32_t Scan(std::string_view& token, bool& classified);
    // The code of the keyword the text is (upper-cased first in the upper-case mode); nothing
    // when it is none.
    const std::int32_t* FindKeyword(std::string_view text) const;
    // The search of FindKeyword among all keywords, for the tokens its quick tests leave open;
    // apart, so that the quick answers need not prepare for a string.
    const std::int32_t* LookUpKeyword(std::string_view text) const;

    SString text_;
    std::int32_t position_ = 0;
    bool upperCase_;
    // The keywords by their bytes: a token is looked up without making a string of it.
    std::map<std::string, std::int32_t, std::less<>> keywords_;
    // The first bytes of the keywords: outside the upper-case mode, a token that starts with
    // none of them needs no look-up.
    std::bitset<256> keywordStarts_;
    // The lengths of the keywords (the last bit stands for all longer ones): a token of none of
    // them needs no look-up, as when an operator is tried one character longer.
    std::bitset<kKeywordLengths> keywordLengths_;
    // The codes of the one-character keywords, those whose bit is set: outside the upper-case
    // mode, operators are looked up here instead of in keywords_.
    std::bitset<256> oneCharKeywords_;
    std::array<std::int32_t, 256> oneCharCodes_{};
    std::bitset<256> identifierChars_;
    std::bitset<256> nonIdentifierChars_;
    // The classes of every byte: the scanner looks them up instead of calling a character class
    // function per byte and question.
    std::array<std::uint8_t, 256> byteClasses_{};
    std::int32_t peekPositions_[kPeekSlots] = {};
    std::int32_t peekKinds_[kPeekSlots] = {};
    std::int32_t peekDepth_ = 0;
    char quote_ = '\'';
    std::int32_t lastKind_ = TokenEnd;
    std::vector<std::pair<SString, std::int32_t>> saved_;
};

// Reads up to count integers from text into values (all first set to 0); a "-" negates the
// next number, other tokens are passed over. Answers how many were stored.
int ParseIntegerList(const SString& text, std::int32_t* values, int count);
// Reads up to count real numbers (integers included) the same way.
int ParseRealList(const SString& text, double* values, int count);
// Reads an identifier into name, then an optional "-" and an integer into value; false when
// the text does not start with an identifier or ends before the value.
bool ParseNamedValue(const SString& text, SString& name, std::int32_t& value);
