#pragma once
// The game window fills its kernel's settings from the program's chess settings when it makes
// the kernel: the kernel itself links no settings store.
class ChessParams;
struct KernelSettings;

// Copies the chess settings the kernel reads (the saving folder, training, replay speed,
// promotion, move sound and arrows, the position comments and the electronic board's serial
// device) into the kernel's settings; the others keep their values.
void ReadKernelSettings(const ChessParams& chess, KernelSettings& settings);
