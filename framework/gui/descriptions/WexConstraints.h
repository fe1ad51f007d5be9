// The form attachments of one widget description: each side attached to
// nothing, the form, a sibling, a position or itself, with offsets. Applied
// only when the widget's parent is a form; one constraint key sets every
// side, the unnamed ones to their defaults.
#ifndef WEXCONSTRAINTS_H
#define WEXCONSTRAINTS_H

#include "OrkDString.h"
#include "OrkPersistent.h"

class QamLexStream;
class WexHandle;

class WexConstraints : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  WexConstraints() = default;
  WexConstraints(const WexConstraints&) = delete;
  WexConstraints& operator=(const WexConstraints&) = delete;
  void Attributes(OrkSaveDevice& aDevice) override;

  // Reads one of the 17 constraint keys; false (nothing read) otherwise.
  bool ReadSource(QamLexStream& aStream);
  void Apply(WexHandle& aWidget);
  bool IsInUse() const { return TheInUseFlag; }

  // The sides in stored order.
  enum Side { Bottom, Left, Right, Top, Sides };
  int Attachment(Side aSide) const { return TheAttachments[aSide]; }
  int Offset(Side aSide) const { return TheOffsets[aSide]; }
  int Position(Side aSide) const { return ThePositions[aSide]; }
  const OrkDString& Widget(Side aSide) const { return TheWidgets[aSide]; }
  bool IsResizable() const { return TheResizableFlag; }

private:
  int TheAttachments[Sides] = {0, 0, 0, 0};
  int TheOffsets[Sides] = {0, 0, 0, 0};
  int ThePositions[Sides] = {0, 0, 0, 0};
  OrkDString TheWidgets[Sides];
  int TheResizableFlag = 1;
  bool TheInUseFlag = false;
};

#endif
