#pragma once
// The tournament director's dialogs for the lobby's tournament assistant: the tournament file
// chooser, the set-up wizard and its settings page, the questions and the player collection.
#include "app/online/events/hostingassistant.h"

// The assistant's hooks with the program's dialogs.
HostingAssistant::Dialogs HostingDialogs();
// Every lobby manager made afterwards gets a HostingAssistant with the program's dialogs; the
// manager window comes through the lobby window, whose pane attaches itself.
void InstallHostingAssistant();
