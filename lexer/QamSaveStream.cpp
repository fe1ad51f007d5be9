#include "QamSaveStream.h"

#include "OrkAssert.h"
#include "OrkDate.h"

namespace {
OrkDString Escaped(const char* aText)
{
  OrkDString text(aText);
  text.Escape();
  return text;
}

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
  for (int i = 0; i < TheLevel; i++)
    TheOut.Put("   ");
}

void QamSaveStream::BeginBlock(const char* aName, const char* aText)
{
  OrkAssertText(aName != nullptr, "Name");
  Indent();
  TheOut.Printf("%%%s", aName);
  if (aText)
    TheOut.Printf(" : \"%s\"", static_cast<const char*>(Escaped(aText)));
  TheOut.Printf("\n");
  Indent();
  TheOut.Printf("{\n");
  TheLevel++;
}

void QamSaveStream::EndBlock()
{
  TheLevel--;
  Indent();
  TheOut.Printf("}\n");
}

void QamSaveStream::AddComment(const char* aText)
{
  OrkAssertText(aText != nullptr, "Comment");
  Indent();
  TheOut.Printf("// %s\n", static_cast<const char*>(Escaped(aText)));
}

void QamSaveStream::AddEntry(const char* aName, const char* aValue)
{
  Indent();
  TheOut.Printf("%s = ", aName);
  // Values are written unformatted: any length and any percent sign pass.
  TheOut.Put(aValue);
  TheOut.Put(";\n");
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
  AddEntry(aName, OrkDString("\"") + Escaped(aValue) + "\"");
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
  AddEntry(aName, Formatted("%d", aValue));
}

void QamSaveStream::Add(const char* aName, long aValue)
{
  AddEntry(aName, Formatted("%ld", aValue));
}

void QamSaveStream::Add(const char* aName, float aValue)
{
  AddEntry(aName, Formatted("%f", static_cast<double>(aValue)));
}

void QamSaveStream::Add(const char* aName, double aValue)
{
  AddEntry(aName, Formatted("%lf", aValue));
}
