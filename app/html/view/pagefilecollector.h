#pragma once
// The files a page shown in the HTML view uses, collected for storing it as an item: pictures
// that lie as local files in the page's own folder or below it are copied into the item's
// files folder, the page's references are pointed at the copies and the copies are listed.
// Anything else (web resources, files outside the page's folder) is left as it is: a page
// cannot make the program copy a file from elsewhere.
#include "framework/base/sstring.h"

class DirEntryList;
class RZHtmlView;

// Collects the local files of the page at `pageUrl` shown in the view into the view's base
// folder + files folder and adds each copy to the list; answers the number collected.
int CollectLocalPageFiles(RZHtmlView& view, const SString& pageUrl, DirEntryList& list);
