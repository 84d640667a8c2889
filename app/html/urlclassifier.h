#pragma once
// What kind of address a link or resource reference of an HTML page is, the kind of file its
// extension names, the percent decoding of the page's own link calls, and the file names given
// to addresses with a query (a process-wide counter keeps two queries of one address apart).
#include "app/editor/htmllink.h"

#include <memory>
#include <string>

// The length of the text every link call of the program's pages begins with.
constexpr unsigned kScriptLinkPrefixLength = std::char_traits<char>::length(AHtmlLink::kCallPrefix);

enum UrlKind {
    UrlOther = 0,     // another scheme, or a drive letter: contains ':'
    UrlRelative = 1,  // none of the others
    UrlFile = 2,      // "file://"
    UrlHttp = 3,      // "http://" or "https://"
    UrlFtp = 4,       // "ftp://"
    UrlScript = 5,    // "javascript:" other than a link call
    UrlMail = 6,      // "mailto:"
    UrlScriptLink = 7 // the program's link call "javascript:RZLink("
};

// The kind of the text; prefixes are compared case-sensitively in the order of the values
// file, http(s), ftp, link call, script, mail, then ':' anywhere, else relative. A web address
// in https counts as http: pages of today's web are served that way.
UrlKind ClassifyUrl(const std::string& text);

// The file kinds of ClassifyExtension.
enum FileKind { FileNoExtension = 0, FileHtml = 16, FileHtm = 17, FileUnknown = 18 };
// The index of the lower-cased extension of the path's last component (a query or fragment is
// not part of it) in the program's table of 18 extensions: 0 without extension, 1 "jpg" ...
// 16 "html", 17 "htm"; 18 for an extension the table does not hold.
int ClassifyExtension(const std::string& path);
// The extension of the path's last component as written, without a query or fragment; empty
// when it has none.
std::string UrlExtension(const std::string& path);
// True when the lower-cased extension is "avi", "wav", "wma" or "wmv".
bool IsMediaFile(const std::string& extension);
// True unless the text is a script address (UrlScript).
bool IsNotScriptUrl(const std::string& text);

// Replaces "%" with the two upper-case hexadecimal digits of the codes 1 to 48, then 128 to 255,
// in increasing order, by the character; other escapes stay. An escape produced by one code is
// decoded by a later code. Changes the text in place and answers a copy of it.
std::string DecodePercent(std::string& text);
// The decoded address; one with a query becomes the part before the first '?' followed by the
// query counter's value, which grows by one.
std::string MakeQueryName(const std::string& url);
// The query counter's value, growing it by one.
int NextQueryNumber();

// The tag of a link call "javascript:RZLink(tag,arguments)": the text up to the first ',' after
// the prefix, or without one up to the first ')' (no decoding); empty for any other text.
std::string GetScriptLinkTag(const std::string& text);
// The text editor's link a link call stands for (the arguments are everything after the tag's
// end, each decoded once by the link's parser), or null for another text or a tag no link knows.
std::unique_ptr<AHtmlLink> ParseScriptLink(const std::string& text);

// The address a reference of a page at the base address names: an absolute reference stays,
// one beginning with '/' is taken from the base's server, any other is joined to the base's
// folder; "." and ".." segments are resolved (never above the server's root).
std::string ResolveHttpReference(const std::string& base, const std::string& reference);

// The text with the ASCII letters in lower case.
std::string LowerAscii(std::string text);
