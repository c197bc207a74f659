// A printer-definition file image built by hand: name, marker, count, two
// comment lines, then the command records.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"

namespace vlr::test {

inline std::string printerImage(const std::vector<std::pair<std::string, std::string>>& commands) {
  std::string f(40, ' ');
  f += '\x1A';
  putI16(f, 41, static_cast<int>(commands.size()));
  f += std::string(100, ' ');
  for (const auto& [name, text] : commands) {
    f += static_cast<char>(name.size() + text.size());
    f += static_cast<char>(name.size());
    f += name + text;
  }
  return f;
}

}  // namespace vlr::test
