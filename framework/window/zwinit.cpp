#include "framework/window/zwinit.h"

#include "framework/draw/dcmanager.h"
#include "framework/draw/imagelist.h"
#include "framework/window/clipboard.h"
#include "framework/window/messagerouter.h"
#include "framework/window/zwdata.h"
#include "platform/window/desktoptheme.h"
#include "platform/window/guiapp.h"

namespace {

// Reads the system colours of the colour table again when the desktop's look changes, before
// the windows paint in them.
class ColorTableReader final : public plat::DesktopThemeListener {
public:
    void DesktopThemeChanged() override {
        if (ZWData* data = GetPZWData())
            data->InitColorTable();
    }
};

ColorTableReader& TableReader() {
    static ColorTableReader reader;
    return reader;
}

} // namespace

void ZWInit() {
    if (GetPZWData() != nullptr)
        return;
    // Anti-aliased drawing and text need the application object, made here once; the colour
    // table reads the desktop's palette through it.
    plat::EnsureGuiApplication();
    auto* data = new ZWData;
    SetPZWData(data);
    SetPDCManager(data->dcManager.get());
    GlCreateWinMsgRouter();
    plat::AddDesktopThemeListener(&TableReader());
}

void ZWExit() {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return;
    ReleaseHeldClipboard();
    plat::RemoveDesktopThemeListener(&TableReader());
    // The pointers go first, so that timers and clipboard objects that outlive the library
    // find no globals instead of freed ones.
    SetPZWData(nullptr);
    SetPDCManager(nullptr);
    delete data;
    // Windows that outlive the router keep its procedure, which then answers without
    // processing.
    GlDeleteWinMsgRouter();
}

void SetZWMainFrame(CFrameWnd* frame, const void* instance) {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return;
    data->mainFrame = frame;
    ImageList::aResHandle = instance;
    data->CreateBrushBitmaps();
}
