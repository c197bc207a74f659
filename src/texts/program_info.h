// --help and --version, which every program of the suite answers on
// standard output without opening the screen or reading its files.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

// What --version prints: the program's name and the product texts of the
// title screen (name, version, copyright, licence), one per line, UTF-8.
std::string versionText(std::string_view program);

// Answers --help (help) and --version for a program; returns -1 when args
// hold neither, else the exit status (0). --help wins over --version.
int answerInfoOptions(const std::vector<std::string>& args, std::string_view program, std::string_view help);

}  // namespace vlr
