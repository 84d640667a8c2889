/*
 * Builds an explanation as an ordered list of parts and turns it into words only at the end.
 * Message, Sentence and Text each append one part and return the object, so calls can be chained,
 * and their order is the order of the words. The queries read the list without any catalog, while
 * Render asks its two callbacks for the wording.
 */
#include "app/commentary/commentarytext.h"

#include <cctype>
#include <string>

CommentaryText& CommentaryText::Message(int number, bool upperCase) {
    CommentaryPart part;
    part.kind = CommentaryPart::Kind::kMessage;
    part.number = number;
    part.upperCase = upperCase;
    parts.push_back(std::move(part));
    return *this;
}

CommentaryText& CommentaryText::Sentence(int number, std::vector<int> values) {
    CommentaryPart part;
    part.kind = CommentaryPart::Kind::kSentence;
    part.number = number;
    part.values = std::move(values);
    parts.push_back(std::move(part));
    return *this;
}

CommentaryText& CommentaryText::Text(const SString& text) {
    CommentaryPart part;
    // The kind stays at its default, kText, which is what makes this a literal part.
    part.text = text;
    parts.push_back(std::move(part));
    return *this;
}

int CommentaryText::FirstNumber() const {
    for (const CommentaryPart& part : parts)
        if (part.kind != CommentaryPart::Kind::kText)
            return part.number;
    // A first part added with number 0 gives the same result, so 0 does not prove that the text is
    // all literal.
    return 0;
}

bool CommentaryText::HasMessage(int number) const {
    for (const CommentaryPart& part : parts)
        if (part.kind == CommentaryPart::Kind::kMessage && part.number == number)
            return true;
    return false;
}

bool CommentaryText::HasSentence(int number) const {
    for (const CommentaryPart& part : parts)
        if (part.kind == CommentaryPart::Kind::kSentence && part.number == number)
            return true;
    return false;
}

SString CommentaryText::LiteralText() const {
    SString text;
    for (const CommentaryPart& part : parts)
        if (part.kind == CommentaryPart::Kind::kText)
            text += part.text;
    return text;
}

SString CommentaryText::Render(const MessageSource& messages,
                               const SentenceSource& sentences) const {
    std::string text;
    for (const CommentaryPart& part : parts) {
        switch (part.kind) {
        case CommentaryPart::Kind::kMessage: {
            std::string message = messages(part.number).GetStr();
            // Capitals are made byte by byte; the cast to unsigned char is needed because toupper
            // is undefined for negative char values.
            if (part.upperCase)
                for (char& c : message)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            text += message;
            break;
        }
        case CommentaryPart::Kind::kSentence:
            text += sentences(part.number, part.values).GetStr();
            break;
        case CommentaryPart::Kind::kText:
            text += part.text.GetStr();
            break;
        }
    }
    return SString(text.c_str());
}
