/*
 * Packs the open document's labels into runs of 16-byte blocks and finds them again in two steps:
 * display position n names an index entry through its labelSlot, and that entry names the run.
 * fetchLabel goes this way into doc.currentLabel, and storeLabel packs currentLabel into an entry.
 * Runs end at header.nextBlock - 1, so resizing or deleting one moves the blocks behind it and
 * corrects the entries that point there. planCapacity must size pool, index and selection for the
 * layout before labels are stored. Linked documents keep no blocks here and fill currentLabel
 * through labelHooks.
 */
#include "labels/label_document.h"

#include <algorithm>
#include <cstring>

#include "labels/labels_texts.h"
#include "platform/text.h"
#include "screen/message_box.h"

namespace vlr {

LabelDocument doc;
LabelHooks labelHooks;

namespace {

std::string blankLine(int width) { return std::string(static_cast<size_t>(std::max(width, 0)), ' '); }

uint8_t* blockAt(int block) { return doc.store.pool.data() + static_cast<size_t>(block) * kBlockSize; }

// Entry 0 is refused, so a slot of 0 reads as "no label".
bool validEntry(int k) { return k >= 1 && k < static_cast<int>(doc.store.index.size()); }

// An entry whose run lies inside the pool.
bool hasRun(const LabelIndexEntry& e) {
  return e.startBlock >= 1 && e.blockCount > 0 && e.startBlock + e.blockCount - 1 <= doc.store.poolBlocks;
}

}  // namespace

void fitLines(std::vector<std::string>& lines, int count, int width) {
  lines.resize(static_cast<size_t>(std::max(count, 0)));
  for (auto& line : lines) line.resize(static_cast<size_t>(std::max(width, 0)), ' ');
}

void resetDocument() {
  // The store's index and selection keep their memory for the next plan.
  LabelStore store = std::move(doc.store);
  // This assignment wipes the whole document, hence the store is moved out first and put back
  // after it.
  doc = LabelDocument{};
  doc.store = std::move(store);
  doc.header.title = std::string(kProgramTitle);
  doc.header.title.resize(kTitleSize, ' ');
  doc.layout.description = std::string(kTitleSize, ' ');
  doc.labelTemplate.assign(static_cast<size_t>(doc.layout.lineCount), blankLine(doc.layout.lineWidth));
  doc.currentLabel = doc.labelTemplate;
  doc.link.dataFileName = std::string(kDataFileNameSize, ' ');
  doc.link.displayName = std::string(kDisplayNameSize, ' ');
  // Comes last because it reads the fresh layout and linkKind; it also empties the store that was
  // carried over.
  planCapacity();
}

bool isLinked() { return doc.header.linkKind != 0; }

std::string& templateLine(int i) {
  fitLines(doc.labelTemplate, doc.layout.lineCount, doc.layout.lineWidth);
  // The assignment clears the scratch line and yields a reference to it, so a caller may write
  // there without touching the document.
  if (i < 1 || i > static_cast<int>(doc.labelTemplate.size())) return doc.outside.line = std::string();
  return doc.labelTemplate[static_cast<size_t>(i - 1)];
}

std::string& labelLine(int i) {
  fitLines(doc.currentLabel, doc.layout.lineCount, doc.layout.lineWidth);
  if (i < 1 || i > static_cast<int>(doc.currentLabel.size())) return doc.outside.line = std::string();
  return doc.currentLabel[static_cast<size_t>(i - 1)];
}

TypefaceMark& typefaceMark(int i) {
  if (i < 1 || i > static_cast<int>(doc.marks.size())) return doc.outside.mark = TypefaceMark{};
  return doc.marks[static_cast<size_t>(i - 1)];
}

// Reckons with roughly half the full text, as trimming shortens lines: 5 lines of 30 give 150 / 16
// = 9, then 9 / 2 + 1 = 5 blocks. Labels may need more, so storeLabel checks the room itself.
int estimatedBlocksPerLabel(int lines, int width) {
  // Integer arithmetic as the store was always planned; odd sizes from a
  // damaged file still give at least one block per label.
  return std::max((lines * width / kBlockSize) / 2 + 1, 1);
}

void planCapacity() {
  LabelStore& s = doc.store;
  s.capacity = 0;
  s.poolBlocks = 0;
  if (isLinked()) {
    // The records live in the data file; the store holds nothing.
    s.capacity = kLinkedCapacity;
    s.poolBlocks = 0;
    s.pool.resetZeroed(kBlockSize);
    s.index.assign(1, LabelIndexEntry{});
    s.selection.assign(static_cast<size_t>(kLinkedCapacity / 8 + 1), 0);
    return;
  }
  int pool = kMaxPoolBlocks;
  // With 5 blocks per label: 32700 / 5 = 6540 labels, whose index share is 6540 * 6 / 16 = 2452
  // blocks, leaving a pool of 30248.
  int capacity = std::min(pool / estimatedBlocksPerLabel(doc.layout.lineCount, doc.layout.lineWidth), kMaxLabels);
  pool -= capacity * 6 / kBlockSize;  // the index takes its share of the room
  if (pool < 61 || capacity < 6) capacity = 0;
  s.pool.resetZeroed(static_cast<size_t>(pool + 1) * kBlockSize);
  if (s.pool.size() == 0) pool = 0, capacity = 0;  // no memory: no room for labels
  s.capacity = capacity;
  s.poolBlocks = pool;
  s.index.assign(static_cast<size_t>(capacity + 1), LabelIndexEntry{});
  s.selection.assign(static_cast<size_t>(capacity / 8 + 1), 0);
}

std::string packLabel(const std::vector<std::string>& lines, int count) {
  std::string packed;
  for (int i = 0; i < count; ++i) {
    std::string_view line;
    if (i < static_cast<int>(lines.size())) line = lines[static_cast<size_t>(i)];
    packed.append(line.substr(0, trimmedLength(line)));
    packed.append("\r\n");
  }
  // Rounds up to whole blocks: five blank lines are 10 bytes of CR LF and become 16. A count of 0
  // stays empty and needs no block.
  packed.resize((packed.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
  return packed;
}

// packed must not point into lines, which are overwritten while it is still being read.
void unpackLabelInto(std::string_view packed, int count, int width, std::vector<std::string>& lines) {
  lines.resize(static_cast<size_t>(std::max(count, 0)));
  const size_t w = static_cast<size_t>(std::max(width, 0));
  size_t pos = 0;
  for (std::string& line : lines) {
    size_t length = 0;
    size_t from = pos;
    if (pos < packed.size()) {
      size_t cr = packed.find('\r', pos);
      if (cr == std::string_view::npos) cr = packed.size();
      length = cr - pos;
      pos = cr + 2;  // the LF behind the CR
    }
    // The line's text, cut or blank padded to the width, in its own storage.
    line.resize(w);
    // Longer text is cut at the width, yet pos has already moved past the whole stored line, so
    // the next line starts correctly.
    const size_t kept = std::min(length, w);
    if (kept > 0) std::memcpy(line.data(), packed.data() + from, kept);
    if (kept < w) std::memset(line.data() + kept, ' ', w - kept);
  }
}

std::vector<std::string> unpackLabel(std::string_view packed, int count, int width) {
  std::vector<std::string> lines;
  unpackLabelInto(packed, count, width, lines);
  return lines;
}

// The view points straight into the pool and includes the zero padding. Use it before storeLabel,
// deleteLabel or planCapacity moves or replaces the blocks.
std::string_view packedTextOfEntry(int k) {
  if (!validEntry(k)) return {};
  const LabelIndexEntry& e = doc.store.index[static_cast<size_t>(k)];
  if (!hasRun(e)) return {};
  return std::string_view(reinterpret_cast<const char*>(blockAt(e.startBlock)),
                          static_cast<size_t>(e.blockCount) * kBlockSize);
}

int& labelSlot(int n) {
  if (!validEntry(n)) return doc.outside.slot = 0;
  return doc.store.index[static_cast<size_t>(n)].labelSlot;
}

void fetchLabel(int n) {
  if (isLinked()) {
    if (labelHooks.loadRecordLabel) {
      labelHooks.loadRecordLabel(n);
    } else {
      doc.currentLabel = doc.labelTemplate;
    }
    // Whatever the hook left in currentLabel is brought to the layout's size here.
    fitLines(doc.currentLabel, doc.layout.lineCount, doc.layout.lineWidth);
    return;
  }
  std::string_view packed = validEntry(n) ? packedTextOfEntry(labelSlot(n)) : std::string_view();
  if (packed.empty()) {
    // An empty label leaves the current one as it is.
    fitLines(doc.currentLabel, doc.layout.lineCount, doc.layout.lineWidth);
    return;
  }
  // Into the lines already there: printing fetches every label in turn.
  unpackLabelInto(packed, doc.layout.lineCount, doc.layout.lineWidth, doc.currentLabel);
}

// The last block a label may use. Loading refuses a file whose nextBlock
// passes the pool size less 50, so the store keeps those blocks free: what
// was saved can always be opened again.
int storeEnd() { return doc.store.poolBlocks - kLoadReserveBlocks - 1; }

// k is an index entry, not a display position. labelCount, labelSlot and modified are left to the
// caller.
bool storeLabel(int k) {
  LabelStore& s = doc.store;
  fitLines(doc.currentLabel, doc.layout.lineCount, doc.layout.lineWidth);
  std::string packed = packLabel(doc.currentLabel, doc.layout.lineCount);
  int needed = static_cast<int>(packed.size() / kBlockSize);
  if (!validEntry(k)) {
    showMessage(msg::kMsgOutOfSpace, 0);
    return false;
  }
  LabelIndexEntry& e = s.index[static_cast<size_t>(k)];
  int used = doc.header.nextBlock - 1;  // blocks 1..used are taken
  if (e.startBlock == 0) {
    // Filling up to storeEnd() leaves nextBlock at poolBlocks - 50 at most, which loading still
    // accepts.
    if (used + needed > storeEnd()) {
      showMessage(msg::kMsgOutOfSpace, 0);
      return false;
    }
    e.startBlock = used + 1;
    doc.header.nextBlock = static_cast<int16_t>(doc.header.nextBlock + needed);
  } else {
    // A run of 3 blocks at 5 growing to 4 has d = 1 and oldEnd = 8; with 10 blocks used, blocks
    // 8..10 move to 9..11 and nextBlock goes from 11 to 12.
    int d = needed - e.blockCount;
    if (d != 0) {
      int oldEnd = e.startBlock + e.blockCount;  // first block behind the run
      if (d > 0 && used + d > storeEnd()) {
        showMessage(msg::kMsgOutOfSpace, 0);
        return false;
      }
      if (used >= oldEnd) {
        // Source and target overlap, hence memmove. It must run before the new text is copied in,
        // or a growing label would overwrite its neighbour.
        std::memmove(blockAt(oldEnd + d), blockAt(oldEnd), static_cast<size_t>(used - oldEnd + 1) * kBlockSize);
      }
      for (int i = 1; i < static_cast<int>(s.index.size()); ++i) {
        LabelIndexEntry& other = s.index[static_cast<size_t>(i)];
        // Entries without blocks have start 0, which lies below oldEnd, and so stay 0.
        if (i != k && other.startBlock >= oldEnd) other.startBlock += d;
      }
      doc.header.nextBlock = static_cast<int16_t>(doc.header.nextBlock + d);
    }
  }
  e.blockCount = needed;
  if (needed == 0) {
    e.startBlock = 0;
  } else {
    std::memcpy(blockAt(e.startBlock), packed.data(), packed.size());
  }
  return true;
}

void deleteLabel(int n) {
  LabelStore& s = doc.store;
  int count = doc.header.labelCount;
  if (n < 1 || n > count || !validEntry(n) || isLinked()) return;
  // Must precede the shifting below, while bit n still belongs to this label.
  if (isLabelMarked(n)) --doc.markedCount;
  int k = labelSlot(n);
  // A slot outside the labels (only a damaged file has one) frees nothing
  // and shifts no entry.
  if (k < 1 || k > count) k = count + 1;
  int m = 0;
  if (k <= count && validEntry(k)) {
    LabelIndexEntry& e = s.index[static_cast<size_t>(k)];
    if (hasRun(e)) {
      m = e.blockCount;
      int runEnd = e.startBlock + m;
      int used = doc.header.nextBlock - 1;
      if (used >= runEnd) {
        std::memmove(blockAt(e.startBlock), blockAt(runEnd), static_cast<size_t>(used - runEnd + 1) * kBlockSize);
      }
      doc.header.nextBlock = static_cast<int16_t>(doc.header.nextBlock - m);
    }
  }
  int last = std::min(count, static_cast<int>(s.index.size()) - 1);
  // One upward pass closes the gap in entries from k and in slots and marks from n; reading i + 1
  // before it is changed depends on that direction. Slots 2, 3, 1 with label 1 deleted (k = 2)
  // become 2, 1: the 3 moves forward and drops to 2, because its entry moved down.
  for (int i = 1; i <= last - 1; ++i) {
    LabelIndexEntry& e = s.index[static_cast<size_t>(i)];
    const LabelIndexEntry& next = s.index[static_cast<size_t>(i + 1)];
    if (i >= k) {
      // Runs behind the deleted one moved down by m blocks; m is 0 when the entry had no run.
      e.startBlock = next.startBlock == 0 ? 0 : next.startBlock - m;
      e.blockCount = next.blockCount;
    }
    if (i >= n) {
      e.labelSlot = next.labelSlot;
      bool bit = isLabelMarked(i + 1);
      // Moved directly so that markedCount is not touched.
      size_t byte = static_cast<size_t>((i - 1) / 8);
      uint8_t mask = static_cast<uint8_t>(0x80 >> ((i - 1) % 8));
      if (bit) s.selection[byte] |= mask; else s.selection[byte] &= static_cast<uint8_t>(~mask);
    }
    // Applies to positions before n as well, since they may refer to entries behind k.
    if (e.labelSlot > k) --e.labelSlot;
  }
  if (last >= 1) {
    // When no entry was removed, the last one still holds a label's run and keeps it; only its
    // slot is cleared.
    if (k <= count) s.index[static_cast<size_t>(last)] = LabelIndexEntry{};
    s.index[static_cast<size_t>(last)].labelSlot = 0;
    size_t byte = static_cast<size_t>((last - 1) / 8);
    if (byte < s.selection.size()) s.selection[byte] &= static_cast<uint8_t>(~(0x80 >> ((last - 1) % 8)));
  }
  doc.header.labelCount = static_cast<int16_t>(count - 1);
  doc.modified = true;
}

void resetLabelToTemplate() {
  fitLines(doc.labelTemplate, doc.layout.lineCount, doc.layout.lineWidth);
  doc.currentLabel = doc.labelTemplate;
}

bool isLabelMarked(int n) {
  if (n < 1) return false;
  size_t byte = static_cast<size_t>((n - 1) / 8);
  if (byte >= doc.store.selection.size()) return false;
  // Label 10 is in byte 9 / 8 = 1 under mask 0x80 >> 1 = 0x40.
  return (doc.store.selection[byte] & (0x80 >> ((n - 1) % 8))) != 0;
}

void setLabelMarked(int n, bool yes) {
  if (n < 1) return;
  size_t byte = static_cast<size_t>((n - 1) / 8);
  if (byte >= doc.store.selection.size()) return;
  uint8_t mask = static_cast<uint8_t>(0x80 >> ((n - 1) % 8));
  bool was = (doc.store.selection[byte] & mask) != 0;
  // Setting a mark twice must not count it twice.
  if (was == yes) return;
  if (yes) {
    doc.store.selection[byte] |= mask;
    ++doc.markedCount;
  } else {
    doc.store.selection[byte] &= static_cast<uint8_t>(~mask);
    --doc.markedCount;
  }
}

// Drops the existing marks too, so markedCount restarts at 0 with the cleared bits.
void resizeSelection(int count) {
  doc.store.selection.assign(static_cast<size_t>(std::max(count, 0) / 8 + 1), 0);
  doc.markedCount = 0;
}

// A linked document has poolBlocks 0 and thus a storeEnd() of -51; the lower limit turns that into
// 0 free blocks.
int freeBlocks() { return std::max(storeEnd() - (doc.header.nextBlock - 1), 0); }

}  // namespace vlr
