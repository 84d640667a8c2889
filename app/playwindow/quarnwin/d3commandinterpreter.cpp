/*
 * Runs a character's script and keeps its text on disk. The constructor sets up the symbols and
 * the dialog for controller variables, Run ends by switching script mode off, and the destructor
 * writes the console's text to the path GetScriptPath gives.
 */
#include "app/playwindow/quarnwin/d3commandinterpreter.h"

#include "app/core/data/rzstream.h"
#include "app/core/events/appeventbus.h"
#include "app/core/system/systeminfo.h"
#include "app/dialogs/script/controllervardialog.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"

D3CommandInterpreter::D3CommandInterpreter(InterpreterConsole* textSource)
    : CommandInterpreter(textSource) {
    DefineStandardSymbols();
    GetControllers().SetDialogMaker([](ControllerVarList& list) -> ControllerVarView* {
        // Over the active frame window, where there is one.
        static plat::CWnd frame;
        const RZFrameWinMgr* frames = GetFrameWinMgr();
        // One static wrapper serves each call; it takes the handle of the frame active at that
        // moment, and without one the dialog opens with no parent.
        frame.m_hWnd = frames ? frames->GetActiveFrameHandle() : nullptr;
        return ControllerVarDialog::Open(list, frame.m_hWnd ? &frame : nullptr);
    });
}

D3CommandInterpreter::~D3CommandInterpreter() {
    // SaveScript reads the script from the console, so the text source has to outlive the
    // interpreter.
    SaveScript();
}

std::unique_ptr<StringValue> D3CommandInterpreter::Run(bool trace) {
    std::unique_ptr<StringValue> answer = CommandInterpreter::Run(trace);
    SetScriptMode(0);
    return answer;
}

void D3CommandInterpreter::SetScriptMode(std::int32_t mode) {
    if (FrameParams* frame = GetFrameSettings())
        frame->scriptMode = mode == 1;
    DesignChangeEvent changed(DesignChangeEvent::kBoardDesigns);
    BroadcastAppEvent(changed);
}

DirEntry D3CommandInterpreter::GetScriptPath() {
    const SystemInfo* info = GetSystemInfo();
    if (!info)
        return DirEntry();
    DirEntry path = info->GetAppDataProgramFolder() + DirEntry(SString("default"));
    path.ChangeExtension(SString("3dc"));
    return path;
}

void D3CommandInterpreter::SaveScript() {
    const DirEntry path = GetScriptPath();
    if (!path.HasLegalName())
        return;
    SString text;
    if (InterpreterConsole* source = GetConsole())
        source->GetScriptText(text);
    // The old file is removed before the new one is made, so an empty script leaves an empty file
    // and not the former text.
    path.Kill();
    RZFileStream file;
    if (file.Open(path.GetFull(), RZFileStream::ModeCreate) != 0)
        return;
    if (text.Len() > 0)
        file.Write(text.GetStr(), static_cast<std::int32_t>(text.Len()));
    file.Close();
}
