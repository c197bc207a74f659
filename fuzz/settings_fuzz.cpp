// Any bytes as VLR.CNF and as a settings file of each kind: nothing may
// crash, and what is read writes back to an image that reads the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/dos_file.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"

namespace {

std::string directory;

bool sameConfiguration(const vlr::Configuration& a, const vlr::Configuration& b) {
  return vlr::configurationImage(a) == vlr::configurationImage(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/vlr-settings-fuzz-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  directory = std::string(name) + "/";
  setenv("VLR_HOME", directory.c_str(), 1);
  if (chdir(directory.c_str()) != 0) std::abort();
  vlr::screenHooks.showMessage = [](int, int) { return 2; };
  std::atexit([] {
    unlink((directory + "VLR.CNF").c_str());
    rmdir(directory.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The image parser: what it reads must survive a write/read cycle.
  vlr::resetConfiguration();
  vlr::Configuration parsed = vlr::config;
  if (vlr::parseConfigurationImage(bytes, parsed)) {
    std::string image = vlr::configurationImage(parsed);
    if (image.size() != vlr::kConfigurationFileSize) __builtin_trap();
    vlr::Configuration again = vlr::config;
    if (!vlr::parseConfigurationImage(image, again) || !sameConfiguration(parsed, again))
      __builtin_trap();
  }
  vlr::parseSettingsBlock(bytes, parsed);

  // The file readers of vlr and vlrprint, and every kind of settings file.
  if (vlr::writeWholeFile(directory + "VLR.CNF", bytes) != vlr::kOk) return 0;
  vlr::resetConfiguration();
  vlr::readConfiguration();
  vlr::Configuration fromFile = vlr::config;
  vlr::resetConfiguration();
  vlr::Configuration expected = vlr::config;  // the defaults, unless the bytes are a VLR.CNF
  vlr::parseConfigurationImage(bytes, expected);
  if (!sameConfiguration(fromFile, expected)) __builtin_trap();
  vlr::resetConfiguration();
  vlr::readPrinterProgramSettings();
  for (int16_t kind = 0; kind <= 9; ++kind) {
    vlr::settingsFiles.expectedKind = kind;
    for (int mode : {1, 2}) {
      vlr::DosFile file;
      if (vlr::openSettingsFile(file, directory + "VLR.CNF", mode) == vlr::kOk) {
        std::string rest;
        vlr::readString(file, rest, 64);
      }
      vlr::closeSettingsFile(file);
    }
  }
  return 0;
}
