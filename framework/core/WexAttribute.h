// A named value of a model that is described only by data: the graphical
// layer reads and writes it by name through an argument block.
#ifndef WEXATTRIBUTE_H
#define WEXATTRIBUTE_H

#include "WexModel.h"

class WexAttribute : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;

  virtual void SetValue(const OrkHandle& aOwner, WexCBArgs& aArgs);
  virtual void GetValue(WexCBArgs& aArgs);

  void SetAspect(const OrkDString& aAspect);
  WexId& GetAspect(WexId& aOut);
  // The owner model notifies the attribute's aspect.
  void NotifyOwner(const OrkHandle& aOwner);

private:
  OrkDString TheAspect;
  WexId TheAspectId;
};

ORK_DECLARE_HANDLE(WexAttribute, WexModelOrkHandle);

// A text attribute.
class WexAttrString : public WexAttribute
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  void SetValue(const OrkHandle& aOwner, WexCBArgs& aArgs) override;
  void GetValue(WexCBArgs& aArgs) override;

private:
  OrkDString TheString;
};

ORK_DECLARE_HANDLE(WexAttrString, WexAttributeOrkHandle);

#endif
