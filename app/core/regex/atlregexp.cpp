/*
 * Turns a pattern in ATL syntax into ECMAScript text, compiles it with std::regex and matches
 * texts against the result. Parse drives the first two steps and leaves the expression in
 * compiled, which Match only reads, so Match finds nothing until a Parse has succeeded. Errors
 * seen during the translation are returned before the engine gets the pattern. What the engine
 * throws later becomes an error code in Parse and a plain false in Match.
 */
#include "app/core/regex/atlregexp.h"

#include <cctype>
#include <new>

namespace {

// The ECMAScript form of an ATL abbreviation letter; null for an ordinary escape.
const char* AtlAbbreviation(char letter) {
    switch (letter) {
    case 'a':
        return "[a-zA-Z0-9]";
    case 'b':
        return "[ \\t]";
    case 'c':
        return "[a-zA-Z]";
    case 'd':
        return "[0-9]";
    case 'h':
        return "[0-9a-fA-F]";
    case 'n':
        return "\\r?\\n";
    case 'q':
        // The group is non-capturing, so a quoted string adds nothing to the reported groups.
        return "(?:\"[^\"]*\"|'[^']*')";
    case 'w':
        return "[a-zA-Z]+";
    case 'z':
        return "[0-9]+";
    default:
        return nullptr;
    }
}

// Codes with no counterpart of their own, such as error_escape or error_backref, end as
// REPARSE_ERROR_INVALID_INPUT.
REParseError ParseErrorOfEngine(std::regex_constants::error_type code) {
    switch (code) {
    case std::regex_constants::error_brack:
        return REPARSE_ERROR_BRACKET_EXPECTED;
    case std::regex_constants::error_paren:
        return REPARSE_ERROR_PAREN_EXPECTED;
    case std::regex_constants::error_range:
        return REPARSE_ERROR_INVALID_RANGE;
    case std::regex_constants::error_badrepeat:
        return REPARSE_ERROR_EMPTY_REPEATOP;
    case std::regex_constants::error_space:
    case std::regex_constants::error_complexity:
    case std::regex_constants::error_stack:
        return REPARSE_ERROR_OUTOFMEMORY;
    default:
        return REPARSE_ERROR_INVALID_INPUT;
    }
}

} // namespace

// Braces become capturing groups and parentheses non-capturing ones; inside a character
// class both are plain characters. Open groups are counted so that a missing closer is
// reported as ATL reports it.
REParseError CAtlRegExp::Translate(std::string_view pattern, std::string& ecmascript) {
    // The openers in nesting order, the innermost last. As an example of the whole translation,
    // "{\d}@(a)" becomes "([0-9])@(?:a)".
    std::vector<char> open;
    bool inClass = false;
    // Whether something stands before the position that a repeat may apply to.
    bool repeatable = false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        // Tested before repeatable is updated, so it judges what came before: "*a" and "(*" fail
        // here, while the "?" of "a*?" passes on to the engine.
        if (!inClass && (c == '*' || c == '+' || c == '?') && !repeatable)
            return REPARSE_ERROR_EMPTY_REPEATOP;
        repeatable = inClass || !(c == '{' || c == '(' || c == '|');
        // Escapes come before the class handling, so an escaped "]" does not end a class.
        if (c == '\\') {
            if (at + 1 == pattern.size())
                return REPARSE_ERROR_UNEXPECTED;
            const char next = pattern[++at];
            // The abbreviations expand to bracketed text, which cannot stand inside a class; there
            // \d gives the plain letter d.
            const char* abbreviation = inClass ? nullptr : AtlAbbreviation(next);
            if (abbreviation) {
                ecmascript += abbreviation;
            } else if (std::isalnum(static_cast<unsigned char>(next))) {
                // ATL knows no other letter escapes; the letter stands for itself.
                ecmascript += next;
            } else {
                // Punctuation keeps its backslash, so "\{" stays a literal brace and opens no
                // group.
                ecmascript += '\\';
                ecmascript += next;
            }
            continue;
        }
        if (inClass) {
            if (c == ']')
                inClass = false;
            ecmascript += c;
            continue;
        }
        switch (c) {
        case '[':
            if (at + 1 < pattern.size() && pattern[at + 1] == ']')
                return REPARSE_ERROR_EMPTY_RANGE;
            inClass = true;
            ecmascript += c;
            break;
        case '{':
            open.push_back('{');
            ecmascript += '(';
            break;
        case '(':
            open.push_back('(');
            ecmascript += "(?:";
            break;
        case '}':
        case ')':
            // The closer must fit the innermost opener: "{a)" is refused here although a group is
            // open.
            if (open.empty() || open.back() != (c == '}' ? '{' : '('))
                return REPARSE_ERROR_UNEXPECTED;
            open.pop_back();
            ecmascript += ')';
            break;
        default:
            ecmascript += c;
        }
    }
    // Tested before the groups, because an open class swallows the closers behind it: "{[a}" lacks
    // its bracket first of all.
    if (inClass)
        return REPARSE_ERROR_BRACKET_EXPECTED;
    if (!open.empty())
        return open.back() == '{' ? REPARSE_ERROR_BRACE_EXPECTED : REPARSE_ERROR_PAREN_EXPECTED;
    return REPARSE_ERROR_OK;
}

REParseError CAtlRegExp::Parse(std::string_view pattern, bool caseSensitive) {
    // Dropped first, so after a failed Parse the object matches nothing instead of keeping its
    // earlier pattern.
    compiled.reset();
    std::string ecmascript;
    const REParseError translated = Translate(pattern, ecmascript);
    if (translated != REPARSE_ERROR_OK)
        return translated;
    auto flags = std::regex::ECMAScript;
    if (!caseSensitive)
        flags |= std::regex::icase;
    try {
        compiled = std::make_unique<std::regex>(ecmascript, flags);
    } catch (const std::regex_error& error) {
        return ParseErrorOfEngine(error.code());
    } catch (const std::bad_alloc&) {
        return REPARSE_ERROR_OUTOFMEMORY;
    }
    return REPARSE_ERROR_OK;
}

bool CAtlRegExp::Match(std::string_view text, std::vector<std::string>& groups) const {
    groups.clear();
    if (!compiled || text.size() > kMaxMatchLength)
        return false;
    std::match_results<std::string_view::const_iterator> match;
    // A search can throw when it grows too complex or runs out of stack; groups is still empty
    // then.
    try {
        if (!std::regex_search(text.begin(), text.end(), match, *compiled,
                               std::regex_constants::match_continuous))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // Entry 0 is the whole match and is left out. Groups that took no part still get an entry, so
    // positions stay fixed: "{a}|{b}" on "b" gives "" and "b".
    for (std::size_t group = 1; group < match.size(); ++group)
        groups.push_back(match[group].matched ? match[group].str() : std::string());
    return true;
}
