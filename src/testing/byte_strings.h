// Bytes held in strings: the sink that keeps what is written to it, and bytes given by value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace compila::test {

using compila::StringSink;

// The bytes {0x05, 0x00} as a string.
inline std::string byte_string(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace compila::test
