#pragma once
// Two ways to carry bytes in text: Base64 (RFC 4648 alphabet with "=" padding) with its own
// growable buffers, and the compact six-bit text form using only the characters "?" to "~".
#include <cstdint>
#include <memory>

class SString;

// Writes count bytes as six-bit values, most significant bit first, each as the character
// 63 + v, into text (ceil(8 * count / 6) characters, no padding). Answers 0; 1 (empty text)
// when the result would not fit into an SString.
int EncodeSixBit(const std::uint8_t* bytes, std::int32_t count, SString& text);
// Decodes a six-bit text into out, which holds at least text length * 6 / 8 bytes; count
// receives the number of whole bytes. Answers 0, or 1 (count 0) at a character outside "?"
// to "~".
int DecodeSixBit(std::uint8_t* out, std::int32_t& count, const SString& text);

// Reusable Base64 coder; the results stay in the coder until the next call.
class Base64Coder {
public:
    // Up to three plain bytes (or four six-bit values) and how many of them are meaningful.
    struct Group {
        std::uint8_t bytes[4] = {0, 0, 0, 0};
        std::uint8_t count = 0;
    };

    // Both buffers null, both capacities 0.
    Base64Coder() = default;
    // Frees both buffers.
    virtual ~Base64Coder() = default;
    Base64Coder(const Base64Coder&) = delete;
    Base64Coder& operator=(const Base64Coder&) = delete;

    // Encodes a zero-terminated text without its terminator; nothing for null.
    virtual void Encode(const char* text);
    // Encodes n bytes into 4 * ceil(n / 3) characters, without line breaks.
    virtual void Encode(const std::uint8_t* bytes, std::uint32_t n);
    // Decodes a zero-terminated text; nothing for null.
    virtual void Decode(const char* text);
    // Decodes n characters; blanks and control characters 7..13 are skipped.
    virtual void Decode(const std::uint8_t* bytes, std::uint32_t n);
    // The decoded bytes, zero-terminated; null before the first allocation.
    virtual const std::uint8_t* GetDecoded() const { return plain_.get(); }
    // The encoded text, zero-terminated; null before the first allocation.
    virtual const char* GetEncoded() const { return reinterpret_cast<const char*>(encoded_.get()); }
    // Makes room for size characters (in 4096-byte steps), zero-fills, encoded length 0.
    virtual void AllocEncode(std::uint32_t size);
    // Makes room for size bytes (in 4096-byte steps), zero-fills, plain length 0.
    virtual void AllocDecode(std::uint32_t size);
    // Copies the n characters that are not skipped into the encoded buffer.
    virtual void SetEncodeBuffer(const std::uint8_t* bytes, std::uint32_t n);
    // Copies the n bytes into the plain buffer.
    virtual void SetDecodeBuffer(const std::uint8_t* bytes, std::uint32_t n);
    // Four characters of one group, padded with "=" for a group of one or two bytes.
    virtual void EncodeGroup(const Group& group, char out[4]);
    // Three bytes of one group of four six-bit values.
    virtual void DecodeGroup(const Group& group, std::uint8_t out[3]);
    // Splits three bytes into four six-bit values.
    virtual void EncodeRaw(const std::uint8_t in[3], std::uint8_t out[4]);
    // Joins four six-bit values into three bytes.
    virtual void DecodeRaw(const std::uint8_t in[4], std::uint8_t out[3]);
    // True for the bytes 7 to 13 and the blank, which decoding passes over.
    virtual bool IsSkippedChar(std::uint8_t c) const;

    // Number of bytes in use in the plain buffer.
    std::int32_t GetDecodedLength() const { return plainLength_; }
    // Number of characters in use in the encoded buffer.
    std::int32_t GetEncodedLength() const { return encodedLength_; }

private:
    std::unique_ptr<std::uint8_t[]> plain_;
    std::unique_ptr<std::uint8_t[]> encoded_;
    std::uint32_t plainCapacity_ = 0;
    std::uint32_t encodedCapacity_ = 0;
    std::int32_t plainLength_ = 0;
    std::int32_t encodedLength_ = 0;
};
