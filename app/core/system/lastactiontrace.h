#pragma once
// LastActionTrace: the program's last two user actions as short texts ("Move=e2-e4",
// "GameWinKey=..."), kept so that a report of a failure can say what the user did just before.
// A new entry moves the previous one to the second place. Used on the user-interface thread.
#include "framework/base/sstring.h"

namespace LastActionTrace {

// Records the action; the one before becomes the second entry.
void Add(const SString& text);
// The newest entry and the one before it; empty when none.
const SString& GetFirst();
const SString& GetSecond();
// Forgets both entries.
void Clear();

} // namespace LastActionTrace

// The media panes' name of the trace: each enters "Streaming_", "StreamingWin=", "EncoderWin_"
// or "ServerMediaEncoder_" with the command's number before it handles the command.
namespace LastCommandTrace = LastActionTrace;
