// Any bytes as VLR.CNF and as a settings file of each kind: nothing may
// crash, and what is read writes back to an image that reads the same.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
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

bool sameConfiguration(const vlr::Configuration& a, const vlr::Configuration& b) {
  return vlr::configurationImage(a) == vlr::configurationImage(b);
}

// The files of one input live in a directory of their own, made for the
// input and removed after it. Its name carries the fuzzer's process id, so
// that a run that ended without cleaning up (a found crash, a time-out, a
// kill) is cleaned up by the next one. The working directory stays where the
// fuzzer was started: libFuzzer reads relative corpus paths after the
// initializer has run.
std::string scratchBase() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/";
}

constexpr const char* kScratchPrefix = "vlr-settings-fuzz-";

void removeScratch(const std::string& dir) {
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_type == DT_REG) unlink((dir + "/" + e->d_name).c_str());
    closedir(d);
  }
  rmdir(dir.c_str());
}

// Directories left by fuzzer processes that are gone.
void removeStaleScratch() {
  DIR* d = opendir(scratchBase().c_str());
  if (!d) return;
  const std::string prefix = kScratchPrefix;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) removeScratch(scratchBase() + name);
  }
  closedir(d);
}

struct InputDirectory {
  std::string path;
  InputDirectory() {
    std::string pattern = scratchBase() + kScratchPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
    setenv("VLR_HOME", path.c_str(), 1);
  }
  ~InputDirectory() { removeScratch(path); }
};

// vlrprint reads VLR.CNF from the working directory: only for that read is
// the input's directory the working one.
void readAsPrinterProgram(const std::string& directory, std::string_view) {
  int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (here < 0 || chdir(directory.c_str()) != 0) std::abort();
  vlr::resetConfiguration();
  vlr::readPrinterProgramSettings();
  if (fchdir(here) != 0) std::abort();
  close(here);
}

// vlr's read of VLR.CNF gives what the image parser gives, or the defaults.
void readAsLabelProgram(const std::string&, std::string_view bytes) {
  vlr::resetConfiguration();
  vlr::readConfiguration();
  vlr::Configuration fromFile = vlr::config;
  vlr::resetConfiguration();
  vlr::Configuration expected = vlr::config;  // the defaults, unless the bytes are a VLR.CNF
  vlr::parseConfigurationImage(bytes, expected);
  if (!sameConfiguration(fromFile, expected)) __builtin_trap();
}

// Every reader of a settings file, with the name the input is stored under
// in the input's directory (which is also VLR_HOME). A new kind of settings
// file adds its reader here.
struct SettingsReader {
  const char* fileName;
  void (*read)(const std::string& directory, std::string_view bytes);
};
const SettingsReader kReaders[] = {
    {"VLR.CNF", readAsLabelProgram},
    {"VLR.CNF", readAsPrinterProgram},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  removeStaleScratch();
  vlr::screenHooks.showMessage = [](int, int) { return 2; };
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

  // The file readers, and the header check of every kind of settings file.
  InputDirectory scratch;
  const std::string& directory = scratch.path;
  for (const SettingsReader& reader : kReaders) {
    if (vlr::writeWholeFile(directory + reader.fileName, bytes) != vlr::kOk) return 0;
    reader.read(directory, bytes);
  }
  for (int16_t kind = 0; kind <= 9; ++kind) {
    const bool right = bytes.size() >= vlr::kSettingsHeaderSize && vlr::checkSettingsHeader(bytes, kind) == vlr::kOk;
    for (int mode : {1, 2}) {
      vlr::DosFile file;
      const int err = vlr::openSettingsFile(file, directory + "VLR.CNF", mode, kind);
      if ((err == vlr::kOk) != right) __builtin_trap();
      if (err == vlr::kOk) {
        std::string rest;
        vlr::readString(file, rest, 64);
      }
      vlr::closeSettingsFile(file);
    }
  }
  return 0;
}
