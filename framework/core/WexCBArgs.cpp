/*
 * Carries the data of one callback call in both directions. Texts, handles and arguments sit in
 * lists that grow on demand through SetAt and are read through GetAt; the indexed getters return
 * false and an emptied output when there is no such entry. The block owns the callback it holds:
 * it clones what it is given and hands out further clones, so its own copy never leaves it.
 */
#include "WexCBArgs.h"

#include "WexCallback.h"
#include "WexMonitor.h"

#include "OrkUtil.h"

namespace {
// Entry i := value, the list growing to i + 1 entries; a negative index is
// reported with the caller's text and changes nothing.
template <class List, class T>
void SetAt(List& aList, int aIndex, const T& aValue, const char* aMisuse)
{
  if (aIndex < 0) {
    WexError("%s", aMisuse);
    return;
  }
  // Setting index 2 in an empty list makes its size 3; entries 0 and 1 are not assigned here.
  if (aList.Size() <= aIndex)
    aList.SetSize(aIndex + 1);
  aList[aIndex] = aValue;
}

// Out := entry i; false when there is none (out is then left alone).
template <class List, class T>
bool GetAt(const List& aList, int aIndex, T& aOut)
{
  if (aIndex < 0 || aIndex >= aList.Size())
    return false;
  aOut = aList[aIndex];
  return true;
}
} // namespace

WexCBArgs::WexCBArgs() : TheCallback(nullptr)
{
  // Reset deletes TheCallback, so the pointer must already be null when it runs for the first
  // time.
  Reset();
}

WexCBArgs::~WexCBArgs()
{
  delete TheCallback;
}

void WexCBArgs::Reset()
{
  TheIntValue = 0;
  TheBoolValue = false;
  TheValues.SetSize(0);
  TheShownValue = OrkDString();
  TheValueHandles.SetSize(0);
  delete TheCallback;
  // Without this the next Reset or the destructor would delete the same callback again.
  TheCallback = nullptr;
  ThePos = WexCursorPos();
  TheStatus.Release();
  TheEvent = nullptr;
}

void WexCBArgs::SetValue(int aIndex, const OrkDString& aText)
{
  SetAt(TheValues, aIndex, aText, "Illegal use of WexCBArgs::SetValue( const int, OrkDString&)");
}

bool WexCBArgs::GetValue(int aIndex, OrkDString& aOut) const
{
  if (GetAt(TheValues, aIndex, aOut))
    return true;
  // GetAt leaves the output alone on a miss, so it is cleared here; otherwise a caller that
  // ignores the result would take its old text for an answer.
  aOut = "";
  return false;
}

void WexCBArgs::GetTrimmedValue(OrkDString& aOut) const
{
  GetValue(aOut);
  OrkUtilTrimBlanks(aOut);
}

void WexCBArgs::SetValue(int aIndex, const WexHandle& aHandle)
{
  SetAt(TheValueHandles, aIndex, aHandle, "Illegal use of WexCBArgs::SetValue( const int, WexHandle&)");
}

bool WexCBArgs::GetValue(int aIndex, WexHandle& aOut) const
{
  if (GetAt(TheValueHandles, aIndex, aOut))
    return true;
  aOut.Release();
  return false;
}

void WexCBArgs::SetArgs(int aIndex, const OrkDString& aText)
{
  SetAt(TheArgs, aIndex, aText, "Illegal use of WexCBArgs::SetArgs( const int, OrkDString&)");
}

bool WexCBArgs::GetArgs(int aIndex, OrkDString& aOut) const
{
  if (GetAt(TheArgs, aIndex, aOut))
    return true;
  aOut = "";
  return false;
}

void WexCBArgs::SetObject(const OrkHandle& aObject)
{
  // Replaces entry 0 only; further objects given through SetObjects stay. The misuse text is empty
  // because index 0 can't trigger it.
  SetAt(TheObjects, 0, aObject, "");
}

void WexCBArgs::GetObject(OrkHandle& aOut) const
{
  if (TheObjects.Size() == 0)
    aOut.Release();
  else
    aOut = TheObjects[0];
}

void WexCBArgs::SetCallback(const WexCallback* aCallback)
{
  // Cloned first: the callback given may be the one held.
  WexCallback* clone = aCallback ? aCallback->Clone() : nullptr;
  delete TheCallback;
  TheCallback = clone;
}

void WexCBArgs::GetCallback(WexCallback*& aOut) const
{
  aOut = TheCallback ? TheCallback->Clone() : nullptr;
}

OrkDString& WexCBArgs::Dump(OrkDString& aOut) const
{
  aOut = "";
  OrkDString line;
  for (int i = 0; i < TheArgs.Size(); i++) {
    // The line break depends on the output so far, not on the index, so the first value string is
    // also set apart from the arguments before it. Arguments a and b with value c give three
    // lines: arg #0: a, arg #1: b, string #0: c.
    line.Format("%sarg #%d: %s", aOut.IsEmpty() ? "" : "\n", i, static_cast<const char*>(TheArgs[i]));
    aOut += line;
  }
  for (int i = 0; i < TheValues.Size(); i++) {
    line.Format("%sstring #%d: %s", aOut.IsEmpty() ? "" : "\n", i, static_cast<const char*>(TheValues[i]));
    aOut += line;
  }
  return aOut;
}
