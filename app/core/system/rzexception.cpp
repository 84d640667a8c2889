#include "app/core/system/rzexception.h"

RZException::RZException(const SString& text) : text_(text) {}
