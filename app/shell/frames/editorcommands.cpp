#include "app/shell/frames/editorcommands.h"

#include "app/shell/frames/ceditorframewnd.h"

bool EditorFindCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorFindCmd::Execute() {
    auto* editor = Bind() ? dynamic_cast<CEditorFrameWnd*>(frame) : nullptr;
    return editor && editor->AskAndFind();
}

bool EditorSaveHtmlCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorSaveHtmlCmd::IsEnabled() const {
    auto* self = const_cast<EditorSaveHtmlCmd*>(this);
    return self->Bind() && static_cast<CEditorFrameWnd*>(self->frame)->GetEditWindow() != nullptr;
}

bool EditorSaveHtmlCmd::Execute() {
    return Bind() && static_cast<CEditorFrameWnd*>(frame)->AskAndSaveAsHtml();
}

bool EditorStoreCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorStoreCmd::IsEnabled() const {
    auto* self = const_cast<EditorStoreCmd*>(this);
    return self->Bind() && static_cast<CEditorFrameWnd*>(self->frame)->GetItem() != nullptr;
}

bool EditorStoreCmd::Execute() {
    return Bind() && static_cast<CEditorFrameWnd*>(frame)->StoreItem();
}

EditorCommandMgr::EditorCommandMgr() {
    AddCommand(std::make_unique<EditorFindCmd>());
    AddCommand(std::make_unique<EditorSaveHtmlCmd>());
    AddCommand(std::make_unique<EditorStoreCmd>());
}
