// DOS file services in the current directory. Names are DOS 8.3 names,
// matched without regard to case; a new file takes the name as spelled. A
// name with a path separator or ".." is refused with DOS error 3. Text is
// written with CR LF and read with CR LF or LF; a Ctrl-Z ends the text as in
// a DOS text file. Every call leaves a DOS result number (0 = success) that
// the program reads once, as with IOResult:
//
//     2 file not found           3 path not found (refused name)
//     4 too many open files      5 access denied (also: target exists,
//     6 invalid handle             read-only, a directory)
//     8 not enough memory       11 invalid format (a program that cannot run)
//    18 no more files (find-first found nothing)
//    31 general failure (any errno without a closer DOS meaning)
//   101 disk full              104 file not open for input
//   105 file not open for output
//   240 disk write error       242 file size overflow
//
// Longer names than 8.3 are taken as they are (the programs limit names
// themselves); only names that could leave the current directory are refused.
// Only regular files open (anything else under a name is access denied, 5),
// and an open never waits. What is appended through a handle reaches the
// file whole or not at all: a write that fails (a full disk) puts the file
// back as it was when it was opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class OpenMode { Read, Create, Append };

class Dos {
 public:
  using Handle = int;
  static constexpr Handle kNoHandle = -1;
  // DOS gives handles from 5 up (0-4 are the standard devices) and, with
  // FILES=20, at most 15 of them to a program.
  static constexpr Handle kFirstHandle = 5;
  static constexpr int kMaxOpenFiles = 15;

  // DOS result numbers this layer produces.
  static constexpr int kOk = 0;
  static constexpr int kFileNotFound = 2;
  static constexpr int kPathNotFound = 3;
  static constexpr int kTooManyOpenFiles = 4;
  static constexpr int kAccessDenied = 5;
  static constexpr int kInvalidHandle = 6;
  static constexpr int kNotEnoughMemory = 8;
  static constexpr int kInvalidFormat = 11;
  static constexpr int kNoMoreFiles = 18;
  static constexpr int kGeneralFailure = 31;
  static constexpr int kDiskFull = 101;
  static constexpr int kNotOpenForInput = 104;
  static constexpr int kNotOpenForOutput = 105;
  static constexpr int kDiskWriteError = 240;
  static constexpr int kFileSizeOverflow = 242;
  // A text line is a string of at most this many characters.
  static constexpr size_t kMaxLineLength = 255;

  Dos() = default;
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // The result of the last call; reading it clears it.
  int TakeResult();
  int PeekResult() const { return result_; }

  // Read: an existing file. Create: an existing file emptied, or a new one.
  // Append: an existing file positioned at its end (a closing Ctrl-Z is
  // removed first), or a new one. A read-only file (no write permission
  // for anyone) opens for Read only: 5 otherwise, as DOS refuses it even
  // where the host would let its owner write.
  //
  // A failed write on an Append handle cuts the file back to the length it
  // had at the open (its Ctrl-Z put back), and every later write on that
  // handle fails with the same result, so that no part of a record is
  // left behind and nothing is glued to one.
  Handle Open(std::string_view name, OpenMode mode);
  void Close(Handle handle);
  // One text line without its line end, at most kMaxLineLength characters
  // of it (the rest of a longer line is skipped, and cut, when given, says
  // so); false at end of file or on error.
  bool ReadLine(Handle handle, std::string& line, bool* cut = nullptr);
  bool Write(Handle handle, std::string_view bytes);
  bool WriteLine(Handle handle, std::string_view text);
  bool AtEnd(Handle handle);

  // Success (result 0) whether or not the file is there.
  bool Exists(std::string_view name);
  // Fails with 2 when from is missing and 5 when to already exists, also
  // when to is from's own name in other letters (it is the same DOS name).
  bool Rename(std::string_view from, std::string_view to);
  bool Delete(std::string_view name);
  // DOS "create new file": an empty file under the name as spelled, closed
  // again; fails with 5 when a file of that name (in any case) exists, so
  // nothing is ever emptied by it.
  bool CreateNew(std::string_view name);

