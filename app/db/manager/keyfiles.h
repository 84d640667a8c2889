#pragma once
// Creating and taking over the key files of a database: a key is a key file and its companion
// position file beside the database, named by a bit pair of the member-file table (the main key
// "cko"/"cpo" and the further keys "ckn"/"cpn", "ck1"/"cp1", "ck2"/"cp2", "ck3"/"cp3").
#include "framework/base/sstring.h"

#include <cstdint>

// Modes of CreateKeyFiles.
constexpr int kKeyModeAsk = 0;      // ask whether to take a key over or start a new one
constexpr int kKeyModeTakeOver = 1; // copy a key file the user chooses
constexpr int kKeyModeNew = 2;      // create an empty key

// True only for the exact names of the supplied keys, "Big.cko" and "Small.cko".
bool IsSuppliedKeyFileName(const SString& path);

// Asks the prompt with two choices: 1 or 2, 0 when cancelled. The question box answers Yes for
// the first choice and No for the second.
int AskChoiceOfTwo(const SString& prompt, const SString& first, const SString& second);

// Lets the user choose a key file to take over, starting in the folder; false when cancelled.
bool SelectKeyFileDialog(const SString& folder, SString& chosen);

// Makes the key of the bit pair beside the database path. Existing files of a key holding more
// than one game are replaced only after the user agreed. The old files stay until the new key
// stands: a new or taken-over key is made under temporary names and renamed over the old files
// at the end, so a cancelled choice or a failed copy keeps the old key. True when the key
// stands; false when cancelled, refused (message 2987 for a file of the wrong kind) or failed
// (message 245 for a failed copy).
bool CreateKeyFiles(const SString& databasePath, std::uint32_t fileBits, std::uint32_t extraBits,
                    int mode);
