// Little-endian integers in file images. Every file format of the product
// stores 16-bit (and a few 32-bit) little-endian integers; all reading and
// writing of them goes through these helpers, never through struct casts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace vlr {

inline int16_t getI16(std::string_view bytes, size_t offset) {
  if (offset + 2 > bytes.size()) return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) |
                              (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

inline uint16_t getU16(std::string_view bytes, size_t offset) {
  return static_cast<uint16_t>(getI16(bytes, offset));
}

inline int32_t getI32(std::string_view bytes, size_t offset) {
  return static_cast<int32_t>(getU16(bytes, offset) |
                              (static_cast<uint32_t>(getU16(bytes, offset + 2)) << 16));
}

// 0 when the four bytes are not all inside.
inline uint32_t getU32(std::string_view bytes, size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return static_cast<uint32_t>(getI32(bytes, offset));
}

inline void putI16(std::string& bytes, size_t offset, int value) {
  if (bytes.size() < offset + 2) bytes.resize(offset + 2, '\0');
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void appendI16(std::string& bytes, int value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void appendI32(std::string& bytes, int32_t value) {
  appendI16(bytes, value & 0xFFFF);
  appendI16(bytes, (value >> 16) & 0xFFFF);
}

}  // namespace vlr
