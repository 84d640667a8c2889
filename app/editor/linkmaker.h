#pragma once
// The links the editor's commands make in a text: to a game or a text of the text's database,
// read from the item's header, or to a web address the user gives.
#include "app/editor/hyperlink.h"
#include "framework/base/sstring.h"

#include <memory>
#include <vector>

class TextLinkDatabase;

class LinkMaker {
public:
    // A text of the database the text link command offers: its item number and title.
    struct TextChoice {
        int number = 0;
        SString title;
    };

    // A link to game n of the database, shown as its players and result; null when item n is
    // no game.
    static std::unique_ptr<AHyperLink> ToGame(TextLinkDatabase& database, int number);
    // A link to text n of the database by its title and tournament; null when item n is no
    // text.
    static std::unique_ptr<AHyperLink> ToText(TextLinkDatabase& database, int number);
    // A link to the web address as the user typed it (blanks around it dropped); null when
    // it is no web or mail address (WebPageLink::BrowserAddress).
    static std::unique_ptr<AHyperLink> ToWebAddress(const SString& address);
    // The database's texts, in order.
    static std::vector<TextChoice> TextsOf(TextLinkDatabase& database);
};
