/*
 * Turns the text files of a character folder into values and writes limits and lights back as
 * text. ReadWholeFile fetches the bytes, SplitLines cuts them into lines, and the readers pick
 * their values by line index, so one inserted or lost line shifts what follows it. The field
 * tables for limits and lights serve both reading and writing, which keeps the two orders the
 * same; changing a table changes the file format on both sides.
 */
#include "app/game/characters/characterfiles.h"

#include "app/game/characters/d3frameex.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace charfiles {

namespace {

constexpr std::size_t kHandFingers = 5;
constexpr std::size_t kFingerJoints = 3;
constexpr std::size_t kHandFingerBlockLines = 1 + kFingerJoints * 4;

// The line at the index, or null past the end.
const std::string* CharFileLineAt(const TextLines& file, std::size_t index) {
    return index < file.lines.size() ? &file.lines[index] : nullptr;
}

// The value of the line at the index into target when that line is there.
void TakeCharFileFloat(const TextLines& file, std::size_t index, float& target) {
    if (const std::string* line = CharFileLineAt(file, index))
        target = ParseFloat(*line);
}

// The limits a constraints record fills, in the file's order.
std::array<float*, 9> CharLimitFields(FrameEx& frame) {
    return {&frame.lowerLimit[0], &frame.upperLimit[0], &frame.lowerLimit[1],
            &frame.upperLimit[1], &frame.lowerLimit[2], &frame.upperLimit[2],
            &frame.limitStep[0],  &frame.limitStep[1],  &frame.limitStep[2]};
}

// The fields of a light record, in the file's order (the type comes first, as an integer).
std::array<float*, kLightLines - 1> CharLightFields(plat::gl::Light& light) {
    return {&light.diffuse[0],   &light.diffuse[1],   &light.diffuse[2],   &light.diffuse[3],
            &light.specular[0],  &light.specular[1],  &light.specular[2],  &light.specular[3],
            &light.ambient[0],   &light.ambient[1],   &light.ambient[2],   &light.ambient[3],
            &light.position[0],  &light.position[1],  &light.position[2],  &light.direction[0],
            &light.direction[1], &light.direction[2], &light.range,        &light.falloff,
            &light.attenuation0, &light.attenuation1, &light.attenuation2, &light.theta,
            &light.phi};
}

} // namespace

TextLines SplitLines(std::string_view bytes, std::size_t maxLine) {
    TextLines file;
    std::string line;
    auto finish = [&]() -> bool {
        if (line.size() > maxLine) {
            file.problem = "line " + std::to_string(file.lines.size() + 1) + " is longer than " +
                           std::to_string(maxLine) + " characters";
            return false;
        }
        file.lines.push_back(std::move(line));
        line.clear();
        return true;
    };
    for (const char c : bytes) {
        if (c == '\0') {
            file.problem = "line " + std::to_string(file.lines.size() + 1) + " holds a zero byte";
            return file;
        }
        if (c == '\n') {
            if (!finish())
                return file;
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        finish();
    return file;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, bool* cut) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One byte more than the limit is asked for, since only that extra byte tells a file of
    // exactly the limit from a longer one.
    bytes.assign(kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    const bool longer = bytes.size() > kMaxFileBytes;
    if (longer)
        bytes.resize(kMaxFileBytes);
    if (cut)
        *cut = longer;
    // Reaching the end early sets the stream's fail and end flags for a file of ordinary size, so
    // only the bad flag, a real read error, counts as failure.
    return !in.bad();
}

float ParseFloat(const std::string& line) {
    return float(std::atof(line.c_str()));
}

std::int32_t ParseInt(const std::string& line) {
    return std::int32_t(std::strtol(line.c_str(), nullptr, 10));
}

bool ReadVectorFile(const TextLines& file, dxmath::Vector3f& point) {
    if (file.lines.size() < 4)
        return false;
    point = {ParseFloat(file.lines[1]), ParseFloat(file.lines[2]), ParseFloat(file.lines[3])};
    return true;
}

void ReadHandShapeFile(const TextLines& file, HandShape& shape) {
    for (std::size_t finger = 0; finger < kHandFingers; ++finger) {
        for (std::size_t joint = 0; joint < kFingerJoints; ++joint) {
            const std::size_t first = finger * kHandFingerBlockLines + 1 + joint * 4 + 1;
            std::array<float, 3> values{};
            for (std::size_t axis = 0; axis < 3; ++axis)
                TakeCharFileFloat(file, first + axis, values[axis]);
            // The z line being there implies the x and y lines are too, so a joint is replaced
            // whole or keeps its old angles.
            if (!CharFileLineAt(file, first + 2))
                continue;
            std::copy(values.begin(), values.end(), shape.begin() + 9 * finger + 3 * joint);
        }
    }
}

std::vector<std::pair<std::string, std::string>> ParseLinks(const TextLines& file) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 1; i + 1 < file.lines.size(); i += 2) {
        std::string logical = file.lines[i];
        // The unsigned char parameter matters: tolower is undefined for most negative values,
        // which a signed plain char holds for bytes above 127.
        std::transform(logical.begin(), logical.end(), logical.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        pairs.emplace_back(std::move(logical), file.lines[i + 1]);
    }
    return pairs;
}

std::vector<std::pair<std::string, std::string>> ParseTouches(const TextLines& file) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < file.lines.size(); i += 2)
        pairs.emplace_back(file.lines[i], file.lines[i + 1]);
    return pairs;
}

