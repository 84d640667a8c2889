#pragma once
// Mount tables that tests write in place of /proc/self/mounts.
#include <cstdio>
#include <string>

// A path as a field of a mount table: blank, tab, newline and backslash are octal escapes
// (\040, \011, \012, \134), as the kernel writes them.
inline std::string MountTableField(const std::string& path) {
    std::string field;
    for (const char c : path) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(c));
            field += escape;
        } else {
            field += c;
        }
    }
    return field;
}
