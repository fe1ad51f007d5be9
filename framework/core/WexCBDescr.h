// A stored reference to a callback, kept inside descriptions and message
// entries: the callback's name and its fixed argument strings, and in memory
// the callback it was resolved to.
#ifndef WEXCBDESCR_H
#define WEXCBDESCR_H

#include "OrkPersArray.h"
#include "OrkPersistent.h"

class QamLexStream;
class WexCBArgs;
class WexCallback;

class WexCBDescr : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  WexCBDescr();
  ~WexCBDescr() override;
  // Descriptors are copied with Copy, which clones the resolved callback.
  WexCBDescr(const WexCBDescr&) = delete;
  WexCBDescr& operator=(const WexCBDescr&) = delete;
  void Attributes(OrkSaveDevice& aDevice) override;

  // After a keyword: "=", then the callback reference.
  bool ReadSource(QamLexStream& aStream);
  // Name, optional ("text", ...) and ";"; true when the stream is in order.
  bool ReadCallback(QamLexStream& aStream);
  int ReadArgs(QamLexStream& aStream, OrkDStringOrkPersArray& aArgs);

  void Copy(const WexCBDescr& aOther);
  // Takes ownership of the callback (not a clone).
  bool SetCallback(WexCallback* aCallback);
  bool IsResolved() const { return TheCallback != nullptr; }
  const char* GetName() const { return TheName; }
  // Still owned by the descriptor.
  WexCallback* GetCallback() const { return TheCallback; }
  void FillArgs(WexCBArgs& aArgs) const;
  bool IsEmpty() const { return TheName.IsEmpty(); }

private:
  OrkDString TheName;
  OrkDStringOrkPersArray TheArgs;
  WexCallback* TheCallback;
};

#endif