void ParseConstraints(const TextLines& file,
                      const std::function<FrameEx*(const std::string&)>& find) {
    std::size_t next = 0;
    while (next < file.lines.size()) {
        FrameEx* frame = find(file.lines[next++]);
        if (!frame)
            continue;
        // The index moves on even past the end, so a record cut short sets the limits it has,
        // keeps the others and ends the outer loop.
        for (float* field : CharLimitFields(*frame))
            TakeCharFileFloat(file, next++, *field);
    }
}

void ParseLights(const TextLines& file, std::array<plat::gl::Light, 8>& lights) {
    for (std::size_t index = 0; index < lights.size(); ++index) {
        const std::size_t first = index * kLightLines;
        plat::gl::Light& light = lights[index];
        if (const std::string* type = CharFileLineAt(file, first))
            light.type = std::uint32_t(ParseInt(*type));
        const auto fields = CharLightFields(light);
        for (std::size_t k = 0; k < fields.size(); ++k)
            TakeCharFileFloat(file, first + 1 + k, *fields[k]);
        if (!CharFileLineAt(file, first + kLightLines - 1))
            return;
    }
}

bool ParsePoseFile(const TextLines& file, PoseFile& pose) {
    const std::vector<std::string>& lines = file.lines;
    if (lines.empty())
        return false;
    std::array<std::int32_t, 5> header{};
    for (std::size_t i = 0; i < header.size() && i < lines.size(); ++i)
        header[i] = ParseInt(lines[i]);
    pose.category = std::int16_t(header[0]);
    pose.speechNumber = header[1];
    pose.groupValue = header[2];
    pose.keyFrameValue = header[3];
    pose.headerKind = header[4] == 1 ? 2 : header[4];
    pose.hasRoot = lines.size() >= 11;
    // Offset and rotation are taken in pairs, ruled by the rotation's line: a file of 9 lines
    // gives only the first component of each, and hasRoot stays false until all 11 lines are
    // there.
    for (std::size_t i = 0; i < 3 && 8 + i < lines.size(); ++i) {
        pose.rootOffset[i] = ParseFloat(lines[5 + i]);
        pose.rootRotation[i] = ParseFloat(lines[8 + i]);
    }
    for (std::size_t first = 11; first < lines.size(); first += 4) {
        PoseBone bone;
        bone.name = lines[first];
        // With three lines left they are x, y and z. With two, the first is x, the second z, and y
        // stays 0. With one, it is z alone, and a name with nothing after it is dropped.
        const std::size_t available = std::min<std::size_t>(3, lines.size() - first - 1);
        if (available == 0)
            break;
        // The last line of the file is the z line of the record under way.
        for (std::size_t axis = 0; axis + 1 < available; ++axis)
            bone.angles[axis] = ParseFloat(lines[first + 1 + axis]);
        bone.angles[2] = ParseFloat(lines[first + available]);
        pose.bones.push_back(std::move(bone));
    }
    return true;
}

// Only the first dash separates; later ones are removed from the number, so "Idle-15-00.h" gives
// Idle and 1500. The extension has to match in case too.
bool SplitPoseFileName(const std::string& fileName, std::string& group, std::int32_t& number) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || fileName.substr(dot) != ".h")
        return false;
    const std::string stem = fileName.substr(0, dot);
    const std::size_t dash = stem.find('-');
    if (dash == std::string::npos)
        return false;
    group = stem.substr(0, dash);
    std::string digits;
    std::copy_if(stem.begin() + std::ptrdiff_t(dash) + 1, stem.end(), std::back_inserter(digits),
                 [](char c) { return c != '-'; });
    number = ParseInt(digits);
    return true;
}

std::string FormatLine(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::string(text) + "\r\n";
}

std::string FormatConstraintLines(const std::string& frameName, const FrameEx& frame) {
    std::string text = frameName + "\r\n";
    // The cast only lets the shared table take the frame; the fields are read, not changed. Two
    // decimals are kept, so a limit of 0.7854 comes back as 0.79.
    for (const float* field : CharLimitFields(const_cast<FrameEx&>(frame)))
        text += FormatLine("%1.2f", *field);
    return text;
}

std::string FormatLight(const plat::gl::Light& light) {
    std::string text = std::to_string(light.type) + "\r\n";
    const auto fields = CharLightFields(const_cast<plat::gl::Light&>(light));
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // The bounds 12 and 18 are indices into CharLightFields: colours, then position and
        // direction, then the rest. A field added there moves these bounds as well.
        const char* format = k < 12 ? "%1.2f" : k < 18 ? "%2.2f" : "%3.2f";
        text += FormatLine(format, *fields[k]);
    }
    return text;
}

} // namespace charfiles
