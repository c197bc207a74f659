/*
 * Holds the shared screen state and resets it.
 */
#include "platform/video.h"

namespace vlr {

VideoBuffer video;

void resetVideo() {
  video = VideoBuffer{};
  // The line above leaves cells 0; a blank is 0x0720.
  for (auto& c : video.cells) c = makeCell(' ', 7);
}

}  // namespace vlr
