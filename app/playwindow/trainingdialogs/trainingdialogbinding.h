#pragma once
// The training dialogs of a product play kernel: the line trainer's training dialog and
// opening coach, and the window of the coach's warning, which answers the warnings of the
// kernel's coach while the kernel lives.
class PlayQuarnGameKernel;

// Binds the dialogs to the kernel's line trainer and its coach's warning.
void BindTrainingDialogs(PlayQuarnGameKernel& kernel);
