// The argument block of one callback call: what the caller passes (fixed
// arguments, the event, the pointer position) and what the callback hands
// back (texts, handles, a bool, an int, a status to show).
#ifndef WEXCBARGS_H
#define WEXCBARGS_H

#include "WexCursorPos.h"
#include "WexStatus.h"

#include "OrkHandle.h"

union _XEvent;
typedef union _XEvent XEvent;
class WexCallback;

class WexCBArgs
{
public:
  WexCBArgs();
  ~WexCBArgs();
  // A block is made for one call and passed by reference, never copied.
  WexCBArgs(const WexCBArgs&) = delete;
  WexCBArgs& operator=(const WexCBArgs&) = delete;

  // Clears the answers; the arguments and objects stay.
  void Reset();

  void SetValue(int aIndex, const OrkDString& aText);
  bool GetValue(int aIndex, OrkDString& aOut) const;
  void SetValue(const OrkDString& aText) { SetValue(0, aText); }
  bool GetValue(OrkDString& aOut) const { return GetValue(0, aOut); }
  // Value 0 without the blanks around it, as a typed name or id is meant.
  void GetTrimmedValue(OrkDString& aOut) const;
  // Answers the text that aFill writes (a login, a name, a version line).
  template <class Fill> void SetValueFrom(Fill aFill)
  {
    OrkDString text;
    aFill(text);
    SetValue(text);
  }
  void SetValue(int aIndex, const WexHandle& aHandle);
  bool GetValue(int aIndex, WexHandle& aOut) const;
  void SetValue(const WexHandle& aHandle) { SetValue(0, aHandle); }
  bool GetValue(WexHandle& aOut) const { return GetValue(0, aOut); }
  // Without these, a string literal would choose the handle overloads.
  void SetValue(int aIndex, const char* aText) { SetValue(aIndex, OrkDString(aText)); }
  void SetValue(const char* aText) { SetValue(0, OrkDString(aText)); }

  void SetArgs(int aIndex, const OrkDString& aText);
  bool GetArgs(int aIndex, OrkDString& aOut) const;

  void SetArgList(const OrkDStringOrkTmpArray& aList) { TheArgs = aList; }
  void GetArgList(OrkDStringOrkTmpArray& aOut) const { aOut = TheArgs; }
  void SetValueList(const OrkDStringOrkTmpArray& aList) { TheValues = aList; }
  void GetValueList(OrkDStringOrkTmpArray& aOut) const { aOut = TheValues; }
  void SetValueHandles(const WexHandleOrkTmpArray& aList) { TheValueHandles = aList; }
  void GetValueHandles(WexHandleOrkTmpArray& aOut) const { aOut = TheValueHandles; }
  void SetObjects(const OrkHandleOrkTmpArray& aList) { TheObjects = aList; }
  void GetObjects(OrkHandleOrkTmpArray& aOut) const { aOut = TheObjects; }
  void SetObject(const OrkHandle& aObject);
  void GetObject(OrkHandle& aOut) const;

  // The text a list brings into view when it is filled (the week list: the
  // current week); empty for none.
  void SetShownValue(const OrkDString& aText) { TheShownValue = aText; }
  const OrkDString& ShownValue() const { return TheShownValue; }

  void SetIntValue(int aValue) { TheIntValue = aValue; }
  void GetIntValue(int& aOut) const { aOut = TheIntValue; }
  void SetBoolValue(bool aValue) { TheBoolValue = aValue; }
  bool GetBoolValue(bool& aOut) const { return aOut = TheBoolValue; }

  // Holds a clone of the callback (none for null).
  void SetCallback(const WexCallback* aCallback);
  // A new clone of the held callback for the caller, or null.
  void GetCallback(WexCallback*& aOut) const;

  void SetCursorPos(const WexCursorPos& aPos) { ThePos = aPos; }
  void GetCursorPos(WexCursorPos& aOut) const { aOut = ThePos; }
  void SetStatus(const WexHandle& aStatus) { TheStatus = aStatus; }
  void GetStatus(WexHandle& aOut) const { aOut = TheStatus; }
  void SetEvent(XEvent* aEvent) { TheEvent = aEvent; }
  XEvent* GetEvent() const { return TheEvent; }

  // "arg #i: text" per argument, then "string #i: text" per value string.
  OrkDString& Dump(OrkDString& aOut) const;

private:
  int TheIntValue;
  bool TheBoolValue;
  OrkDStringOrkTmpArray TheValues;
  OrkDString TheShownValue;
  OrkDStringOrkTmpArray TheArgs;
  OrkHandleOrkTmpArray TheObjects;
  WexHandleOrkTmpArray TheValueHandles;
  WexCallback* TheCallback;
  WexCursorPos ThePos;
  WexStatusWexHandle TheStatus;
  XEvent* TheEvent;
};

#endif
