// Any bytes as a text overlay file, as a bare text block, as stored text and
// as overlay source: nothing may crash or read outside its input, and the
// compressor and the source form must give back exactly what went in.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "texts/text_overlay.h"

namespace {

void lookUpAll() {
  int count = vlr::textCount();
  for (int n = -1; n <= count + 1 && n <= 3000; ++n) {
    std::string text = vlr::getText(n);
    if (text.size() > vlr::kMaxTextLength) __builtin_trap();
    vlr::getTextWith(n, "VALUE");
  }
  vlr::getText(32767);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The whole file, with and without the checksum check.
  for (bool verify : {true, false}) {
    vlr::resetTextOverlay();
    if (vlr::setTextOverlayImage(bytes, verify) == vlr::kOverlayLoaded) lookUpAll();
  }

  // The bytes as the text block of a well-formed file, so that every input
  // reaches the record split and the expansion.
  std::string block(bytes);
  if (block.size() % 2) block.push_back('\r');
  if (block.size() <= 2 * 65535) {
    std::string file(41, ' ');
    vlr::appendI16(file, vlr::kOverlayFormatTag);
    vlr::appendI16(file, static_cast<int>(block.size() / 2));
    vlr::appendI16(file, 0);
    vlr::appendI16(file, vlr::overlayChecksum(block));
    file += block;
    vlr::resetTextOverlay();
    if (vlr::setTextOverlayImage(file, true) != vlr::kOverlayLoaded) __builtin_trap();
    lookUpAll();

    // file -> dump -> file gives the same texts.
    std::vector<std::string> texts;
    std::string error;
    if (!vlr::overlayTexts(file, texts, error)) __builtin_trap();
    if (texts.size() <= 32767) {
      std::map<int, std::string> reread;
      if (!vlr::parseOverlaySource(vlr::formatOverlaySource(texts), "dump", reread, error))
        __builtin_trap();
      for (size_t k = 0; k < texts.size(); ++k) {
        auto it = reread.find(static_cast<int>(k + 1));
        const std::string& back = it == reread.end() ? std::string() : it->second;
        if (back != texts[k]) __builtin_trap();
      }
    }
  }

  // Stored text and its compression.
  vlr::expandStoredText(bytes);
  if (bytes.size() <= vlr::kMaxTextLength &&
      vlr::expandStoredText(vlr::compressText(bytes)) != bytes)
    __builtin_trap();

  // Overlay source.
  std::map<int, std::string> texts;
  std::string error;
  vlr::parseOverlaySource(bytes, "fuzz.txt", texts, error);
  return 0;
}
