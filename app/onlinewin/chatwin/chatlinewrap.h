#pragma once
// How a chat line becomes the rows of a chat list: the emoticon and sound codes are compacted to
// short marker tokens so that a picture counts as four characters (five for codes 10 to 12), the
// display text is filled greedily into rows of a width in characters, and each row becomes a
// copy of the line; only the first row keeps the writer's name in front.
#include "app/online/chatstreamdata.h"

#include <string>
#include <vector>

// The marker of a text's compacted codes: the first of "@#$%^&*()_+,./;'![]{}|" that the text
// does not hold, '-' when it holds them all.
char ChooseCodeMarker(const std::string& text);
// Every "[EMO_...]" of codes 1 to 12 becomes marker 'E' code marker and every "[SND_PING]" or
// "[SND_GONG]" marker 'S' code marker; only when the text holds both '[' and ']'.
std::string CompactChatCodes(const std::string& text, char marker);
// Reverses CompactChatCodes on a row.
std::string ExpandChatCodes(const std::string& row, char marker);
// Fills the words of the text (runs of white space count as one blank) into rows of at most
// `width` characters without breaking a word; a longer word stands alone on its row. At most
// maxRows rows.
std::vector<std::string> FillChatRows(const std::string& text, int width, int maxRows);
// The rows of the line at the width in characters (at least the prefix length + 10): each a
// copy of the line with its row text; the first row of a line that shows the writer's name is
// drawn with it, the others are continuation rows.
std::vector<ClientChatData> WrapChatLine(const ClientChatData& line, int width);
