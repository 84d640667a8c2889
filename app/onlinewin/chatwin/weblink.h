#pragma once
// The web addresses in chat lines: a double click on a line that holds an http:// or https://
// address opens that address, and only that, in the desktop's browser. Other schemes and plain
// paths are never opened, so a line can never make the program run or open a local file.
#include "framework/base/sstring.h"

#include <functional>
#include <string>

// The first http:// or https:// address of a text longer than 10 characters, up to the first
// blank; empty when the text holds none or the address has no host.
std::string FindChatWebAddress(const SString& text);
// Opens the text's address (FindChatWebAddress) with the desktop's opener; false when there is
// none or it could not be started.
bool OpenChatWebLink(const SString& text);
// Replaces the opener (tests record the addresses); an empty function restores xdg-open.
void SetChatWebOpener(std::function<bool(const std::string&)> opener);
