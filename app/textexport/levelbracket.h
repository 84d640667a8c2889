#pragma once
// The brackets and labels of variation lines while a notation text is written: one bracket per
// level, which knows the characters that open and close its lines and the label ("a)", "a1)"
// or, in the outline style, "A)", "A1)", "A1a)") shown in front of a line.
#include <string>

class LevelBracket {
public:
    // A label of this length or longer means no label is in use.
    static constexpr int kNoLabel = 4;

    virtual ~LevelBracket() = default;
    // Prepares the bracket for the lines of a level and answers its close character. Level 1
    // opens with "[" and closes with "]"; deeper levels with several lines under the deep flag
    // extend the parent's label and use none, others "(" and ")".
    virtual char Init(int level, int line, int lineCount, bool deep);
    // Moves to the next line: the label's last character counts on, the open character goes
    // from the second line on; answers the separator after this line.
    virtual char Next(int level, int line, int lineCount);
    // Whether a label is in use.
    virtual bool HasLabel() const { return labelLength < kNoLabel; }
    // The label text ("a)"); empty when none is in use.
    virtual std::string GetLabel() const { return HasLabel() ? label : std::string(); }

    // Whether the label is shown in front of the line.
    bool IsLabelShown() const { return labelShown; }
    // The character that opens a line; 0 for none.
    char GetOpen() const { return open; }
    // The character that closes a line; 0 for none.
    char GetClose() const { return close; }

protected:
    std::string label; // such as "a)" or "a1)"
    int labelLength = kNoLabel;
    char open = 0;
    char close = 0;
    bool active = false;
    bool labelShown = false;
};

// The outline style: labels "A)", "A1)", "A1a)" that name every level below the first.
class LevelBracketDeep : public LevelBracket {
public:
    // The deepest level whose outline label grows.
    static constexpr int kDeepestLevel = 36;

    char Init(int level, int line, int lineCount, bool deep) override;
    // Does nothing in the outline style.
    char Next(int, int, int) override { return 0; }
    bool HasLabel() const override { return !outline.empty(); }
    std::string GetLabel() const override { return outline; }

private:
    std::string outline; // up to 40 characters
};
