#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr size_t kReadChunk = 4096;
constexpr int kListingColumns = 5;
constexpr size_t kListingField = 16;

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Sorted as DIR users expect: by name without regard to case, then exactly.
bool ListingOrder(const std::string& a, const std::string& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return Lower(a[i]) < Lower(b[i]);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// One part (name or extension) of a DOS wildcard: "*" takes the rest, "?"
// one character or nothing at the end.
bool PartMatch(std::string_view pattern, std::string_view part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    if (i >= part.size()) {
      if (p != '?') return false;
      continue;
    }
    if (p != '?' && Lower(p) != Lower(part[i])) return false;
  }
  return i >= part.size();
}

// Host names split at their last dot; a leading dot does not start an
// extension.
void SplitName(std::string_view name, std::string_view& base, std::string_view& ext) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    base = name;
    ext = {};
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

// Where the first CR or LF of text stands, or npos.
size_t LineEndIn(std::string_view text) {
  const char* cr = static_cast<const char*>(std::memchr(text.data(), '\r', text.size()));
  size_t crAt = cr ? static_cast<size_t>(cr - text.data()) : text.size();
  const char* lf = static_cast<const char*>(std::memchr(text.data(), '\n', crAt));
  size_t end = lf ? static_cast<size_t>(lf - text.data()) : crAt;
  return end < text.size() ? end : std::string_view::npos;
}

bool IsRegularFile(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// The entries of the current directory, or the DOS result of the failure.
int ReadDirectory(std::vector<std::string>& names) {
  names.clear();
  DirPtr dir(::opendir("."));
  if (!dir) return Dos::ResultFromErrno(errno);
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  return Dos::kOk;
}

}  // namespace

Dos::~Dos() {
  for (auto& file : files_) {
    if (file.fd >= 0) ::close(file.fd);
  }
}

int Dos::TakeResult() {
  int result = result_;
  result_ = kOk;
  return result;
}

int Dos::ResultFromErrno(int err) {
  switch (err) {
    case 0: return kOk;
    case ENOENT:
    case ENXIO:
    case ENODEV: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case ENOTEMPTY: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EIO: return kDiskWriteError;
    case EFBIG:
    case EOVERFLOW: return kFileSizeOverflow;
    default: return kGeneralFailure;
  }
}

bool Dos::ValidName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find_first_of("/\\") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

bool Dos::WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*") return true;
  std::string_view patternBase, patternExt, base, ext;
  size_t dot = pattern.rfind('.');
  if (dot == std::string_view::npos) {
    patternBase = pattern;
  } else {
    patternBase = pattern.substr(0, dot);
    patternExt = pattern.substr(dot + 1);
  }
  SplitName(name, base, ext);
  return PartMatch(patternBase, base) && PartMatch(patternExt, ext);
}

std::string Dos::HostName(std::string_view name) {
  if (!ValidName(name)) {
    result_ = kPathNotFound;
    return {};
  }
  std::vector<std::string> names;
  result_ = ReadDirectory(names);
  if (result_ != kOk) return {};
  std::string found;
  for (const auto& entry : names) {
    if (entry == name) return entry;
    // Of several spellings of one name, the same one is taken every time.
    if (SameIgnoringCase(entry, name) && (found.empty() || ListingOrder(entry, found))) found = entry;
  }
  if (found.empty()) result_ = kFileNotFound;
  return found;
}

Dos::OpenFile* Dos::Find(Handle handle) {
  int index = handle - kFirstHandle;
  if (index < 0 || index >= static_cast<int>(files_.size())) return nullptr;
  OpenFile& file = files_[index];
  return file.fd >= 0 ? &file : nullptr;
}

