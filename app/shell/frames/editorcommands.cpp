#include "app/shell/frames/editorcommands.h"

#include "app/shell/frames/ceditorframewnd.h"

bool EditorFindCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorFindCmd::Execute() {
    auto* editor = Bind() ? dynamic_cast<CEditorFrameWnd*>(frame) : nullptr;
    return editor && editor->AskAndFind();
}

EditorCommandMgr::EditorCommandMgr() {
    AddCommand(std::make_unique<EditorFindCmd>());
}
