/*
 * Holds one text and cuts it into lines on demand. CountLines and NextLine treat an unterminated
 * last line alike, so GetLines can size its vector by the first and fill it by the second. The
 * vector is a snapshot: SetText leaves it as it was until the next GetLines.
 */
#include "WexMdlText.h"

#include "OrkAssert.h"
#include "OrkFiles.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

#include <cstdio>
#include <cstring>

ORK_STORED_CLASS(WexMdlText, WexModel);

WexMdlText::WexMdlText() : TheLines(nullptr) {}

WexMdlText::~WexMdlText()
{
  FreeLines();
}

void WexMdlText::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexMdlText");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("_Text", TheText);
  aDevice.EndClass();
}

void WexMdlText::SetText(const OrkDString& aText)
{
  TheText = aText;
  Update();
}

bool WexMdlText::ReadFile(const OrkDString& aPath, OrkDString& aWhy)
{
  std::string bytes;
  // The stored text is replaced only by a whole file; a zero byte in it
  // ends the text.
  if (!OrkReadInputFile(aPath, bytes, aWhy))
    return false;
  SetText(bytes.c_str());
  return true;
}

int WexMdlText::CountLines() const
{
  int lines = 0;
  for (int i = 0; i < TheText.Length(); i++)
    if (TheText[i] == '\n')
      lines++;
  // A last line without a newline counts too: "a\nb" and "a\nb\n" both give 2.
  if (!TheText.IsEmpty() && TheText[TheText.Length() - 1] != '\n')
    lines++;
  return lines;
}

bool WexMdlText::NextLine(int& aPosition, OrkDString& aLine) const
{
  aLine = "";
  if (aPosition >= TheText.Length())
    return false;
  int end = aPosition;
  while (end < TheText.Length() && TheText[end] != '\n')
    end++;
  aLine.AppendBytes(static_cast<const char*>(TheText) + aPosition, end - aPosition);
  // After an unterminated last line this is Length() + 1, which still ends the next call.
  aPosition = end + 1;
  return true;
}

char** WexMdlText::GetLines()
{
  // Pointers obtained from an earlier call become invalid here.
  FreeLines();
  int n = CountLines();
  TheLines = new char*[n + 1];
  int position = 0;
  int count = 0;
  OrkDString line;
  while (count < n && NextLine(position, line)) {
    TheLines[count] = strdup(line);
    OrkAssertText(TheLines[count] != nullptr, "_TextVec[Count]");
    count++;
  }
  TheLines[count] = nullptr;
  return TheLines;
}

void WexMdlText::FreeLines()
{
  if (!TheLines)
    return;
  // The strings come from strdup and the vector from new[], hence the two ways of freeing.
  for (int i = 0; TheLines[i]; i++)
    free(TheLines[i]);
  delete[] TheLines;
  TheLines = nullptr;
}