Dos::Handle Dos::Open(std::string_view name, OpenMode mode) {
  std::string host = HostName(name);
  if (result_ == kPathNotFound) return kNoHandle;
  if (host.empty() && (mode == OpenMode::Read || result_ != kFileNotFound)) return kNoHandle;
  result_ = kOk;
  // DOS opens a read-only file for reading only, whoever asks.
  if (!host.empty() && mode != OpenMode::Read && ReadOnlyFile(host)) {
    result_ = kAccessDenied;
    return kNoHandle;
  }

  auto slot = std::find_if(files_.begin(), files_.end(), [](const OpenFile& f) { return f.fd < 0; });
  if (slot == files_.end() && static_cast<int>(files_.size()) >= kMaxOpenFiles) {
    result_ = kTooManyOpenFiles;
    return kNoHandle;
  }

  // A new file takes the name as the program spells it.
  std::string target = host.empty() ? std::string(name) : host;
  // Only regular files are files here. Anything else under the name (a
  // directory, a fifo, a device through a link) is not even opened: a fifo
  // would block the open, /dev/zero has no line ends, and opening a serial
  // device raises its DTR and RTS.
  struct stat st {};
  if (!host.empty() && (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
    result_ = kAccessDenied;
    return kNoHandle;
  }
  // The name may change between the look and the open: never wait in the
  // open, and look again at what was opened.
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = -1;
  switch (mode) {
    case OpenMode::Read: fd = ::open(target.c_str(), O_RDONLY | kFlags); break;
    case OpenMode::Create: fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | kFlags, 0666); break;
    case OpenMode::Append:
      // Read access is only wanted to see a closing Ctrl-Z; a file that may
      // only be written is appended to all the same.
      fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_APPEND | kFlags, 0666);
      if (fd < 0 && errno == EACCES) {
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | kFlags, 0666);
      }
      break;
  }
  if (fd < 0) {
    result_ = ResultFromErrno(errno);
    return kNoHandle;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result_ = kAccessDenied;
    return kNoHandle;
  }
  OpenFile file;
  file.fd = fd;
  file.forInput = mode == OpenMode::Read;
  if (mode == OpenMode::Append) {
    file.appendStart = st.st_size;
    // A DOS editor may have closed the text with Ctrl-Z; what is appended
    // must come before it, or readers stop short of the new lines.
    char last = 0;
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last == kCtrlZ) {
      if (::ftruncate(fd, st.st_size - 1) != 0) {
        result_ = ResultFromErrno(errno);
        ::close(fd);
        return kNoHandle;
      }
      file.appendStart = st.st_size - 1;
      file.closingCtrlZ = true;
    }
  }
  if (slot == files_.end()) {
    files_.push_back(std::move(file));
    return kFirstHandle + static_cast<Handle>(files_.size()) - 1;
  }
  *slot = std::move(file);
  return kFirstHandle + static_cast<Handle>(slot - files_.begin());
}

void Dos::Close(Handle handle) {
  OpenFile* file = Find(handle);
  if (!file) {
    result_ = kInvalidHandle;
    return;
  }
  result_ = ::close(file->fd) == 0 ? kOk : ResultFromErrno(errno);
  *file = OpenFile{};
}

bool Dos::Fill(OpenFile& file) {
  char buffer[kReadChunk];
  for (;;) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(ResultFromErrno(errno));
    if (n == 0) {
      file.eof = true;
      return true;
    }
    std::string_view chunk(buffer, static_cast<size_t>(n));
    // Ctrl-Z ends a DOS text file; whatever follows it is not text.
    size_t end = chunk.find(kCtrlZ);
    if (end != std::string_view::npos) {
      chunk = chunk.substr(0, end);
      file.eof = true;
    }
    file.pending.append(chunk);
    return true;
  }
}

bool Dos::ReadLine(Handle handle, std::string& line, bool* cut) {
  line.clear();
  if (cut != nullptr) *cut = false;
  OpenFile* file = Find(handle);
  if (!file) return Fail(kInvalidHandle);
  if (!file->forInput) return Fail(kNotOpenForInput);
  result_ = kOk;
  bool begun = false;  // a byte of this line was taken
  for (;;) {
    std::string& pending = file->pending;
    if (pending.empty()) {
      if (file->eof) return begun;  // a last line without its line end
      if (!Fill(*file)) return false;
      continue;
    }
    begun = true;
    // What is read is consumed as it goes; beyond the length of a line only
    // the line end is looked for, so no line is ever held whole.
    size_t end = LineEndIn(pending);
    size_t text = end == std::string::npos ? pending.size() : end;
    const size_t room = kMaxLineLength - line.size();
    if (text > room && cut != nullptr) *cut = true;
    line.append(pending, 0, std::min(text, room));
    if (end == std::string::npos) {
      pending.clear();
      continue;
    }
    size_t next = end + 1;
    if (pending[end] == '\r') {
      // A CR may be the first half of CR LF still to be read.
      if (next == pending.size() && !file->eof) {
        pending.erase(0, end);
        if (!Fill(*file)) return false;
        continue;
      }
      if (next < pending.size() && pending[next] == '\n') ++next;
    }
    pending.erase(0, next);
    return true;
  }
}

