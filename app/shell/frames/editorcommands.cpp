/*
 * Runs the text editor's commands by handing them to the frame they are bound to. Bind succeeds
 * only when the base binding does and the frame proves to be a CEditorFrameWnd; after that the
 * static casts hold. The enabled checks and Execute bind again before touching the frame, so they
 * work on the frame of the moment. The work itself, with its questions to the user, lies in the
 * frame's methods, whose result Execute returns.
 */
#include "app/shell/frames/editorcommands.h"

#include "app/shell/frames/ceditorframewnd.h"

#include <string>

bool EditorFindCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorFindCmd::Execute() {
    // IsEnabled is true for this command whatever the frame, so the frame check has to happen
    // here: without an editor frame Execute returns false.
    auto* editor = Bind() ? dynamic_cast<CEditorFrameWnd*>(frame) : nullptr;
    return editor && editor->AskAndFind();
}

bool EditorSaveHtmlCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorSaveHtmlCmd::IsEnabled() const {
    // Bind changes the command, while IsEnabled is const; the cast lets the check bind afresh
    // instead of trusting an earlier frame.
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

bool EditorLinkCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorLinkCmd::IsEnabled() const {
    auto* self = const_cast<EditorLinkCmd*>(this);
    return self->Bind() && static_cast<CEditorFrameWnd*>(self->frame)->CanInsertLink();
}

bool EditorLinkCmd::Execute() {
    if (!Bind())
        return false;
    auto* editor = static_cast<CEditorFrameWnd*>(frame);
    // WebAddress takes the default branch, so a Target added later would ask for a web address
    // until it gets its own case.
    switch (target) {
    case Game:
        return editor->AskAndLinkGame();
    case Text:
        return editor->AskAndLinkText();
    default:
        return editor->AskAndLinkWebAddress();
    }
}

SString EditorLinkCmd::GetText() const {
    std::string plain;
    // Drops the mnemonic marks: "Link to &Game" gives "Link to Game". A doubled "&&" would vanish
    // as a whole.
    for (const char* c = label; *c; ++c)
        if (*c != '&')
            plain += *c;
    return SString(plain.c_str());
}

EditorCommandMgr::EditorCommandMgr() {
    AddCommand(std::make_unique<EditorFindCmd>());
    AddCommand(std::make_unique<EditorSaveHtmlCmd>());
    AddCommand(std::make_unique<EditorStoreCmd>());
    AddCommand(std::make_unique<EditorLinkCmd>("EditorLinkGame", 40761, EditorLinkCmd::Game,
                                               "Link to &Game",
                                               "Links a game of the text's database"));
    AddCommand(std::make_unique<EditorLinkCmd>("EditorLinkText", 40762, EditorLinkCmd::Text,
                                               "Link to &Text",
                                               "Links another text of the text's database"));
    AddCommand(std::make_unique<EditorLinkCmd>("EditorLinkWeb", 40763, EditorLinkCmd::WebAddress,
                                               "Link to &Web Address", "Links a web page"));
}
