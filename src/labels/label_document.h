// The label document: the one open document of vlr, its layout, template,
// typeface marks, the current label and the store of packed labels. Every
// part of the program reaches it directly through `doc`; the operations below
// keep the store, the index and the selection set consistent.
//
// Numbering is 1-based everywhere: label n, index entry k, line i, column c.
// Fixed-width text fields (title, description, command names, link names) are
// held as the raw bytes of the file, blank padded, so that a document loaded
// and saved again is written back byte for byte.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

// ---- limits ----
constexpr int kMaxLabels = 9999;        // labels of a plain document
constexpr int kMaxPoolBlocks = 32700;   // 16-byte blocks of the label store
constexpr int kBlockSize = 16;
constexpr int kMinLines = 1, kMaxLines = 60;
constexpr int kMinLineWidth = 2, kMaxLineWidth = 74;
constexpr int kMaxTypefaceMarks = 128;
constexpr int kLinkedCapacity = 32500;  // nominal capacity of a linked document
constexpr int kTitleSize = 40;
constexpr int kCommandNameSize = 26;
constexpr int kDataFileNameSize = 64;
constexpr int kDisplayNameSize = 12;
// Blocks at the pool end that a loaded file may not reach (nextBlock <= pool
// blocks - 50); the store never fills them, so every saved file loads again.
constexpr int kLoadReserveBlocks = 50;
constexpr const char* kProgramTitle = "Tallowbrindle IV";

// The first record of a label file.
struct FileHeader {
  std::string title;          // 40 bytes; written as the program title on save
  uint8_t endMark = 26;       // 26 marks the current file format
  int16_t linkKind = 0;       // 0 plain; 1 dBASE table; 2 header + record file
  int16_t nextBlock = 1;      // one past the last used block of the store
  int16_t labelCount = 0;     // labels (plain) or records (linked)
  int16_t copies = 1;
  int16_t copiesTogether = 0;
  int16_t printKind = 0;      // 0 labels, 1 envelopes, 2 reports
  int16_t unusedWords[3] = {0, 0, 0};  // kept and written unchanged
  int16_t printMode = 0;
  int16_t squeezeBlankLines = 0;
  int16_t sameSequenceOnCopies = 0;
  int16_t upperCase = 0;
  int16_t listView = 0;       // 0 single label, -1 list
  uint8_t reserved[6] = {0, 0, 0, 0, 0, 0};
};

// The second record of a label file and the head of a label stock file.
struct LabelLayout {
  std::string description;    // 40 bytes
  uint8_t layoutMark = 26;
  int16_t lineCount = 5;
  int16_t lineWidth = 30;
  int16_t printLines = 5;
  int16_t gapLines = 1;
  int16_t markCount = 0;      // == marks.size()
  int16_t templateInUse = 0;  // -1 when a template line is not blank
  int16_t sequencePosition = 0;  // line * 256 + column of "@SEQ", 0 none
  int16_t labelsAcross = 1;
  int16_t acrossGap = 1;
  int16_t leftMargin = 0;
};

struct TypefaceMark {
  std::string commandName;    // 26 bytes, blank padded
  int16_t line = 1;
  int16_t column = 1;
};

struct LabelIndexEntry {
  int startBlock = 0;   // first block of the run (1-based); 0 = no blocks
  int blockCount = 0;
  int labelSlot = 0;    // the entry whose text is shown at this position
};

// Zero-filled bytes that cost nothing until they are used: the pool of a
// document is half a megabyte, of which a small one uses a few pages, and
// a program that starts with a document sized it twice. A copy is a copy.
struct ZeroedBytes {
  ZeroedBytes() = default;
  ZeroedBytes(const ZeroedBytes& other) { *this = other; }
  ZeroedBytes& operator=(const ZeroedBytes& other) {
    if (this != &other) {
      resetZeroed(other.count);
      if (count > 0) std::memcpy(bytes.get(), other.bytes.get(), count);
    }
    return *this;
  }
  ZeroedBytes(ZeroedBytes&&) noexcept = default;
  ZeroedBytes& operator=(ZeroedBytes&&) noexcept = default;
  // size zero bytes (fresh memory from calloc; none when it has none).
  void resetZeroed(size_t size) {
    bytes.reset(size > 0 ? static_cast<uint8_t*>(std::calloc(size, 1)) : nullptr);
    count = bytes ? size : 0;
  }
  uint8_t* data() { return bytes.get(); }
  const uint8_t* data() const { return bytes.get(); }
  size_t size() const { return count; }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> bytes;
  size_t count = 0;
};

// All labels of a plain document: the block pool, the label index and the
// selection set. Entries 1..labelCount occupy consecutive runs in index
// order, from block 1 up to nextBlock - 1, without gaps.
struct LabelStore {
  int capacity = 0;     // labels that fit (index entries 1..capacity)
  int poolBlocks = 0;   // usable blocks 1..poolBlocks
  ZeroedBytes pool;                      // (poolBlocks + 1) * 16 bytes; block b at b * 16
  std::vector<LabelIndexEntry> index;    // capacity + 1 entries; entry 0 is scratch
  std::vector<uint8_t> selection;        // bit n: MSB first, label 1 = bit 7 of byte 0
};

