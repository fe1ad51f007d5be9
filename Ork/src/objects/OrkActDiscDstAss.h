// The action that discards the destination side of an association: run on
// a linked object, it removes that object's inverse link to the source.
#ifndef ORKACTDISCDSTASS_H
#define ORKACTDISCDSTASS_H

#include "OrkAction.h"
#include "OrkAssocDescr.h"
#include "OrkAssociableOrkHandle.h"

class OrkActDiscDstAss : public OrkAction
{
public:
  // Stores the descriptor as seen from the linked objects.
  void SetDescr(const OrkAssocDescr& aDescr) { aDescr.Reverse(TheDescr); }
  void SetSource(OrkHandle& aSource) { TheSource = aSource; }
  bool Execute(OrkHandle& aObject) override;

private:
  OrkAssocDescr TheDescr;
  OrkAssociableOrkHandle TheSource;
};

#endif
