#pragma once
// The commands of the text editor frame beside the item commands: Edit > Find asks for a text
// and finds it in the shown text; File > Save as HTML... writes the text as a page; File >
// Store Text stores the text into its database; the Insert menu makes links in the text.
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

// Insert > Link to Game..., Link to Text..., Link to Web Address...: a link made at the cursor
// of the text shown, to a game or a text of its database or to a web address the user names;
// only while the text may be edited. Their labels are their own.
class EditorLinkCmd : public AppCommand {
public:
    enum Target { Game, Text, WebAddress };
    EditorLinkCmd(const char* commandName, std::uint32_t command, Target target, const char* label,
                  const char* toolTip)
        : AppCommand(commandName, command, 0, 0, 0, true), target(target), label(label),
          toolTip(toolTip) {}
    bool Bind() override;
    bool IsEnabled() const override;
    bool Execute() override;
    SString GetText() const override;
    SString GetLabel() const override { return SString(label); }
    SString GetToolTip() const override { return SString(toolTip); }

private:
    Target target;
    const char* label;
    const char* toolTip;
};

// The item commands and the editor frame's own.
class EditorCommandMgr : public RZItemCommandMgr {
public:
    EditorCommandMgr();
    SString GetName() const override { return SString("Editor Window"); }
};
