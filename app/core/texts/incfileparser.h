#pragma once
// The tokenizer of the program's small text formats: numbers, identifiers, quoted texts,
// operators and caller-defined keywords, with comments skipped.
#include "framework/base/sstring.h"

#include <bitset>
#include <cstdint>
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

    char At(std::int32_t index) const {
        return index >= 0 && index < static_cast<std::int32_t>(text_.Len()) ? text_.GetStr()[index]
                                                                            : '\0';
    }
    bool StartsWith(std::int32_t index, const char* marker) const;
    bool IsIdentifierChar(char c) const {
        return identifierTable_.test(static_cast<unsigned char>(c));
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

    SString text_;
    std::int32_t position_ = 0;
    bool upperCase_;
    // The keywords by their bytes: a token is looked up without making a string of it.
    std::map<std::string, std::int32_t, std::less<>> keywords_;
    // The first bytes of the keywords: outside the upper-case mode, a token that starts with
    // none of them needs no look-up.
    std::bitset<256> keywordStarts_;
    std::bitset<256> identifierChars_;
    std::bitset<256> nonIdentifierChars_;
    // The bytes that belong to identifiers: letters, digits, "_" and the extra characters,
    // without the excluded ones.
    std::bitset<256> identifierTable_;
    std::int32_t peekPositions_[kPeekSlots] = {};
    std::int32_t peekKinds_[kPeekSlots] = {};
    std::int32_t peekDepth_ = 0;
    char quote_ = '\'';
    const char* commentStart_ = "/*";
    const char* commentEnd_ = "*/";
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
