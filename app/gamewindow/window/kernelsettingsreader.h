#pragma once
// The game window fills its kernel's settings from the program's chess settings when it makes
// the kernel: the kernel itself links no settings store.
class ChessParams;
class ClipboardParams;
class TextFileParams;
struct KernelSettings;

// Copies the chess settings the kernel reads (the saving folder, training, replay speed,
// promotion, single-click move entry, move sound and arrows, the position comments, the
// electronic board's serial device and the user's name as a player, "Last,First") into the
// kernel's settings; the others keep their values.
void ReadKernelSettings(const ChessParams& chess, KernelSettings& settings);

// Copies the clipboard settings ("GameType", "PgnType", "PosType", "WithHTML") and the
// text-export settings the copies are written with (the writers' options and the diagram font)
// into the kernel's settings; a null set leaves its values alone. The author of a copied RTF
// stays the kernel's.
void ReadClipboardSettings(const ClipboardParams* clipboard, const TextFileParams* textFile,
                           KernelSettings& settings);
