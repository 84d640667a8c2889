#pragma once
// CommentaryText: an explanation put together from numbered texts and literal pieces: catalog
// messages by number, the talking opponent's analysis sentences by situation number with the
// values that fill them (sides, piece codes, squares), and literal text such as ": " or a
// square list. Render turns it into words with the catalogs the caller hands in.
#include "framework/base/sstring.h"

#include <functional>
#include <vector>

struct CommentaryPart {
    enum class Kind { kMessage, kSentence, kText };

    Kind kind = Kind::kText;
    int number = 0;          // message or situation number
    std::vector<int> values; // the sentence's values
    SString text;            // literal text
    bool upperCase = false;  // a message written in capitals
};

class CommentaryText {
public:
    using MessageSource = std::function<SString(int number)>;
    using SentenceSource = std::function<SString(int number, const std::vector<int>& values)>;

    void Clear() { parts.clear(); }
    bool IsEmpty() const { return parts.empty(); }
    CommentaryText& Message(int number, bool upperCase = false);
    CommentaryText& Sentence(int number, std::vector<int> values = {});
    CommentaryText& Text(const SString& text);

    const std::vector<CommentaryPart>& GetParts() const { return parts; }
    // The first message or sentence number, 0 when there is none.
    int FirstNumber() const;
    // Whether any part is the message (or, with sentence, the sentence) of that number.
    bool HasMessage(int number) const;
    bool HasSentence(int number) const;
    // The literal parts joined.
    SString LiteralText() const;
    // The whole text from the catalogs.
    SString Render(const MessageSource& messages, const SentenceSource& sentences) const;

private:
    std::vector<CommentaryPart> parts;
};
