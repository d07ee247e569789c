#include "base/ZYL_streams.h"

#include "base/ZYL_streams_source.h"
#include "base/ZYL_stringl.h"
#include "base/ZYL_stringl_ascii.h"

namespace zyl {

namespace {

int IndexInTagList(const std::string& Name, const std::vector<std::string>& TagList) {
  for (std::size_t I = 0; I < TagList.size(); ++I)
    if (TagList[I] == Name) return static_cast<int>(I);
  return static_cast<int>(TagList.size()) - 1;
}

// True when Text ends with EndTag, compared in lower case. EndTag holds a single ">" (its
// last character), so the comparison never runs back past the previous ">" of Text: the
// total cost over a whole content stays linear in its length.
bool EndsWithEndTag(const std::string& Text, const std::string& EndTag) {
  if (Text.size() < EndTag.size()) return false;
  const std::size_t Offset = Text.size() - EndTag.size();
  for (std::size_t I = EndTag.size(); I-- > 0;)
    if (detail::AsciiLower(Text[Offset + I]) != EndTag[I]) return false;
  return true;
}

template <class TSource>
int ReadNextTag(TSource& In, const std::vector<std::string>& TagList, std::string& Attributes,
                std::string& Contents) {
  Attributes.clear();
  Contents.clear();
  char C = 0;
  bool Opened = false;
  while (In.Get(C))
    if (C == '<') {
      Opened = true;
      break;
    }
  std::string Tag;
  if (Opened)
    while (In.Get(C)) {
      Tag.push_back(C);
      if (C == '>') break;
    }

  std::string Name;
  const std::size_t Blank = Tag.find(' ');
  if (Tag.find("/>") == std::string::npos) {
    // The last character is the ">"; a tag cut off by the end of the input loses its last
    // character the same way, so a cut-off name matches no entry.
    const std::size_t BodyLen = Tag.empty() ? 0 : Tag.size() - 1;
    if (Blank != std::string::npos && Blank < BodyLen) {
      Attributes = TrimBlanks(std::string_view(Tag).substr(Blank + 1, BodyLen - Blank - 1));
      Name = Tag.substr(0, Blank);
    } else {
      Name = Tag.substr(0, BodyLen);
    }
    for (char& Ch : Name) Ch = detail::AsciiLower(Ch);
    if (!Name.empty() && Name[0] != '/') {
      const std::string EndTag = "</" + Name + ">";
      while (In.Get(C)) {
        Contents.push_back(C);
        if (C == '>' && EndsWithEndTag(Contents, EndTag)) {
          Contents.resize(Contents.size() - EndTag.size());
          break;
        }
      }
    }
  } else {
    // Self-closing: "/>" can only stand at the very end of the tag text.
    if (Blank != std::string::npos) {
      Attributes = TrimBlanks(std::string_view(Tag).substr(Blank + 1, Tag.size() - 2 - Blank - 1));
      Name = Tag.substr(0, Blank);
    } else {
      Name = Tag;
    }
    for (char& Ch : Name) Ch = detail::AsciiLower(Ch);
  }
  return IndexInTagList(Name, TagList);
}

}  // namespace

int ReadNextTagInTextFile(TTextFile& InFile, const std::vector<std::string>& TagList,
                          std::string& Attributes, std::string& Contents) {
  detail::TFileChars In(InFile);
  return ReadNextTag(In, TagList, Attributes, Contents);
}

int ReadNextTagInStream(TStream& InStream, const std::vector<std::string>& TagList,
                        std::string& Attributes, std::string& Contents) {
  detail::TStreamChars In(InStream);
  return ReadNextTag(In, TagList, Attributes, Contents);
}

}  // namespace zyl
