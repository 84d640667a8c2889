#pragma once
// The product play kernel's level questions answered by the play mode's dialogs: the friend
// mode, the engine personality, sparring, the odds start positions and the number questions of
// the fixed time and depth levels. The play window binds them once it has made its kernel; the
// dialogs edit the playing settings beside the kernel's level, and the kernel's settings values
// take what they changed.
class PlayQuarnGameKernel;
class PlayingParams;

// Binds the kernel's questions to the dialogs; the playing settings (not owned) must outlive
// the kernel's use of them.
void BindQuarnLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing);
