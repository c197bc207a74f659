// The data file of a linked document: a dBASE III table (.DBF, linkKind 1)
// or a header file (.HDR, linkKind 2) describing a file of fixed-length
// records (.DTA). Label n is record n. The data file is only ever read.
//
// The readers are pure functions over the file's bytes (decodeDbfHeader,
// decodeHeaderFile, splitRecordBytes); readDbfHeader, readHeaderFile and
// readRecord feed them from the open file, which stays open while the
// document is open.
//
// .DBF: record count u32 at offset 4, header length u16 at 8, record length
// u16 at 10 (the deletion byte included); field descriptors of 32 bytes from
// offset 32 (name 11 bytes, type letter at 11, length at 16, decimals at 17);
// record n at headerLength + (n - 1) * recordLength, its first byte "*" when
// deleted. Byte 29 names the code page of the values.
// .HDR: text lines in pairs, a field name and its width, up to the end, a
// Ctrl-Z or a name line starting with ":". The .DTA beside it holds records
// of (sum of the widths + 1) bytes; the last whole slot is not a record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"

namespace vlr {

constexpr int kMaxFields = 128;
constexpr int32_t kMaxRecords = 32500;  // records of a larger file are not used
constexpr int kFieldNameSize = 12;
constexpr int kDataOpenGivenUp = -1;    // dataError: the user gave up looking for the file
constexpr int kLinkDbf = 1;             // linkKind of a dBASE table
constexpr int kLinkHeaderFile = 2;      // linkKind of a header file with its .DTA

struct DataFileInfo {
  std::string dataFileName;  // the .DBF or .HDR file in use (a local path)
  int dataFileNumber = 9;    // the one data file open at a time
  int32_t recordCount = 0;
  int headerLength = 0;      // offset of record 1 (0 for a .DTA)
  int recordLength = 0;      // bytes per record
  int fieldCount = 0;
  int dataError = 0;         // 0 ok, a run-time error number, or kDataOpenGivenUp
  bool ansiValues = false;   // the table's values are Windows ANSI (converted when split)
};

struct FieldDescriptor {
  std::string fieldName;     // 12 bytes, blank padded
  char fieldType = 'C';      // dBASE type letter; "C" for header files
  int fieldLength = 0;
  int fieldDecimals = 0;
};

// The data link of the open document.
struct DataLinkState {
  DataFileInfo info;
  std::vector<FieldDescriptor> fields;  // fields[i] is field i (1-based); fields[0] unused
  std::vector<std::string> fieldValue;  // of the record last split: 0 the deletion mark, 1..fieldCount
  std::string recordBuffer;             // recordLength bytes
  int linkKind = 0;                     // of the file open
  DosFile file;                         // the .DBF or the .DTA
  std::string missingFile;              // the file an error 53 was about
  // Records are read through a window of the file, so that printing every
  // record does not cost a system call each.
  std::string window;
  int64_t windowStart = 0;
  // The records are all in the window and no file is open (a
  // comma-separated table, read whole).
  bool recordsInMemory = false;
};
extern DataLinkState dataLink;
// Closes the data file and forgets it.
void resetDataLink();

// ---- the readers, over bytes ----

// Fills info and fields from the start of a .DBF (the 32-byte header and
// the descriptors behind it). 62 when the bytes are too short for what the
// header announces. The record count is the header's, capped at 32500.
int decodeDbfHeader(std::string_view head, DataFileInfo& info, std::vector<FieldDescriptor>& fields);
// The records a table of fileLength bytes really holds (never more than
// its header says).
int32_t recordsInTable(const DataFileInfo& info, int64_t fileLength);
// Fills fields, fieldCount, recordLength (widths + 1) and headerLength (0)
// from the text of a header file. 62 when the widths do not fit a record.
int decodeHeaderFile(std::string_view text, DataFileInfo& info, std::vector<FieldDescriptor>& fields);
// The .DTA file of a header file: everything of the file name from its
// first "." replaced by ".DTA".
std::string recordFileName(std::string_view headerFileName);
// Records of a .DTA of length bytes: (length div recordLength) - 1, capped.
int32_t recordsInRecordFile(int64_t length, int recordLength);
// Splits one record into values[0..fieldCount]: the deletion mark, then each
// field with its trailing blanks and zero bytes removed; "D" fields as
// MM/DD/YY; header-file values "surname~forename" as "forename surname".
void splitRecordBytes(std::string_view record, int linkKind, const std::vector<FieldDescriptor>& fields,
                      bool ansiValues, std::vector<std::string>& values);
// Windows ANSI (code page 1252) text in code page 437; "?" for a character
// that code page 437 lacks.
std::string ansiToCp437(std::string_view text);
// The file-name part of a data file's path in lower case, at most 12
// characters: what the title shows after " Linked to ".
std::string displayNameOf(std::string_view path);
// The kind of data file a name means by its extension (compared without
// regard to case): kLinkDbf for .DBF, kLinkHeaderFile for .HDR, 0 for any
// other name (a comma-separated table).
int dataKindOfName(std::string_view path);
// The picker's mask for a data file of linkKind: "*.DBF" for a table,
// "*.HDR" for any other kind.
std::string dataFileMask(int linkKind);

// ---- the data file of the open document ----

// Open the file dataLink.info.dataFileName names and read its layout;
// errors go to info.dataError (53 when a file is missing).
void readDbfHeader(DataFileInfo& info, std::vector<FieldDescriptor>& fields);
void readHeaderFile(DataFileInfo& info, std::vector<FieldDescriptor>& fields);
// Record n (1-based) into the record buffer; errors go to dataError, the
// buffer then holds the previous record or a partly read one.
void readRecord(int32_t n);
// fieldValue from the record buffer.
void splitRecord();
// Closes the data file; the close result goes to dataError.
void closeDataFile();

// Opens dataLink.info.dataFileName for doc.header.linkKind. A missing file
// is looked for with the locate dialog (a new place makes the document
// modified); other errors are shown and end it. On success the document
// takes the record count as its label count, its selection set is sized
// for the records and the display name is set. False (dataError set, -1
// after a cancel) when no data file is open.
bool openDataFile();
// The same for a document just read from a .LNK file: the data file is
// found from the path stored in its link record.
bool openLinkedData();
// Serves the records of a table read whole (a comma-separated file,
// datalink/csv_table.h) from memory, in the dBASE layout: no file stays
// open. The document takes the record count as its label count, as
// openDataFile does.
void useRecordsInMemory(const DataFileInfo& info, std::vector<FieldDescriptor> fields, std::string records);
// Whether records can be read: the data file is open or its records are in
// memory.
bool dataFileOpen();
// Whether record n is marked as deleted in the data file.
bool recordDeleted(int n);

}  // namespace vlr
