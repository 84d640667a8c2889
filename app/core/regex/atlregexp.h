#pragma once
// CAtlRegExp: regular expressions in the syntax of the ATL class of that name, which the
// program's patterns are written in, run on the standard library's ECMAScript engine. Braces
// delimit a reported match group, parentheses group without reporting, and the ATL
// abbreviations (\d digits, \a letters and digits, \w a word, ...) are understood.
#include <cstddef>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

// Parse results of CAtlRegExp::Parse, as ATL numbers them.
enum REParseError : int {
    REPARSE_ERROR_OK = 0,               // the pattern compiled
    REPARSE_ERROR_OUTOFMEMORY = 1,      // no memory for the compiled pattern
    REPARSE_ERROR_BRACE_EXPECTED = 2,   // a match group "{" is not closed
    REPARSE_ERROR_PAREN_EXPECTED = 3,   // a group "(" is not closed
    REPARSE_ERROR_BRACKET_EXPECTED = 4, // a character class "[" is not closed
    REPARSE_ERROR_UNEXPECTED = 5,       // a character where none may stand ("}" or ")" alone)
    REPARSE_ERROR_EMPTY_RANGE = 6,      // "[]"
    REPARSE_ERROR_INVALID_GROUP = 7,    // unused by this engine
    REPARSE_ERROR_INVALID_RANGE = 8,    // a character range such as "z-a"
    REPARSE_ERROR_EMPTY_REPEATOP = 9,   // a repeat with nothing before it
    REPARSE_ERROR_INVALID_INPUT = 10,   // a pattern the engine refuses otherwise
};

class CAtlRegExp {
public:
    // Texts longer than this are not matched: the engine's backtracking recurses per
    // character, so the bound keeps the stack and the running time small. Longer than any
    // e-mail address may be.
    static constexpr std::size_t kMaxMatchLength = 512;

    // A pattern that matches nothing until Parse succeeds.
    CAtlRegExp() = default;

    // Compiles the pattern (case-sensitive unless told otherwise); REPARSE_ERROR_OK or the
    // reason it cannot be compiled.
    REParseError Parse(std::string_view pattern, bool caseSensitive = true);
    // Matches the pattern at the start of the text (the text may go on behind the match).
    // True on a match, with the texts of the match groups in `groups` (empty for a group that
    // took part in nothing); false when the pattern is not compiled, the text is longer than
    // kMaxMatchLength or it does not match.
    bool Match(std::string_view text, std::vector<std::string>& groups) const;

private:
    // The ECMAScript form of an ATL pattern; REPARSE_ERROR_OK or the reason it cannot be.
    static REParseError Translate(std::string_view pattern, std::string& ecmascript);

    std::unique_ptr<std::regex> compiled;
};
