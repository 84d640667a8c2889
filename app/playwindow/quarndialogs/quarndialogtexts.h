#pragma once
// Texts the play dialogs put on their controls.
#include <string>

// A label: the catalog text prepared for a control, ending in one ":".
std::string LabelText(int message);
