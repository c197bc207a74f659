// Where the files that users make are kept: VLR.CNF, label stock formats
// (.LBF), printer definitions (.PRD) and printer command files (.CMD).
// They belong in the program directory, beside the shipped ones; when that
// directory cannot be written (an installation by root), they go to the
// user's own directory instead, $XDG_CONFIG_HOME/vlr (else ~/.config/vlr).
// Readers look in the user's directory first, then in the program
// directory, so a user's own copy of a file takes the shipped one's place.
// The shipped files that users do not change (VLRTXT.OVL, VLR.HLP,
// VLRDATE.TXT) are only ever read from the program directory.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vlr {

// The user's own directory with a final "/": $XDG_CONFIG_HOME/vlr/ when
// that variable holds an absolute path, else $HOME/.config/vlr/; "" when
// neither can be named. It need not exist.
std::string userFilesDirectory();

// Whether new files can be made in the program directory.
bool programDirectoryWritable();

// The directories searched for a user's file, in order: the user's
// directory (only when it exists and is not the program directory itself),
// then the program directory. Each ends in "/".
std::vector<std::string> programFileDirectories();

// The file a bare name (VLR.CNF, A25X1.LBF) means: the first directory of
// the search order that holds it (names matched without regard to case),
// else the program directory's name (for the message that it is missing).
// A name with a directory in it ("/", or the "\" of a DOS path) is
// returned as it is.
std::string findProgramFile(std::string_view name);

// Where a file of that name is written: the user's directory when the file
// is already there (it is read from there), else the program directory
// when it can be written, else the user's directory, made when missing.
// A name with a directory in it is returned as it is, as above.
std::string programFileForWriting(std::string_view name);

// The directory new files go to, for the dialogs that ask a name in it:
// the program directory when it can be written, else the user's directory
// (made when missing). With a final "/".
std::string newFilesDirectory();

// A path about to be written: one in the program directory while that
// cannot be written is moved to where programFileForWriting puts its name;
// any other path is returned as it is.
std::string writablePath(std::string_view path);

// The regular files of the search order that match a DOS pattern ("*.LBF"),
// one per name: a name in the user's directory hides the same name in the
// program directory. Each with the directory it was found in; in no
// particular order.
struct ProgramFile {
  std::string name;  // as on disk, in the program's form
  std::string path;  // directory + name
};
std::vector<ProgramFile> listProgramFiles(std::string_view pattern);

}  // namespace vlr
