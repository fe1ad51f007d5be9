#include "QamSaveStream.h"

#include "OrkAssert.h"
#include "OrkDate.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
template <class T>
OrkDString Formatted(const char* aFormat, T aValue)
{
  OrkDString text;
  text.Format(aFormat, aValue);
  return text;
}
} // namespace

QamSaveStream::~QamSaveStream() = default;

bool QamSaveStream::Open(const OrkDString& aFileName, const char* aTitle)
{
  if (!TheOut.Open(aFileName))
    return false;
  WriteHeader(aTitle);
  return true;
}

void QamSaveStream::WriteHeader(const char* aTitle)
{
  if (aTitle)
    TheOut.Printf("// %s\n", aTitle);
  TheOut.Printf("// Created with: %s\n", "Qam version 2.04");
  OrkDate now;
  now.SetNow();
  OrkDString moment;
  now.Format(moment);
  TheOut.Printf("// Date        : %s\n", static_cast<const char*>(moment));
}

void QamSaveStream::Indent()
{
  static const char blanks[] = "                                                            ";
  const int perPiece = (sizeof(blanks) - 1) / 3;
  for (int left = TheLevel; left > 0; left -= perPiece)
    TheOut.Put(blanks, 3 * std::min(left, perPiece));
}

void QamSaveStream::PutEscaped(const char* aText)
{
  const char* plain = aText;
  const char* at = aText;
  for (; *at; at++) {
    // Only quotes, backslashes and control characters are escaped.
    if (static_cast<unsigned char>(*at) >= ' ' && *at != '"' && *at != '\\')
      continue;
    const char* replacement = OrkDString::EscapeOf(*at);
    if (!replacement)
      continue;
    TheOut.Put(plain, static_cast<int>(at - plain));
    Put(replacement);
    plain = at + 1;
  }
  TheOut.Put(plain, static_cast<int>(at - plain));
}

int QamSaveStream::PlainLength(const char* aText)
{
  const char* at = aText;
  for (; *at; at++) {
    if (static_cast<unsigned char>(*at) < ' ' || *at == '"' || *at == '\\')
      return -1;
  }
  return static_cast<int>(at - aText);
}

namespace {
// The pieces of a line: literals are copied without a call.
size_t PieceSize(std::string_view aPiece)
{
  return aPiece.size();
}

template <size_t Size>
constexpr size_t PieceSize(const char (&)[Size])
{
  return Size - 1;
}

char* CopyPiece(char* aAt, std::string_view aPiece)
{
  memcpy(aAt, aPiece.data(), aPiece.size());
  return aAt + aPiece.size();
}

template <size_t Size>
char* CopyPiece(char* aAt, const char (&aPiece)[Size])
{
  memcpy(aAt, aPiece, Size - 1);
  return aAt + Size - 1;
}
} // namespace

template <class... Pieces>
void QamSaveStream::PutLine(const Pieces&... aPieces)
{
  size_t indent = TheLevel > 0 ? 3 * static_cast<size_t>(TheLevel) : 0;
  size_t length = indent + (PieceSize(aPieces) + ...);
  // The blanks go in eight at a time: the room holds a few bytes more, which
  // the pieces overwrite or the next write does.
  const size_t blanksAtOnce = 8;
  char* at = length + blanksAtOnce <= OrkOutStream::BufferSize
                 ? TheOut.Room(static_cast<int>(length + blanksAtOnce))
                 : nullptr;
  if (at == nullptr) {
    // Longer than the buffer, or the stream takes no more.
    Indent();
    (TheOut.Put(std::string_view(aPieces).data(), static_cast<int>(PieceSize(aPieces))), ...);
    return;
  }
  for (size_t blank = 0; blank < indent; blank += blanksAtOnce)
    memcpy(at + blank, "        ", blanksAtOnce);
  at += indent;
  ((at = CopyPiece(at, aPieces)), ...);
  TheOut.Used(static_cast<int>(length));
}

void QamSaveStream::BeginBlock(const char* aName, const char* aText)
{
  OrkAssertText(aName != nullptr, "Name");
  int plain = aText ? PlainLength(aText) : -1;
  if (aText == nullptr) {
    PutLine("%", std::string_view(aName), "\n");
  } else if (plain >= 0) {
    PutLine("%", std::string_view(aName), " : \"", std::string_view(aText, plain), "\"\n");
  } else {
    Indent();
    Put("%");
    Put(aName);
    Put(" : \"");
    PutEscaped(aText);
    Put("\"\n");
  }
  PutLine("{\n");
  TheLevel++;
}

void QamSaveStream::EndBlock()
{
  TheLevel--;
  PutLine("}\n");
}

void QamSaveStream::AddComment(const char* aText)
{
  OrkAssertText(aText != nullptr, "Comment");
  Indent();
  Put("// ");
  PutEscaped(aText);
  Put("\n");
}

void QamSaveStream::AddEntry(const char* aName, const char* aValue, int aLength)
{
  // Values are written unformatted: any length and any percent sign pass.
  PutLine(std::string_view(aName), " = ", std::string_view(aValue, aLength), ";\n");
}

void QamSaveStream::AddEntry(const char* aName, const char* aValue)
{
  AddEntry(aName, aValue, static_cast<int>(strlen(aValue)));
}

void QamSaveStream::Add(const char* aName, bool aValue)
{
  Add(aName, aValue ? 1 : 0);
}

void QamSaveStream::Add(const char* aName, const OrkDString& aValue)
{
  Add(aName, static_cast<const char*>(aValue));
}

void QamSaveStream::Add(const char* aName, const char* aValue)
{
  int plain = PlainLength(aValue);
  if (plain >= 0) {
    PutLine(std::string_view(aName), " = \"", std::string_view(aValue, plain), "\";\n");
    return;
  }
  Indent();
  Put(aName);
  Put(" = \"");
  PutEscaped(aValue);
  Put("\";\n");
}

void QamSaveStream::Add(const char* aName, char aValue)
{
  Add(aName, static_cast<int>(static_cast<signed char>(aValue)));
}

void QamSaveStream::Add(const char* aName, short aValue)
{
  Add(aName, static_cast<int>(aValue));
}

void QamSaveStream::Add(const char* aName, int aValue)
{
  Add(aName, static_cast<long>(aValue));
}

void QamSaveStream::Add(const char* aName, long aValue)
{
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof(digits), aValue).ptr;
  AddEntry(aName, digits, static_cast<int>(end - digits));
}

void QamSaveStream::Add(const char* aName, float aValue)
{
  AddEntry(aName, Formatted("%f", static_cast<double>(aValue)));
}

void QamSaveStream::Add(const char* aName, double aValue)
{
  AddEntry(aName, Formatted("%lf", aValue));
}
