#pragma once
// The questions before games are copied into a database, and the import stamps that record in
// the target's settings file which database was imported when: one key per source in the
// target kind's "Protocol" group, the source's title, with the date and the number of games.
#include "framework/base/config.h"
#include "framework/base/sstring.h"

// Asks (Yes/No) whether n games of the source go into the target; true for Yes.
bool AskCopyGames(const SString& sourceTitle, const SString& targetTitle, int n);
// Records in the settings file of the target path that the source was imported today with
// count games: key sourceTitle, value "<date> (<count>)" in the kind's protocol group.
void WriteImportStamp(const SString& targetPath, int kind, const SString& sourceTitle, int count);
// The index of the first key of the kind's protocol group whose base name (read as a path) is
// the base name of the source title; -1 when there is none.
int FindImportStamp(const Config& settings, int kind, const SString& sourceTitle);
// True when the source was not imported into the target before, or when the user confirms
// (OK/Cancel, naming the date of the earlier import) that it is imported again.
bool AskIfImportedBefore(const SString& targetPath, int kind, const SString& sourceTitle);
// The protocol group of a target kind: 1 "ProtocolRZG", 3 "ProtocolPGN", 4 "ProtocolRTG",
// 13 to 16 "ProtocolRTG-G", "-960", "-Ouk", "-T"; "Protocol" for the others.
SString ImportStampGroup(int kind);
