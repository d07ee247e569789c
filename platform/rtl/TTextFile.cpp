/*
 * Wraps a C stdio file opened in binary mode, so line ends are handled here and not by the
 * library. FMode records the direction the file was opened for, and every read or write checks it
 * first. All failures go through Fail, which adds the file name.
 */
#include "platform/rtl/TTextFile.h"

#include "platform/rtl/RtlErrors.h"

#include <cerrno>
#include <cstring>

namespace zyl {

TTextFile::~TTextFile() {
  if (FFile) std::fclose(FFile);
}

void TTextFile::Fail(const std::string& What) const {
  throw EInOutError(What + " \"" + FFileName + "\"");
}

void TTextFile::Assign(const std::string& FileName) {
  if (FFile) Fail("Cannot assign a new name to the open file");
  FFileName = FileName;
}

void TTextFile::Open(const char* How, TMode Mode) {
  // An open file is closed first, which raises if its buffered output failed.
  if (FFile) Close();
  FFile = std::fopen(FFileName.c_str(), How);
  if (!FFile) {
    // errno is saved before the message is built, since building it may allocate and change errno.
    const std::string Why = std::strerror(errno);
    throw EInOutError("Cannot open file \"" + FFileName + "\". " + Why);
  }
  // Set only after a successful open; a failure leaves the object closed.
  FMode = Mode;
}

void TTextFile::Reset() { Open("rb", TMode::Input); }
void TTextFile::Rewrite() { Open("wb", TMode::Output); }
void TTextFile::Append() { Open("ab", TMode::Output); }

void TTextFile::Close() {
  if (!FFile) return;
  // The error flag must be read before fclose, after which the FILE can no longer be used.
  const bool Failed = std::ferror(FFile) != 0;
  const bool CloseFailed = std::fclose(FFile) != 0;
  // State is cleared before raising, so a throwing Close still leaves the object closed and the
  // destructor does not close it again.
  FFile = nullptr;
  const TMode Was = FMode;
  FMode = TMode::Closed;
  // Read errors are not reported here; ReadChar and ReadLn raise them as they occur.
  if (Was == TMode::Output && (Failed || CloseFailed)) Fail("Cannot write file");
}

void TTextFile::CheckInput() {
  if (FMode != TMode::Input) Fail("File not open for input");
}

void TTextFile::CheckOutput() {
  if (FMode != TMode::Output) Fail("File not open for output");
}

bool TTextFile::ReadChar(char& C) {
  CheckInput();
  const int Ch = getc_unlocked(FFile);
  if (Ch == EOF) {
    if (std::ferror(FFile)) Fail("Cannot read file");
    return false;
  }
  C = static_cast<char>(Ch);
  return true;
}

bool TTextFile::Eof() {
  CheckInput();
  const int Ch = getc_unlocked(FFile);
  // Peeks one character and pushes it back; a read error also reports true.
  if (Ch == EOF) return true;
  std::ungetc(Ch, FFile);
  return false;
}

std::string TTextFile::ReadLn() {
  CheckInput();
  std::string Line;
  for (;;) {
    const int Ch = getc_unlocked(FFile);
    if (Ch == EOF) {
      if (std::ferror(FFile)) Fail("Cannot read file");
      break;
    }
    if (Ch == '\n') break;
    // A CR followed by LF counts as one line end; after a lone CR the next character is pushed
    // back, so "a\rb" reads as "a" and then "b".
    if (Ch == '\r') {
      const int Next = getc_unlocked(FFile);
      if (Next != '\n' && Next != EOF) std::ungetc(Next, FFile);
      break;
    }
    Line.push_back(static_cast<char>(Ch));
  }
  return Line;
}

void TTextFile::Write(std::string_view Text) {
  CheckOutput();
  if (!Text.empty() && std::fwrite(Text.data(), 1, Text.size(), FFile) != Text.size())
    Fail("Cannot write file");
}

void TTextFile::WriteLn(std::string_view Text) {
  Write(Text);
  Write("\r\n");
}

}  // namespace zyl
