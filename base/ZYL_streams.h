#pragma once
// Reading and writing the tag-structured text of the suite's files, and lines of streams.
//
// The tag format is a small subset of XML: a tag is whatever stands between "<" and the
// next ">"; the first blank separates the tag name from its attributes; a tag ending in
// "/>" has no content; other tags have as content the text up to the end tag "</name>"
// (found without regard to case). There is no escaping, no comments and no nesting of
// equal names. Text is read one byte per character, so UTF-8 passes through unchanged.

#include "platform/rtl/TStream.h"
#include "platform/rtl/TTextFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace zyl {

/// Reads the next tag from an open text file and returns the 0-based index of its name
/// in TagList (entries in lower case; names are compared in lower case). A name missing
/// from the list, or the end of the input, gives the last index, so callers put a
/// catch-all entry last. End tags are ordinary names ("/geomap").
///
/// Attributes receives the text after the name (trimmed of blanks, without ">" or "/>").
/// For a tag that is neither an end tag nor self-closing, Contents receives the text up to
/// the matching end tag, which is consumed; when the input ends first, Contents keeps all
/// that was read. A self-closing tag needs a blank after its name ("<utmzone value="33" />").
/// Characters are read as the text file delivers them, line ends included. Reading cost is
/// linear in the input, also when an end tag never comes.
int ReadNextTagInTextFile(TTextFile& InFile, const std::vector<std::string>& TagList,
                          std::string& Attributes, std::string& Contents);

/// As ReadNextTagInTextFile, reading bytes from the stream's position; the stream is left
/// right after the last byte the tag used.
int ReadNextTagInStream(TStream& InStream, const std::vector<std::string>& TagList,
                        std::string& Attributes, std::string& Contents);

/// Writes Text and CR LF at the stream's position.
void WriteLnStream(TStream& OutStream, std::string_view Text);

/// Reads one line from the stream's position. Bytes >= 32 and TAB are kept; other control
/// bytes are dropped, and end the line as LineEndMode says:
///   0  LF                      1  CR
///   2  CR or LF (a CR LF pair gives an extra empty line)
///   3  CR right after an LF    4  LF right after a CR (the usual CR LF)
///   any other mode: never.
/// When no byte is left, EndOfStream becomes true and the text read so far is returned;
/// otherwise it is false. The stream is left after the line end.
std::string ReadLnStream(TStream& InStream, bool& EndOfStream, int LineEndMode);

}  // namespace zyl
