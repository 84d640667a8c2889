#include "framework/window/zwinit.h"

#include "framework/draw/dcmanager.h"
#include "framework/draw/imagelist.h"
#include "framework/window/clipboard.h"
#include "framework/window/messagerouter.h"
#include "framework/window/zwdata.h"
#include "platform/window/guiapp.h"

void ZWInit() {
    if (GetPZWData() != nullptr)
        return;
    auto* data = new ZWData;
    SetPZWData(data);
    SetPDCManager(data->dcManager.get());
    GlCreateWinMsgRouter();
    // Anti-aliased drawing and text need the application object, made here once.
    plat::EnsureGuiApplication();
}

void ZWExit() {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return;
    ReleaseHeldClipboard();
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
