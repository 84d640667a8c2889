#pragma once
// The product commands of the database window: the batch analyses of the selected games,
// the rating lists, appending games and EPD files, switching to the start portal or the last
// game window and opening the database in the database program. Each binds only to the
// product's database frame and acts on the product operations of its active list; without
// them a command does nothing and answers false. QuarnDBListCommandMgr holds them after the
// database window's own commands.
#include "app/shell/frames/dblistcommands.h"

class QuarnDBListFuncs;

class QuarnDBListCommandMgr : public DBListCommandMgr {
public:
    QuarnDBListCommandMgr();
    SString GetName() const override { return SString("Database List Window"); }
};

class QuarnDBListCommand : public DBListCommand {
public:
    // The database frame's binding, and only to the product's frame.
    bool Bind() override;
    // The product operations of the active list; null when it has none.
    QuarnDBListFuncs* ProductFuncs() const;

protected:
    using DBListCommand::DBListCommand;
    // Ready (the base command test) and product operations there.
    bool IsReadyWithFuncs() const;
};

// Opens the list's database at its cursor game in the database program.
class GotoTarvexDBCmd : public QuarnDBListCommand {
public:
    GotoTarvexDBCmd() : QuarnDBListCommand("GotoTarvex", 40172, 50140, 50141, 346, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class DBAnalysisFullCmd : public QuarnDBListCommand {
public:
    DBAnalysisFullCmd() : QuarnDBListCommand("AnalysisFull", 40229, 50156, 50157, 347, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};

class DBAnalysisBlundercheckCmd : public QuarnDBListCommand {
public:
    DBAnalysisBlundercheckCmd()
        : QuarnDBListCommand("DBAnalysisBlundercheck", 32792, 50158, 50159, 348, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};

class DBAnalysisCompareCmd : public QuarnDBListCommand {
public:
    DBAnalysisCompareCmd()
        : QuarnDBListCommand("DBAnalysisCompare", 33082, 50160, 50161, 349, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};

// Brings the start portal to the top (shown again when it was hidden).
class ActivatePortalWndCmd : public QuarnDBListCommand {
public:
    ActivatePortalWndCmd()
        : QuarnDBListCommand("ActivatePortalWnd", 40143, 50172, 50173, 350, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Brings the most recent game window to the top (restored when minimised).
class ActivateGameWndCmd : public QuarnDBListCommand {
public:
    ActivateGameWndCmd() : QuarnDBListCommand("ActivateGameWnd", 40317, 50188, 50189, 351, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// The cheating analysis; offered only to the lobby's staff.
class DBAnalysisCheatingCmd : public QuarnDBListCommand {
public:
    DBAnalysisCheatingCmd()
        : QuarnDBListCommand("DBAnalysisCheating", 40420, 50268, 50269, 352, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class AppendGamesCmd : public QuarnDBListCommand {
public:
    AppendGamesCmd() : QuarnDBListCommand("AppendGames", 32780, 1623, 1624, 353, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};

// Enabled for a database stored in files.
class AppendEPDCmd : public QuarnDBListCommand {
public:
    AppendEPDCmd() : QuarnDBListCommand("AppendEPD", 32808, 1625, 1626, 354, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class EloViewListCmd : public QuarnDBListCommand {
public:
    EloViewListCmd() : QuarnDBListCommand("EloViewList", 32802, 1735, 1736, 355, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};

// The rating commands that change lists or games also wait for a running operation.
class EloStartListCmd : public QuarnDBListCommand {
public:
    EloStartListCmd() : QuarnDBListCommand("EloStartList", 32800, 1737, 1738, 356, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs() && IsEnabledAndIdle(); }
    bool Execute() override;
};

class EloAddToListCmd : public QuarnDBListCommand {
public:
    EloAddToListCmd() : QuarnDBListCommand("EloAddToList", 32801, 1739, 1740, 357, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs() && IsEnabledAndIdle(); }
    bool Execute() override;
};

class EloSetInGamesCmd : public QuarnDBListCommand {
public:
    EloSetInGamesCmd() : QuarnDBListCommand("EloSetInGames", 32803, 1741, 1742, 358, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs() && IsEnabledAndIdle(); }
    bool Execute() override;
};

class EloEraseInGamesCmd : public QuarnDBListCommand {
public:
    EloEraseInGamesCmd() : QuarnDBListCommand("EloEraseInGames", 32804, 1743, 1744, 359, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs() && IsEnabledAndIdle(); }
    bool Execute() override;
};

class EloNewListCmd : public QuarnDBListCommand {
public:
    EloNewListCmd() : QuarnDBListCommand("EloNewList", 32829, 1745, 1746, 360, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};

class EloOpenListCmd : public QuarnDBListCommand {
public:
    EloOpenListCmd() : QuarnDBListCommand("EloOpenList", 32830, 1747, 1748, 361, true) {}
    bool IsEnabled() const override { return IsReadyWithFuncs(); }
    bool Execute() override;
};
