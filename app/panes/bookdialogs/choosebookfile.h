#pragma once
// Choosing an opening book's file in the file-open dialog, creating an empty book when asked,
// and opening the chosen book through the book manager.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

namespace ChessEngine64 {
class BookManager;
class OpeningsBook;
} // namespace ChessEngine64

// Shows the open dialog for books of the variant ("*.rtg" with the variant's suffix), starting
// at path when it names something, else in the last book folder. With create, a chosen file
// that does not exist becomes an empty book. True with the chosen path in path and its folder
// in lastBookFolder when the file exists; false for Cancel, or after message 1569 when the
// file does not exist.
bool ChooseBookFile(plat::HWND parent, SString& path, SString& lastBookFolder, int variant,
                    bool create);

// The book menu's chooser of a book file ("*.rtg"), starting in the folder the last book was
// opened from; true with the chosen file in result and its folder in lastBookOpen, false for
// Cancel or when the dialog fails.
bool ChooseRtgBookFile(plat::HWND parent, SString& result, SString& lastBookOpen);

// ChooseBookFile, then the chosen book opened and listed by the manager; null when nothing was
// chosen or the book cannot be opened.
ChessEngine64::OpeningsBook* OpenBookWithDialog(ChessEngine64::BookManager& manager,
                                                plat::HWND parent, SString& path,
                                                SString& lastBookFolder, int variant, bool create);
