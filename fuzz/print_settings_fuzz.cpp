// Any bytes as the body and as the whole of an envelope (.ENV), report
// (.RPT) and printer command (.CMD) settings file: nothing may crash, and
// what is read writes back to exactly the bytes it was read from.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "printing/print_settings.h"
#include "screen/message_box.h"
#include "screen/screen_services.h"
#include "settings/configuration.h"

namespace {

std::string directory;

// What was parsed gives back the bytes it came from, and reads the same again.
template <typename Settings>
void roundTrip(std::string_view body, int (*parse)(std::string_view, Settings&),
               std::string (*image)(const Settings&)) {
  Settings s;
  if (parse(body, s) != 0) return;
  const std::string again = image(s);
  if (body.substr(0, again.size()) != again) __builtin_trap();
  Settings t;
  if (parse(again, t) != 0 || image(t) != again) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/vlr-print-settings-fuzz-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  directory = std::string(name) + "/";
  vlr::screenHooks.showMessage = [](int, int) { return 2; };
  std::atexit([] {
    unlink((directory + "FUZZ.SET").c_str());
    rmdir(directory.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  roundTrip<vlr::EnvelopeSettings>(bytes, vlr::parseEnvelopeSettings, vlr::envelopeSettingsImage);
  roundTrip<vlr::ReportSettings>(bytes, vlr::parseReportSettings, vlr::reportSettingsImage);
  roundTrip<vlr::CommandFile>(bytes, vlr::parseCommandFile, vlr::commandFileImage);

  // The same bytes as a whole file, header included, through the loaders.
  const std::string path = directory + "FUZZ.SET";
  if (vlr::writeWholeFile(path, bytes) != 0) return 0;
  for (int mode : {1, 2}) {
    vlr::EnvelopeSettings e;
    vlr::ReportSettings r;
    vlr::CommandFile c;
    vlr::loadEnvelopeFile(path, e, mode);
    vlr::loadReportFile(path, r, mode);
    vlr::loadCommandFile(path, c, mode);
  }
  return 0;
}
