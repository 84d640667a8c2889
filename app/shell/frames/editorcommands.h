#pragma once
// The commands of the text editor frame beside the item commands: Edit > Find asks for a text
// and finds it in the shown text; File > Save as HTML... writes the text as a page; File >
// Store Text stores the text into its database.
#include "app/shell/frames/rzitemcommandmgr.h"

class CEditorFrameWnd;

class EditorFindCmd : public AppCommand {
public:
    EditorFindCmd() : AppCommand("EditorFind", 40760, 50606, 50607, 0, true) {}
    // The base binding, and only to an editor frame.
    bool Bind() override;
    bool IsEnabled() const override { return true; }
    // Asks what to find, then finds it from the cursor on.
    bool Execute() override;
};

// "Save as HTML...": the text shown written as an HTML page into a file the user names; only
// in an editor frame that shows a text.
class EditorSaveHtmlCmd : public AppCommand {
public:
    EditorSaveHtmlCmd() : AppCommand("EditorSaveHtml", 40563, 3646, 3647, 0, true) {}
    bool Bind() override;
    bool IsEnabled() const override;
    bool Execute() override;
};

// "Store Text": the languages shown stored into the item and the item into its database.
class EditorStoreCmd : public AppCommand {
public:
    EditorStoreCmd() : AppCommand("EditorStore", 57603, 50686, 50687, 0, true) {}
    bool Bind() override;
    bool IsEnabled() const override;
    bool Execute() override;
};

// The item commands and the editor frame's own.
class EditorCommandMgr : public RZItemCommandMgr {
public:
    EditorCommandMgr();
    SString GetName() const override { return SString("Editor Window"); }
};