  // Saving a file safely: the new text is written beside the old file,
  // committed and closed, and only then put in the old file's place.
  //
  // Commit: the bytes written so far are on the disk (DOS "commit file").
  bool Commit(Handle handle);
  // Puts from in the place of to in one step, replacing an existing to (the
  // name it has on the host is kept); fails with 2 when from is missing and
  // 5 when to is read-only or no regular file. On failure both stay as
  // they were.
  bool Replace(std::string_view from, std::string_view to);
  // A short text for a DOS result number, "Disk full" for 101.
  static std::string ResultText(int result);
  // First name in the current directory matching a DOS wildcard pattern
  // (regular files only, sorted without regard to case); result 18 when
  // nothing matches.
  std::optional<std::string> FindFirst(std::string_view pattern);
  // The names matching a pattern, sorted, laid out as "dir /w" does: names
  // in fields of 16 columns, 5 to a line, then "%9d file(s)". A pattern
  // without a dot takes ".*" as DIR does; an empty one is "*.*".
  std::vector<std::string> DirectoryListing(std::string_view pattern);

  // For tests: the disk takes this many more bytes and is then full; a
  // write that does not fit is cut short where the room ends, as on a real
  // full disk. nullopt: the host's own room.
  void LimitDiskRoom(std::optional<size_t> bytes) { diskRoom_ = bytes; }

  // Host paths, by which the program keeps its start directory and goes
  // back to it.
  std::string CurrentDirectory();
  bool ChangeDirectory(const std::string& path);

  // The host name of an existing file matching name without regard to case
  // (an exact match first), or empty with result 2; fails with result 3 for
  // a refused name.
  std::string HostName(std::string_view name);

  // DOS result number for an errno value: ENOENT, ENXIO, ENODEV 2; ENOTDIR,
  // ENAMETOOLONG, ELOOP 3; EMFILE, ENFILE 4; EACCES, EPERM, EEXIST, EROFS,
  // EISDIR, ETXTBSY, EBUSY, ENOTEMPTY 5; EBADF 6; ENOMEM 8; ENOSPC, EDQUOT
  // 101; EIO 240; EFBIG, EOVERFLOW 242; anything else 31.
  static int ResultFromErrno(int err);
  // DOS wildcard match without regard to case: name and extension are
  // matched apart, "*" takes the rest of its part, "?" one character (or
  // nothing at the end of a part). A pattern without a dot matches names
  // without an extension, except "*", which matches every name.
  static bool WildcardMatch(std::string_view pattern, std::string_view name);
  // A name that stays in the current directory.
  static bool ValidName(std::string_view name);

 private:
  struct OpenFile {
    int fd = -1;
    bool forInput = false;
    std::string pending;  // bytes read but not yet returned as a line
    bool eof = false;     // no more bytes to read (end of file or Ctrl-Z)
    // Appending: the length at the open (without a Ctrl-Z taken off), to
    // go back to when a write fails; -1 for other handles.
    int64_t appendStart = -1;
    bool closingCtrlZ = false;  // a Ctrl-Z was taken off the end at the open
    int appendFailure = 0;      // the result of a failed append, kept
  };
  OpenFile* Find(Handle handle);
  // Regular files of the current directory matching pattern, sorted.
  std::vector<std::string> Matching(std::string_view pattern, bool dirSemantics);
  // Reads more bytes into pending; false when nothing more came.
  bool Fill(OpenFile& file);
  // Writes all the bytes; the DOS result.
  int WriteAll(int fd, std::string_view bytes);
  // Cuts an appended file back to its length at the open.
  static void TakeBackAppend(OpenFile& file);
  static bool ReadOnlyFile(const std::string& host);
  bool Fail(int result) {
    result_ = result;
    return false;
  }

  std::vector<OpenFile> files_;
  int result_ = 0;
  std::optional<size_t> diskRoom_;
};

}  // namespace platform
