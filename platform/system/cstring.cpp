/*
 * Copies text only from a non-null pointer; otherwise the object stays empty.
 */
#include "platform/system/cstring.h"

namespace plat {

CString::CString(const char* text) {
    if (text)
        text_ = text;
}

CString::CString(const char* text, int length) {
    if (text && length > 0)
        text_.assign(text, static_cast<std::size_t>(length));
}

} // namespace plat
