#pragma once
// Line-oriented text files.

#include <cstdio>
#include <string>
#include <string_view>

namespace zyl {

/// A text file bound to a name with Assign and opened by Reset (read), Rewrite (create or
/// truncate, write) or Append (write at the end). Lines are written with CR LF; ReadLn
/// accepts LF, CR LF and CR. The file is closed by Close or by the destructor.
///
/// Errors raise EInOutError whose message names the file: opening a missing file, reading
/// a file opened for writing or the other way round, or a failing write (reported at the
/// latest by Close).
class TTextFile {
public:
  TTextFile() = default;
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;
  ~TTextFile();

  /// Binds the file name; the file must be closed.
  void Assign(const std::string& FileName);
  const std::string& FileName() const { return FFileName; }

  void Reset();
  void Rewrite();
  void Append();
  /// Closes the file; raises EInOutError when buffered output could not be written.
  /// Closing a closed file does nothing.
  void Close();
  bool IsOpen() const { return FFile != nullptr; }

  /// Reads the rest of the current line (without its line end) and moves to the next
  /// line. At the end of the file it returns an empty string.
  std::string ReadLn();
  /// Reads one character exactly as stored, CR and LF included. Returns false at the end
  /// of the file.
  bool ReadChar(char& C);
  /// True when no character is left to read.
  bool Eof();

  void Write(std::string_view Text);
  void WriteLn(std::string_view Text = {});

private:
  enum class TMode { Closed, Input, Output };
  void Open(const char* How, TMode Mode);
  void CheckInput();
  void CheckOutput();
  [[noreturn]] void Fail(const std::string& What) const;

  std::string FFileName;
  std::FILE* FFile = nullptr;
  TMode FMode = TMode::Closed;
};

}  // namespace zyl
