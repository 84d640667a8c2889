#pragma once
// The texts that stand for the chess variants and the opening-book kinds in file names, folder
// names, game files, settings groups and file-dialog filters, and the way back from them.
// Users keep files named with these texts, so they never change.
#include "framework/base/sstring.h"

// True for the book kinds 4 ("rtg") and 13 to 16 (its variant forms).
bool IsRtgBookKind(int kind);
// True for one of the five book extensions ("rtg", "rtg-g", "rtg-960", "rtg-ouk", "rtg-t"),
// any letter case, without the dot.
bool IsRtgExtension(const SString& extension);
// The suffix a variant's book extension adds to "rtg": "-g" (1), "-960" (2), "-ouk" (3), "-t"
// (4); empty for every other variant.
SString GetVariantBookSuffix(int variant);
// The same suffix read from a book extension; empty for "rtg", an empty text and any other.
SString GetSuffixOfBookExtension(const SString& extension);
// The variant (1 to 4) of a book extension; 0 for "rtg", an empty text and any other.
int GetVariantOfBookExtension(const SString& extension);
// The book kind (4, 13 to 16) of an extension; 0 for an empty text and any other.
int GetBookKindOfExtension(const SString& extension);
// GetBookKindOfExtension, answering 4 instead of 0.
int GetBookKindOfExtensionOrRtg(const SString& extension);
// The suffix of files kept once per variant: "-Giveaway", "-960", "-Ouk", "-Twin"; empty else.
SString GetVariantFileSuffix(int variant);
// The sub-folder of a variant's files: "Giveaway Chess", "Chess 960", "Ouk Chatrang",
// "Twin Chess"; empty else.
SString GetVariantName(int variant);
// The variant's name in game files: "giveaway", "chess 960", "ouk chatrang", "twins",
// "illegal" (5); empty else.
SString GetVariantPgnName(int variant);
// The variant of a name in game files (letter case ignored): 1 to 5, else 0.
int ParseVariantPgnName(const SString& text);
// The name shown to the user, from the message catalog; empty for 0 and unknown numbers.
SString GetVariantDisplayName(int variant);
// The settings group of a book kind's protocol: "ProtocolRZG" (1), "ProtocolPGN" (3),
// "ProtocolRTG" (4), "ProtocolRTG-G" (13) ... "ProtocolRTG-T" (16), else "Protocol".
SString GetBookProtocolGroup(int kind);
// The description group by the same rule: "DescrRZG" ... "DescrRTG-T", else "Descr".
SString GetBookDescriptionGroup(int kind);
// The file-dialog pattern lists of RTG books, of every book kind, and of the books the open
// dialog offers.
SString GetRtgFilter();
SString GetAllBookFilter();
SString GetOpenBookFilter();
