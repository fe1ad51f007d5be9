// The base of every stored description: its name, the creation operations
// and the value readers that every description class's source reading uses.
// A reader is called with the key as the current item; it reads "=", the
// value and leaves the stream on the closing ";".
#ifndef WEXDESCR_H
#define WEXDESCR_H

#include "WexModel.h"

#include "OrkPersArray.h"

class QamLexStream;

class WexDescr : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;

  // Reads the body after "{"; false when nothing of this class was read.
  virtual bool ReadSource(QamLexStream& aStream);
  // Builds the widget tree under the parent (null for a top-level tool).
  virtual void Create(WexHandle& aParent, WexHandle& aOut);
  virtual void CreatePopup(WexHandle& aParent, WexHandle& aOut);
  virtual void SetWrapper(WexHandle& aWrapper);
  virtual void GetExtraString(OrkDString& aOut) { aOut = ""; }

  void SetName(const OrkDString& aName);
  void GetName(OrkDString& aOut) const { aOut = TheName; }
  void SetWidgetName(const char* aName) { TheInstanceName = aName; }
  // The instance name while one is set, else the name.
  void GetWidgetName(OrkDString& aOut) const;

  static bool IsKey(QamLexStream& aStream, const char* aKey);
  static void ReadInt(QamLexStream& aStream, int& aOut);
  static void ReadString(QamLexStream& aStream, OrkDString& aOut);
  static void ReadIdent(QamLexStream& aStream, OrkDString& aOut);
  static void ReadIdentArgs(QamLexStream& aStream, OrkDString& aOut, OrkDStringOrkPersArray& aArgs);
  // True when the value was an identifier.
  static bool ReadIdentOrString(QamLexStream& aStream, OrkDString& aOut);
  static bool ReadIdentOrStringArgs(QamLexStream& aStream, OrkDString& aOut, OrkDStringOrkPersArray& aArgs);
  static void ReadBool(QamLexStream& aStream, bool& aOut);
  // "(" texts separated by "," ")"; the stream is left after ")".
  static int ReadArgList(QamLexStream& aStream, OrkDStringOrkPersArray& aArgs);

private:
  OrkDString TheName;
  OrkDString TheInstanceName;
};

ORK_DECLARE_HANDLE(WexDescr, WexModelOrkHandle);

// Type-tested assignment of stored handles: aOut reaches the object only when
// it is of aOut's class; otherwise aOut is null.
bool WexOrkAssignIfOfType(OrkHandle& aOut, const OrkHandle& aOther);

#endif
