#pragma once
// Reads the windows as a screen reader does, through Qt's accessibility of a top-level
// window's screen view, for the tests on Qt's offscreen platform. An object is named by the
// window's title and the child numbers that lead to it from the window's own object.
#include <optional>
#include <string>
#include <vector>

namespace screenreader {

// What a screen reader learns of one object.
struct Object {
    std::string name;
    std::string role; // "tree", "tree item", "window" or "other"
    bool expandable = false;
    bool expanded = false;
    bool collapsed = false;
    bool active = false;
    bool offersText = false;
    bool offersValue = false;
    int children = 0;
    std::vector<std::string> actions; // "focus" for the focus action, Qt's names otherwise
    int centreX = 0;                  // the middle of its place on the screen
    int centreY = 0;
};

// The object at the path below the window with the title; none when there is no such object.
std::optional<Object> Read(const std::string& title, const std::vector<int>& path);
// Whether asking twice for the object at the path gives the same object.
bool SameObjectTwice(const std::string& title, const std::vector<int>& path);
// The number of the child of the object at the path under a point of the screen; -1 for none.
int ChildAt(const std::string& title, const std::vector<int>& path, int x, int y);
// Whether the object at the path offers the text interface when asked through its generic cast.
bool CastsToText(const std::string& title, const std::vector<int>& path);

} // namespace screenreader
