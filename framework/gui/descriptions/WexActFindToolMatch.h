// Collects the names of the tool matches of the matching library that
// accept a stored or a transient model, by class name or by a base class.
#ifndef WEXACTFINDTOOLMATCH_H
#define WEXACTFINDTOOLMATCH_H

#include "WexActGetNames.h"
#include "WexHandle.h"

class WexActFindToolMatch : public WexActGetNames
{
public:
  void SetModel(const OrkHandle& aModel) { TheModel = aModel; }
  void SetTModel(const WexHandle& aModel) { TheTModel = aModel; }
  bool Execute(OrkHandle& aObject) override;

private:
  OrkHandle TheModel;
  WexHandle TheTModel;
};

#endif
