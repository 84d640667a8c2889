/*
 * Composes the full text once, in the constructor, so that what() can point into a string the
 * exception itself holds.
 */
#include "app/db/files/rzfileexception.h"

RZFileException::RZFileException(std::uint32_t code, const SString& path, const SString& text)
    : RZException(text), code_(code), path_(path) {
    full_ = GetText();
}

SString RZFileException::GetText() const {
    SString result(RZException::GetMessage());
    result += " in ";
    result += path_;
    return result;
}
