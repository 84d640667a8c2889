#include "app/shell/commands/dbgeneralfunctions.h"

#include "app/db/collections/pastedgame.h"
#include "platform/window/clipboard.h"

bool DBGeneralFunctions::PasteGameFromClipboard(RZGame& game) {
    const plat::UINT format = plat::RegisterClipboardFormat(kPasteFormat);
    plat::ByteBlock block;
    if (!format || !plat::OpenClipboard(nullptr))
        return false;
    const bool read = plat::GetClipboardData(format, block);
    plat::CloseClipboard();
    if (!read)
        return false;
    return LoadPastedGame(block.data(), block.size(), game);
}
