// Any bytes as an import definition (.FLI, .UDI) and as directory-listing
// settings (.FLP): read or refused, never a crash; what is read writes back
// to the same bytes (the definitions keep every byte, the listing settings
// an image that reads the same).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "settings/configuration.h"
#include "tools/directory_labels.h"
#include "tools/import_definitions.h"

using namespace vlr;

namespace {

std::string directory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/vlr-import-settings-fuzz-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  directory = std::string(name) + "/";
  std::atexit([] {
    unlink((directory + "IN.SET").c_str());
    rmdir(directory.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = directory + "IN.SET";
  if (writeWholeFile(path, bytes) != kOk) return 0;
  const std::string_view body = bytes.substr(std::min(size, kSettingsHeaderSize));

  FixedImportDefinition fixed;
  if (readFixedDefinitionFile(path, fixed) == kOk &&
      (body.size() < kFixedDefinitionSize || fixedDefinitionImage(fixed) != body.substr(0, kFixedDefinitionSize)))
    __builtin_trap();
  LineImportDefinition lines;
  if (readLineDefinitionFile(path, lines) == kOk &&
      (body.size() < kLineDefinitionSize || lineDefinitionImage(lines) != body.substr(0, kLineDefinitionSize)))
    __builtin_trap();

  std::string read;
  if (readSettingsBody(path, kKindDisketteLabels, kListingSettingsSize, read) == kOk) {
    DirectoryLabelSettings s;
    if (!parseListingSettings(read, s)) __builtin_trap();
    const std::string image = listingSettingsImage(s);
    DirectoryLabelSettings again;
    if (!parseListingSettings(image, again) || listingSettingsImage(again) != image) __builtin_trap();
  }
  // The parsers alone, on the bytes as a body.
  parseFixedDefinition(bytes, fixed);
  parseLineDefinition(bytes, lines);
  DirectoryLabelSettings s;
  parseListingSettings(bytes, s);
  return 0;
}
