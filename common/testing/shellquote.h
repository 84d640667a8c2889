#pragma once
// Paths that tests put into command lines and scripts for the shell: a build or temporary
// folder may hold blanks or other characters that the shell would split or expand.
#include <string>

// The text in single quotes, each single quote in it written as '\''.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