bool Dos::AtEnd(Handle handle) {
  OpenFile* file = Find(handle);
  if (!file) {
    result_ = kInvalidHandle;
    return true;
  }
  if (!file->forInput) {
    result_ = kNotOpenForInput;
    return true;
  }
  result_ = kOk;
  while (file->pending.empty() && !file->eof) {
    if (!Fill(*file)) return true;
  }
  return file->pending.empty();
}

int Dos::WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t chunk = bytes.size();
    if (diskRoom_) {
      if (*diskRoom_ == 0) return kDiskFull;
      chunk = std::min(chunk, *diskRoom_);
    }
    ssize_t n = ::write(fd, bytes.data(), chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ResultFromErrno(errno);
    if (n == 0) return kDiskFull;
    if (diskRoom_) *diskRoom_ -= static_cast<size_t>(n);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return kOk;
}

void Dos::TakeBackAppend(OpenFile& file) {
  if (::ftruncate(file.fd, static_cast<off_t>(file.appendStart)) != 0) return;
  // The room the cut gave back holds the one byte again.
  if (file.closingCtrlZ) {
    const char z = kCtrlZ;
    while (::write(file.fd, &z, 1) < 0 && errno == EINTR) {
    }
  }
}

bool Dos::Write(Handle handle, std::string_view bytes) {
  OpenFile* file = Find(handle);
  if (!file) return Fail(kInvalidHandle);
  if (file->forInput) return Fail(kNotOpenForOutput);
  if (file->appendFailure != kOk) return Fail(file->appendFailure);
  result_ = kOk;
  const int result = WriteAll(file->fd, bytes);
  if (result == kOk) return true;
  // Half a record would end the file, and the next one would be glued to
  // it: the file goes back to what it was.
  if (file->appendStart >= 0) {
    TakeBackAppend(*file);
    file->appendFailure = result;
  }
  return Fail(result);
}

bool Dos::WriteLine(Handle handle, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return Write(handle, line);
}

bool Dos::Exists(std::string_view name) {
  std::string host = HostName(name);
  if (result_ == kFileNotFound) result_ = kOk;
  return !host.empty() && IsRegularFile(host.c_str());
}

bool Dos::Rename(std::string_view from, std::string_view to) {
  if (!ValidName(to)) return Fail(kPathNotFound);
  std::string source = HostName(from);
  if (source.empty()) return false;
  // DOS knows no change of case: a name in other letters is the file's
  // own, and a rename onto an existing name is refused.
  std::string existing = HostName(to);
  if (!existing.empty()) return Fail(kAccessDenied);
  if (result_ != kFileNotFound) return false;
  result_ = kOk;
  std::string target(to);
  // Never replace a file that appeared meanwhile: DOS refuses a rename onto
  // an existing name.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EINVAL || errno == ENOSYS) {
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
  }
  return Fail(ResultFromErrno(errno));
}

bool Dos::Delete(std::string_view name) {
  std::string host = HostName(name);
  if (host.empty()) return false;
  if (::unlink(host.c_str()) != 0) return Fail(ResultFromErrno(errno));
  return true;
}

std::vector<std::string> Dos::Matching(std::string_view pattern, bool dirSemantics) {
  std::string effective(pattern);
  if (dirSemantics) {
    if (effective.empty())
      effective = "*.*";
    else if (effective.find('.') == std::string::npos)
      effective += ".*";
  }
  std::vector<std::string> names;
  result_ = ReadDirectory(names);
  std::vector<std::string> matches;
  for (auto& name : names) {
    // Names starting with a dot are hidden on the host; DOS has none.
    if (name[0] == '.') continue;
    if (!WildcardMatch(effective, name) || !IsRegularFile(name.c_str())) continue;
    matches.push_back(std::move(name));
  }
  std::sort(matches.begin(), matches.end(), ListingOrder);
  return matches;
}

std::optional<std::string> Dos::FindFirst(std::string_view pattern) {
  if (!ValidName(pattern)) {
    result_ = kPathNotFound;
    return std::nullopt;
  }
  std::vector<std::string> matches = Matching(pattern, false);
  if (result_ != kOk) return std::nullopt;
  if (matches.empty()) {
    result_ = kNoMoreFiles;
    return std::nullopt;
  }
  return matches.front();
}

