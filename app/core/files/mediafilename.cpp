/*
 * Cuts a stored name after its last separator: "C:\media\a.avi" gives "a.avi", while "media/.."
 * gives an empty string.
 */
#include "app/core/files/mediafilename.h"

SString PlainMediaFileName(const SString& name) {
    unsigned start = 0;
    for (unsigned i = 0; i < name.Len(); ++i) {
        const char c = name[i];
        if (c == '\\' || c == '/' || c == ':')
            start = i + 1;
    }
    SString plain = name.Copy(start);
    if (plain.Compare(".") == 0 || plain.Compare("..") == 0)
        return SString();
    return plain;
}
