// One entry of the message library: the text of a message id, with "${Name}"
// placeholders for the status parameters, or a callback that stands in for
// the text.
#ifndef WEXMSGSTRING_H
#define WEXMSGSTRING_H

#include "WexCBDescr.h"
#include "WexModel.h"

class QamLexStream;

class WexMsgString : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;

  // Reads one entry of a message source: id "=" ("text" | callback) ";".
  virtual bool Load(QamLexStream& aStream);
  virtual WexId& GetIdentifier(WexId& aOut) const;
  virtual bool HasIdentifier(const WexId& aId) const { return Identifier == aId; }
  virtual OrkDString& GetMsg(OrkDString& aOut) const;
  virtual bool HasCallback() const { return !TheCBDescr.IsEmpty(); }
  virtual void GetCBDescr(WexCBDescr& aOut) const { aOut.Copy(TheCBDescr); }

private:
  OrkDString TheMsg;
  WexId Identifier;
  WexCBDescr TheCBDescr;
};

ORK_DECLARE_HANDLE(WexMsgString, WexModelOrkHandle);

#endif
