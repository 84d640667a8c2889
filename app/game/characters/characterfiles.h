#pragma once
// The text files of a character folder, parsed from their bytes: rest points of the hands,
// hand shapes, the links of the logical bones to the model's frames, touch names, joint
// limits, lights and pose files. Lines end at a line feed; carriage returns are dropped, so
// files written with CR LF read like LF ones, and a last line without a line break is read.
// Numbers parse like the C library's atoi and atof (leading spaces skipped, parsing stops at
// the first character that does not fit, no number gives 0). All angles are in radians.
//
// A damaged file (a zero byte, which no text file holds, or a line longer than a reader
// takes) stops its reader at the damaged line: what came before is kept, and the problem
// names the file and the line.
#include "app/game/direct3d/dxmath.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FrameEx;

// One hand posture: 5 fingers (thumb, index, middle, ring, little) x 3 joints (Up, Middle,
// Top) x 3 angles (x, y, z); value index 9 * finger + 3 * joint + angle.
using HandShape = std::array<float, 45>;

namespace charfiles {

// The longest line the Links.txt and Touches.h readers take.
constexpr std::size_t kMaxLinkLine = 4094;
// Lines of one light record.
constexpr std::size_t kLightLines = 26;

struct TextLines {
    std::vector<std::string> lines;
    // Empty, or why the lines stop early ("line 12: a zero byte").
    std::string problem;
};

// The lines of the bytes, at most maxLine characters each.
TextLines SplitLines(std::string_view bytes, std::size_t maxLine = std::string::npos);
// No character text file is longer; a longer one is read only this far.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// Reads the whole file, at most kMaxFileBytes of it (cut tells whether more followed); false
// when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, bool* cut = nullptr);
// atof and atoi of a line.
float ParseFloat(const std::string& line);
std::int32_t ParseInt(const std::string& line);

// A label line, then x, y, z; false (the point untouched) unless all three were there.
bool ReadVectorFile(const TextLines& file, dxmath::Vector3f& point);
// Five finger blocks of a label line and three joint groups (a label line and x, y, z); a
// joint is stored only when its z line was there.
void ReadHandShapeFile(const TextLines& file, HandShape& shape);
// The pairs after the title line: the logical name in lower case and the frame's name; a
// logical name without its frame line is left out.
std::vector<std::pair<std::string, std::string>> ParseLinks(const TextLines& file);
// Key and value pairs from the first line on.
std::vector<std::pair<std::string, std::string>> ParseTouches(const TextLines& file);
// A name, then nine limit lines for a frame found by the name; an unknown name is skipped
// alone, so the next line is tried as a name.
void ParseConstraints(const TextLines& file,
                      const std::function<FrameEx*(const std::string&)>& find);
// Eight records of 26 lines in the order of a light; the reading stops after the first
// record whose last line is missing, the later lights keep their values.
void ParseLights(const TextLines& file, std::array<plat::gl::Light, 8>& lights);

struct PoseBone {
    std::string name;
    std::array<float, 3> angles{};
};

struct PoseFile {
    std::int16_t category = 0;
    std::int32_t speechNumber = 0;
    std::int32_t groupValue = 0;
    std::int32_t keyFrameValue = 0;
    // A stored 1 is read as 2.
    std::int32_t headerKind = 0;
    bool hasRoot = false;
    std::array<float, 3> rootOffset{};
    std::array<float, 3> rootRotation{};
    std::vector<PoseBone> bones;
};

// Lines 1 to 5 the header, 6 to 11 the root's offset and rotation, then records of a bone name
// and its three angles; the last line is always the z line of the record under way. False for
// an empty file.
bool ParsePoseFile(const TextLines& file, PoseFile& pose);
// The group name and number of a pose file name ("Idle-1500.h"); false when it is not one.
bool SplitPoseFileName(const std::string& fileName, std::string& group, std::int32_t& number);

// The writers' lines, each ended by CR LF.
std::string FormatConstraintLines(const std::string& frameName, const FrameEx& frame);
std::string FormatLight(const plat::gl::Light& light);
std::string FormatLine(const char* format, double value);

} // namespace charfiles