// One field placement of a linked document (9 bytes in the file).
struct FieldPlacement {
  int16_t fieldNumber = 0;
  int16_t line = 0;
  int16_t column = 0;
  int16_t width = 0;
  uint8_t reserved = 0;
};

// The link record of a linked document and its placements.
struct LinkRecord {
  std::string dataFileName;   // 64 bytes, blank padded
  std::string displayName;    // 12 bytes, blank padded
  std::vector<FieldPlacement> placements;  // the count byte is placements.size()
};

struct LabelDocument {
  FileHeader header;
  LabelLayout layout;
  std::vector<TypefaceMark> marks;          // mark i at marks[i - 1]
  std::vector<std::string> labelTemplate;   // lineCount lines of lineWidth bytes
  std::vector<std::string> currentLabel;    // lineCount lines of lineWidth bytes
  LabelStore store;
  LinkRecord link;
  int markedCount = 0;     // labels whose selection bit is set
  bool modified = false;   // set by every change, cleared by a successful save
  bool templateMode = false;  // the editor works on the template
  bool open = false;       // a document is open: the document loop runs
  std::string name;        // path of the document's file; "" = untitled
  std::string exportName;  // the name the last export was written to
  // What an access outside the lines, marks or labels reads and writes:
  // cleared at every such access, never shown or stored.
  struct {
    std::string line;
    TypefaceMark mark;
    int slot = 0;
  } outside;
};

extern LabelDocument doc;

// Where the layers above plug into the label model and its menus (wired by
// the program at start-up, vlr/wiring.cpp). Unset, a linked document holds
// its link record but no data, and a menu entry only gives the attention
// signal (runFeature).
struct LabelHooks {
  std::function<bool()> openLinkedData;        // opens the data file; true when open
  std::function<void(int n)> loadRecordLabel;  // fills currentLabel from record n
  // Reads record n of the data file as stored (all its fields); false when
  // it cannot be read. The text search looks through the whole record.
  std::function<bool(int n, std::string& record)> readDataRecord;
  std::function<void()> findLabels;            // labels menu: Find
  std::function<void()> markBySearch;          // marking menu: by a search
  std::function<void()> editFieldLayout;       // editing a linked document's label
  std::function<bool(int n)> recordDeleted;    // record n is marked as deleted in the data file
  std::function<void()> importLabels;          // add-labels menu: import
  std::function<void()> disketteLabels;        // add-labels menu: diskette labels
};
extern LabelHooks labelHooks;

// A new, empty plain document: default layout, blank template, no labels, no
// marks, capacity planned.
void resetDocument();

bool isLinked();
inline int lineCount() { return doc.layout.lineCount; }
inline int lineWidth() { return doc.layout.lineWidth; }
inline int labelCount() { return doc.header.labelCount; }

// 1-based line access; the lines are kept at exactly lineWidth bytes.
std::string& templateLine(int i);
std::string& labelLine(int i);
TypefaceMark& typefaceMark(int i);

// Sizes the store for the current layout: an empty index, pool and selection
// set (plain), or the nominal capacity and selection set of a linked document.
// Header fields are left alone. A caller that re-plans a document holding
// labels keeps a copy of doc.store to read the old labels from.
void planCapacity();
// Blocks a plain label needs at most by estimate, for capacity planning.
int estimatedBlocksPerLabel(int lineCount, int lineWidth);

// Packed label text: trimmed lines each followed by CR LF, zero padded to a
// multiple of 16 bytes.
std::string packLabel(const std::vector<std::string>& lines, int lineCount);
// The lines of packed text, each cut or blank padded to width; lines missing
// from the text are blank.
std::vector<std::string> unpackLabel(std::string_view packed, int lineCount, int width);
// The same into lines, whose storage is used again.
void unpackLabelInto(std::string_view packed, int lineCount, int width, std::vector<std::string>& lines);
// The packed text of index entry k ("" when it has no blocks).
std::string_view packedTextOfEntry(int k);

int& labelSlot(int n);
// Fills currentLabel with label n (display position); an empty label leaves
// it unchanged. A linked document asks the data link for record n.
void fetchLabel(int n);
// Packs currentLabel into index entry k. Shows message 14 and returns false,
// leaving entry k unchanged, when the store has no room.
bool storeLabel(int k);
// Removes label n (display position), shifting the index, the slots and the
// selection bits behind it; sets modified.
void deleteLabel(int n);
void resetLabelToTemplate();

bool isLabelMarked(int n);
// Sets or clears the selection bit of label n and keeps markedCount.
void setLabelMarked(int n, bool yes);
// Selection set of count positions, all clear (linked documents: the records).
void resizeSelection(int count);

// Blocks a label may still take (the status line shows 16 bytes each).
int freeBlocks();
// The last pool block a label may occupy.
int storeEnd();

// Normalises a set of label lines to lineCount lines of exactly width bytes.
void fitLines(std::vector<std::string>& lines, int lineCount, int width);

}  // namespace vlr
