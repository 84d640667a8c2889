#pragma once
// The program's link calls to another database: a game list, a game or a text of a database
// named by a path relative to the page's own database ("tag_externgamelist", "tag_externgame",
// "tag_externtext"). The link manager's HTML callback builds them from a clicked call; following
// one resolves the path against the page's database, opens that database and shows the target.
#include "app/chess/gameheader.h"
#include "app/editor/htmllink.h"

#include <memory>

class Database;

class QuarnHtmlExternGameListLink : public HtmlExternGameListLink {
public:
    QuarnHtmlExternGameListLink(int gameNumber, const SString& relativePath, int listTab);

    // The argument text "number,path[,tab])": the number and tab from their leading digits,
    // the path with one closing parenthesis removed.
    static std::unique_ptr<AHtmlLink> Parse(const SString& arguments);

    int GetGameNumber() const { return GetListId(); }
    const SString& GetRelativePath() const { return relativePath; }
    int GetListTab() const { return listTab; }
    // The database path the relative path names beside the owner's database; empty without one.
    SString ResolvePath(EditorLinkManager& owner) const;

    // Opens the named database and shows the target; message 2098 with the resolved path when
    // the database does not open.
    bool OpenInDatabase(EditorLinkManager& owner) override;

protected:
    QuarnHtmlExternGameListLink(int kind, int gameNumber, const SString& relativePath, int listTab);
    // Shows the target in the opened database.
    virtual bool ShowTarget(Database& database);

    GameHeader header;

private:
    SString relativePath;
    int listTab;
};

// Game n of the other database, in a game window.
class QuarnHtmlExternGamLink : public QuarnHtmlExternGameListLink {
public:
    QuarnHtmlExternGamLink(int gameNumber, const SString& relativePath);
    static std::unique_ptr<AHtmlLink> Parse(const SString& arguments);

    // "White,F - Black,F  result" of the held header, in the program's piece letters.
    SString GetDescription() const override;
    SString GetScriptCall() const override;

protected:
    bool ShowTarget(Database& database) override;
};

// Text item n of the other database, in the editor frame.
class QuarnHtmlExternTextLink : public QuarnHtmlExternGameListLink {
public:
    QuarnHtmlExternTextLink(int textNumber, const SString& relativePath);
    static std::unique_ptr<AHtmlLink> Parse(const SString& arguments);

    // The held header's title, with " (tournament place)" when the tournament has either.
    SString GetDescription() const override;
    SString GetScriptCall() const override;

protected:
    bool ShowTarget(Database& database) override;
};
