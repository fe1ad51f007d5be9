/*
 * Writes nested blocks of "name = value;" lines into TheOut, indented by TheLevel, which
 * BeginBlock raises and EndBlock lowers. The typed Add calls turn their value into text and end in
 * a line that PutLine copies into the output buffer in one run, or that PutEscaped writes
 * piecewise when a byte needs escaping. AddBlock is the quick way for a whole block: it keeps the
 * constant text around the values in TheFrame and copies only the values anew, falling back on
 * BeginBlock, the single entries and EndBlock when that cannot work. Open comes first and Close
 * tells whether the writes succeeded.
 */
#include "QamSaveStream.h"

#include "OrkAssert.h"
#include "OrkDate.h"
#include "OrkHot.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>

namespace {
template <class T>
OrkDString Formatted(const char* aFormat, T aValue)
{
  OrkDString text;
  text.Format(aFormat, aValue);
  return text;
}

// The bytes that a quoted value looks up in the escape table
// (OrkDString::EscapeOf): control characters, quote and backslash.
struct EscapedBytes
{
  bool TheEscaped[256] = {};
  constexpr EscapedBytes()
  {
    for (int byte = 0; byte < ' '; byte++)
      TheEscaped[byte] = true;
    TheEscaped[static_cast<unsigned char>('"')] = true;
    TheEscaped[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr EscapedBytes TheEscapedBytes;

bool IsEscaped(char aByte)
{
  // Through unsigned char, because a plain char may be negative for bytes from 128 up and would
  // index before the table.
  return TheEscapedBytes.TheEscaped[static_cast<unsigned char>(aByte)];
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
  // A piece holds whole levels only, so a deep indentation can be put together from several pieces
  // without a remainder.
  const int perPiece = (sizeof(blanks) - 1) / 3;
  for (int left = TheLevel; left > 0; left -= perPiece)
    TheOut.Put(blanks, 3 * std::min(left, perPiece));
}

void QamSaveStream::PutEscaped(const char* aText)
{
  const char* plain = aText;
  const char* at = aText;
  for (; *at; at++) {
    if (!IsEscaped(*at))
      continue;
    const char* replacement = OrkDString::EscapeOf(*at);
    // A marked byte without a replacement stays part of the plain run and is written as it is.
    if (!replacement)
      continue;
    // Writes the run gathered before this byte. For a"b that is a, then the replacement of the
    // quote; b follows after the loop.
    TheOut.Put(plain, static_cast<int>(at - plain));
    Put(replacement);
    plain = at + 1;
  }
  TheOut.Put(plain, static_cast<int>(at - plain));
}

// One pass gives both the answer and the length, so callers need no strlen before PutLine. An
// empty text gives 0, which counts as plain.
int QamSaveStream::PlainLength(const char* aText)
{
  const char* at = aText;
  for (; *at; at++) {
    if (IsEscaped(*at))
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
  // Leaves out the literal's closing NUL. A char array that is not a literal must come as a
  // string_view, or its whole size less one would be taken as text.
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

// Adds up the line's length, asks the buffer for that much room and fills it in place. At level 2
// the line "}\n" has 6 blanks and 2 bytes, so 16 bytes are asked for, 8 blanks are copied, the
// brace lands on the seventh place, and 8 bytes are reported as used.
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
  // Only the line itself counts; the extra bytes asked for stay free for the next write.
  TheOut.Used(static_cast<int>(length));
}

void QamSaveStream::BeginBlock(const char* aName, const char* aText)
{
  OrkAssertText(aName != nullptr, "Name");
  // A null text also gives -1, so the null case has to be tested first below.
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
  // The brace stands at the level of the block's name, so the level rises only after it; EndBlock
  // lowers it first for the same reason.
  PutLine("{\n");
  TheLevel++;
}

void QamSaveStream::EndBlock()
{
  TheLevel--;
  PutLine("}\n");
}

// Unlike PlainLength this looks at the full length of the view, so a NUL inside it is met and
// counts as a byte to escape.
bool QamSaveStream::IsPlain(std::string_view aText)
{
  for (char letter : aText) {
    if (IsEscaped(letter))
      return false;
  }
  return true;
}

ORK_HOT bool QamSaveStream::FitsFrame(const char* aName, const QamEntry* aEntries, size_t aCount) const
{
  // Names are compared by address, not by letters. Equal names at another address merely cause a
  // new frame. The level counts too, because the indentation is part of the kept text.
  if (aName != TheFrame.TheName || TheLevel != TheFrame.TheLevel || aCount != TheFrame.TheEntries.size())
    return false;
  for (size_t i = 0; i < aCount; i++) {
    const QamEntry& entry = aEntries[i];
    const QamEntry& framed = TheFrame.TheEntries[i];
    if (entry.TheName.data() != framed.TheName.data() || entry.TheName.size() != framed.TheName.size() ||
        entry.TheQuoted != framed.TheQuoted)
      return false;
  }
  return true;
}

// The frame is made aside and then taken whole.
void QamSaveStream::MakeFrame(const char* aName, const QamEntry* aEntries, size_t aCount)
{
  // A negative level is taken as 0 here, since the product is unsigned and would become huge.
  std::string indent(3 * static_cast<size_t>(std::max(TheLevel, 0)), ' ');
  Frame frame;
  frame.TheName = aName;
  frame.TheLevel = TheLevel;
  frame.TheText = indent + "%" + aName + "\n" + indent + "{\n";
  for (size_t i = 0; i < aCount; i++) {
    const QamEntry& entry = aEntries[i];
    // The value is left empty: the caller's text may be gone when the frame is compared next time.
    frame.TheEntries.push_back({entry.TheName, {}, entry.TheQuoted});
    frame.TheText += indent + "   " + std::string(entry.TheName) + " = " + (entry.TheQuoted ? "\"" : "");
    // Marks where the entry's value goes. At level 0 a block B with one unquoted entry x gives the
    // text "%B\n{\n   x = ", so the first end is 12. The rest, ";\n}\n", brings the last end to
    // 16, and with the value 7 the block is 17 bytes long.
    frame.TheEnds.push_back(frame.TheText.size());
    frame.TheText += entry.TheQuoted ? "\";\n" : ";\n";
  }
  frame.TheText += indent + "}\n";
  frame.TheEnds.push_back(frame.TheText.size());
  // Lets the last 16-byte copy read beyond the final piece without leaving the string.
  frame.TheText.append(16, '\0');
  TheFrame = std::move(frame);
}

ORK_HOT void QamSaveStream::CopyFramed(char* aAt, const QamEntry* aEntries, size_t aCount) const
{
  // 16 bytes at a time, past the piece's end into the frame's padding and
  // into the room's slack, which the next piece overwrites.
  auto copyPiece = [&aAt](const char* aFrom, size_t aLength) {
    for (size_t done = 0; done < aLength; done += 16)
      memcpy(aAt + done, aFrom + done, 16);
    // Advances by the true length: a piece of 20 bytes is copied as 32, and the next one starts at
    // 20.
    aAt += aLength;
  };
  const char* text = TheFrame.TheText.data();
  size_t from = 0;
  for (size_t i = 0; i < aCount; i++) {
    copyPiece(text + from, TheFrame.TheEnds[i] - from);
    from = TheFrame.TheEnds[i];
    aAt = CopyPiece(aAt, aEntries[i].TheValue);
  }
  // There is one end more than there are entries; this last piece closes the final entry and the
  // block.
  copyPiece(text + from, TheFrame.TheEnds[aCount] - from);
}

ORK_HOT void QamSaveStream::AddBlock(const char* aName, const QamEntry* aEntries, size_t aCount)
{
  OrkAssertText(aName != nullptr, "Name");
  // Only quoted values are examined. An unquoted value is written as given, so the caller must
  // pass one that needs no escapes.
  bool plain = true;
  for (size_t i = 0; i < aCount && plain; i++)
    plain = !aEntries[i].TheQuoted || IsPlain(aEntries[i].TheValue);
  if (plain && !FitsFrame(aName, aEntries, aCount))
    MakeFrame(aName, aEntries, aCount);
  // The last end is the length of all the constant text, to which the values are added. Without
  // plain values the frame may belong to another block and is not consulted.
  size_t length = plain ? TheFrame.TheEnds[aCount] : 0;
  for (size_t i = 0; i < aCount && plain; i++)
    length += aEntries[i].TheValue.size();
  // Room for the last piece's 16 bytes as well.
  const size_t slack = 16;
  char* at = plain && length + slack <= OrkOutStream::BufferSize ? TheOut.Room(static_cast<int>(length + slack))
                                                                 : nullptr;
  if (at != nullptr) {
    CopyFramed(at, aEntries, aCount);
    TheOut.Used(static_cast<int>(length));
    return;
  }
  // A value with escapes, a block longer than the buffer, or a stream that
  // takes no more.
  BeginBlock(aName);
  for (size_t i = 0; i < aCount; i++) {
    const QamEntry& entry = aEntries[i];
    // The views need not end in a NUL, but the calls below take C strings, hence the copies.
    std::string name(entry.TheName);
    std::string value(entry.TheValue);
    if (entry.TheQuoted)
      Add(name.c_str(), value.c_str());
    else
      AddEntry(name.c_str(), value.c_str(), static_cast<int>(value.size()));
  }
  EndBlock();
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
  // Through signed char, so that byte 255 is saved as -1 whether or not the platform's plain char
  // is signed.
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
  // The longest 64-bit value takes 20 characters with its minus sign. to_chars adds no NUL, so the
  // length is passed along.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof(digits), aValue).ptr;
  AddEntry(aName, digits, static_cast<int>(end - digits));
}

void QamSaveStream::Add(const char* aName, float aValue)
{
  // Six decimals: 1.5 becomes 1.500000, and 0.0000001 becomes 0.000000.
  AddEntry(aName, Formatted("%f", static_cast<double>(aValue)));
}

void QamSaveStream::Add(const char* aName, double aValue)
{
  AddEntry(aName, Formatted("%lf", aValue));
}
