/*
 * Builds the answer to --help or --version, the latter from the unscrambled product texts, and
 * writes it to standard output.
 */
#include "texts/program_info.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "texts/product_texts.h"

namespace vlr {

std::string versionText(std::string_view program) {
  unscrambleProductTexts();
  std::string text = std::string(program) + " (" + cp437ToUtf8(productText(1)) + ") " + cp437ToUtf8(productText(2)) + "\n";
  for (int k : {5, 12}) text += cp437ToUtf8(productText(k)) + "\n";
  return text;
}

int answerInfoOptions(const std::vector<std::string>& args, std::string_view program, std::string_view help) {
  // Only a whole argument matches, at any position: --version=1 does not count.
  const auto given = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  std::string text;
  if (given("--help"))
    text = help;
  else if (given("--version"))
    text = versionText(program);
  else
    return -1;
  // No newline is added, so help has to bring its own.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace vlr
