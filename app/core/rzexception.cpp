/*
 * Keeps the text given to the constructor in text_.
 */
#include "app/core/rzexception.h"

RZException::RZException(const SString& text) : text_(text) {}