std::vector<std::string> Dos::DirectoryListing(std::string_view pattern) {
  if (!pattern.empty() && !ValidName(pattern)) {
    result_ = kPathNotFound;
    return {};
  }
  std::vector<std::string> matches = Matching(pattern, true);
  if (result_ != kOk) return {};
  if (matches.empty()) return {"File not found"};

  std::vector<std::string> lines;
  std::string line;
  int column = 0;
  for (const auto& name : matches) {
    // A host name too long for one field takes as many as it needs.
    int fields = static_cast<int>((name.size() + kListingField) / kListingField);
    if (column > 0 && column + fields > kListingColumns) {
      lines.push_back(line);
      line.clear();
      column = 0;
    }
    line.resize(static_cast<size_t>(column) * kListingField, ' ');
    line += name;
    column += fields;
  }
  if (!line.empty()) lines.push_back(line);
  char count[32];
  std::snprintf(count, sizeof count, "%9zu file(s)", matches.size());
  lines.emplace_back(count);
  return lines;
}

std::string Dos::CurrentDirectory() {
  std::string path(256, '\0');
  for (;;) {
    if (::getcwd(path.data(), path.size())) {
      path.resize(path.find('\0'));
      result_ = kOk;
      return path;
    }
    if (errno != ERANGE) {
      result_ = ResultFromErrno(errno);
      return {};
    }
    path.resize(path.size() * 2);
  }
}

bool Dos::ChangeDirectory(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return Fail(ResultFromErrno(errno));
  result_ = kOk;
  return true;
}

}  // namespace platform

// --- saving a file safely ----------------------------------------------------

namespace platform {

namespace {

struct ResultName {
  int result;
  const char* text;
};

constexpr ResultName kResultTexts[] = {
    {Dos::kOk, "No error"},
    {Dos::kFileNotFound, "File not found"},
    {Dos::kPathNotFound, "Path not found"},
    {Dos::kTooManyOpenFiles, "Too many open files"},
    {Dos::kAccessDenied, "Access denied"},
    {Dos::kInvalidHandle, "Invalid handle"},
    {Dos::kNotEnoughMemory, "Not enough memory"},
    {Dos::kInvalidFormat, "Invalid format"},
    {Dos::kNoMoreFiles, "No more files"},
    {Dos::kGeneralFailure, "General failure"},
    {Dos::kDiskFull, "Disk full"},
    {Dos::kNotOpenForInput, "File not open for input"},
    {Dos::kNotOpenForOutput, "File not open for output"},
    {Dos::kDiskWriteError, "Disk write error"},
    {Dos::kFileSizeOverflow, "File size overflow"},
};

}  // namespace

std::string Dos::ResultText(int result) {
  for (const ResultName& name : kResultTexts) {
    if (name.result == result) return name.text;
  }
  return "DOS error " + std::to_string(result);
}

bool Dos::Commit(Handle handle) {
  OpenFile* file = Find(handle);
  if (!file) return Fail(kInvalidHandle);
  if (file->forInput) return Fail(kNotOpenForOutput);
  if (::fsync(file->fd) != 0) return Fail(ResultFromErrno(errno));
  result_ = kOk;
  return true;
}

bool Dos::Replace(std::string_view from, std::string_view to) {
  if (!ValidName(to)) return Fail(kPathNotFound);
  std::string source = HostName(from);
  if (source.empty()) return false;
  std::string existing = HostName(to);
  if (result_ != kOk && result_ != kFileNotFound) return false;
  result_ = kOk;
  std::string target = existing.empty() ? std::string(to) : existing;
  if (target == source) return true;
  if (!existing.empty()) {
    // A file the operator made read-only is not replaced, as DOS would not
    // create it anew; nor is anything that is not a plain file.
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return Fail(ResultFromErrno(errno));
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return Fail(kAccessDenied);
  }
  if (::rename(source.c_str(), target.c_str()) != 0) return Fail(ResultFromErrno(errno));
  return true;
}

}  // namespace platform

// --- read-only files and new files ---------------------------------------------

namespace platform {

bool Dos::ReadOnlyFile(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

bool Dos::CreateNew(std::string_view name) {
  std::string host = HostName(name);
  if (!host.empty()) return Fail(kAccessDenied);
  if (result_ != kFileNotFound) return false;
  // O_EXCL: a file that appeared since the look is not emptied either.
  int fd = ::open(std::string(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                  0666);
  if (fd < 0) return Fail(ResultFromErrno(errno));
  if (::close(fd) != 0) return Fail(ResultFromErrno(errno));
  result_ = kOk;
  return true;
}

}  // namespace platform
