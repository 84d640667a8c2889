#pragma once
// The tab positions of a paragraph style, in layout units, in the order they were set.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class CTabStopList {
public:
    CTabStopList() = default;
    CTabStopList(std::initializer_list<std::int16_t> positions) : positions(positions) {}

    // Takes the other list's positions; answers this list.
    CTabStopList& Assign(const CTabStopList& other) {
        positions = other.positions;
        return *this;
    }
    // True when both lists hold the same positions in the same order; two empty lists are
    // equal.
    bool Equals(const CTabStopList& other) const { return positions == other.positions; }
    bool operator==(const CTabStopList& other) const { return Equals(other); }

    bool empty() const { return positions.empty(); }
    std::size_t size() const { return positions.size(); }
    std::int16_t operator[](std::size_t index) const { return positions[index]; }
    std::vector<std::int16_t>::const_iterator begin() const { return positions.begin(); }
    std::vector<std::int16_t>::const_iterator end() const { return positions.end(); }
    void push_back(std::int16_t position) { positions.push_back(position); }
    void clear() { positions.clear(); }

private:
    std::vector<std::int16_t> positions;
};
