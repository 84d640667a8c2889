#pragma once
// The commands of the table frame: next and previous tournament, forcing the all-play-all
// reading, copying the table as text and choosing the font size. Each binds only to a table
// frame; their manager holds the application-wide commands too.
#include "app/shell/rzframewndcommandmgr.h"

class TableFrameWnd;

class TableCommand : public AppCommand {
public:
    // The base binding, and only to a table frame.
    bool Bind() override;
    // Binds, then answers the table frame; null in any other frame.
    TableFrameWnd* GetTableFrame();

protected:
    using AppCommand::AppCommand;
};

class NextTableCmd : public TableCommand {
public:
    NextTableCmd() : TableCommand("NextTable", 40042, 1857, 1858, 316, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class PrevTableCmd : public TableCommand {
public:
    PrevTableCmd() : TableCommand("PrevTable", 40041, 1859, 1860, 317, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class ForceRoundRobinCmd : public TableCommand {
public:
    ForceRoundRobinCmd() : TableCommand("ForceRoundRobbin", 40043, 1861, 1862, 318, false) {}
    bool IsEnabled() const override { return true; }
    bool IsChecked() const override;
    bool Execute() override;
};

class ClipTableCmd : public TableCommand {
public:
    ClipTableCmd() : TableCommand("ClipTable", 40298, 1863, 1864, 319, true) {}
    bool IsEnabled() const override;
    // Asks plain or tab-separated text, then copies the table.
    bool Execute() override;
};

class FormatTableCmd : public TableCommand {
public:
    FormatTableCmd() : TableCommand("FormatTable", 40299, 1865, 1866, 320, true) {}
    // Asks the font size (6 to 128), then sets it.
    bool Execute() override;
};

// The application-wide commands and the table frame's own.
class TableCommandMgr : public RZFrameWndCommandMgr {
public:
    TableCommandMgr();
    SString GetName() const override { return SString("Table Window"); }
};
