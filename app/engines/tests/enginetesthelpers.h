/*
 * Builds byte input for tests, takes results back out as plain vectors, and replaces the real
 * configuration store by a map. Every write of the store puts a type tag before the value's text,
 * and every read asks for its own tag, so a key read as another type fails just like a missing
 * key. One key holds one entry whatever its type, so a later write replaces an earlier one.
 */
#pragma once
// Helpers the engine hosting tests share: the bytes of a buffer, little-endian builders and a
// configuration store held in memory as typed text.
#include "app/core/data/databuffer.h"
#include "app/engines/engineconfigstore.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace enginetest {

// The data bytes of a buffer (without its own leading length word).
inline std::vector<std::uint8_t> BytesOf(const DataBuffer& buffer) {
    const std::uint8_t* data = buffer.GetData();
    return std::vector<std::uint8_t>(data, data + buffer.GetDataLength());
}

// Little-endian bytes of the given 32-bit words.
inline std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    // The shifts 0, 8, 16 and 24 put the lowest byte first on any host: the word 258 (0x102)
    // becomes 2, 1, 0, 0.
    for (std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    return bytes;
}

// A buffer holding the bytes, positioned at its start for reading.
inline DataBuffer BufferOf(const std::vector<std::uint8_t>& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Without this, reading would depend on where the constructor leaves the position.
    buffer.Rewind();
    return buffer;
}

// The store as typed text, so that a test sees which write went where.
class MemoryConfigStore : public EngineConfigStore {
public:
    void WriteBool(const SString& key, bool v) override { Put(key, v ? "bool:1" : "bool:0"); }
    void WriteInt(const SString& key, int v) override { Put(key, "int:" + std::to_string(v)); }
    void WriteUInt(const SString& key, unsigned v) override {
        Put(key, "uint:" + std::to_string(v));
    }
    void WriteString(const SString& key, const SString& v) override {
        Put(key, std::string("string:") + v.GetStr());
    }
    bool ReadBool(const SString& key, bool& v) const override {
        const std::string* text = Get(key, "bool:");
        // The comma expression assigns and then yields true, so a stored false still counts as
        // found. When the key is missing or has another type, v keeps its old value; the other
        // reads follow the same rule.
        return text && ((v = *text == "1"), true);
    }
    bool ReadInt(const SString& key, int& v) const override {
        const std::string* text = Get(key, "int:");
        return text && ((v = std::stoi(*text)), true);
    }
    bool ReadUInt(const SString& key, unsigned& v) const override {
        const std::string* text = Get(key, "uint:");
        return text && ((v = static_cast<unsigned>(std::stoul(*text))), true);
    }
    bool ReadString(const SString& key, SString& v) const override {
        const std::string* text = Get(key, "string:");
        return text && ((v = SString(text->c_str())), true);
    }
    void WriteULong(const SString& key, std::uint32_t v) override {
        // Tagged apart from "uint:" although both hold unsigned numbers, so a test notices when
        // the wrong one of the two calls is used.
        Put(key, "ulong:" + std::to_string(v));
    }
    bool ReadULong(const SString& key, std::uint32_t& v) const override {
        const std::string* text = Get(key, "ulong:");
        return text && ((v = static_cast<std::uint32_t>(std::stoul(*text))), true);
    }
    void WritePath(const SString& key, const SString& v) override {
        Put(key, std::string("path:") + v.GetStr());
    }
    bool ReadPath(const SString& key, SString& v) const override {
        const std::string* text = Get(key, "path:");
        return text && ((v = SString(text->c_str())), true);
    }
    void WriteColor(const SString& key, const EngineColor& v) override {
        Put(key, "color:" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," +
                     std::to_string(v[2]));
    }
    bool ReadColor(const SString& key, EngineColor& v) const override {
        const std::string* text = Get(key, "color:");
        unsigned red = 0, green = 0, blue = 0;
        // All three channels must parse before v is touched, so a damaged entry leaves the
        // caller's colour whole.
        if (!text || std::sscanf(text->c_str(), "%u,%u,%u", &red, &green, &blue) != 3)
            return false;
        v = {static_cast<std::uint16_t>(red), static_cast<std::uint16_t>(green),
             static_cast<std::uint16_t>(blue)};
        return true;
    }
    std::map<std::string, std::string> values;

private:
    void Put(const SString& key, const std::string& text) { values[key.GetStr()] = text; }
    const std::string* Get(const SString& key, const std::string& type) const {
        const auto it = values.find(key.GetStr());
        // Searching backwards from position 0 matches only at the start. A plain find would see
        // "int:" inside "uint:5" and let ReadInt accept it.
        if (it == values.end() || it->second.rfind(type, 0) != 0)
            return nullptr;
        // The result points into one text per thread, valid until the next Get there, so each
        // reader converts it at once. For "uint:5" it holds "5"; an empty stored string gives a
        // pointer to empty text, not null, and so still reads as found.
        static thread_local std::string rest;
        rest = it->second.substr(type.size());
        return &rest;
    }
};

} // namespace enginetest
