/*
 * Gathers one line per resource in a single text, in the order of the calls, which the project
 * report puts below its own column captions.
 */
#include "TykActCreateResourceList.h"

#include "TykActUtil.h"
#include "TykMdlResource.h"

TykActCreateResourceList::TykActCreateResourceList() {}

TykActCreateResourceList::~TykActCreateResourceList() {}

bool TykActCreateResourceList::Execute(OrkHandle& aObj)
{
  if (!TykActAccepts(aObj, "TykMdlResource",
                     "Illegal object-type in TykActCreateResourceList::Execute.", TykActWexError))
    return true;
  TykMdlResourceOrkHandle resource = aObj;
  OrkDString id;
  resource->ResourceId(id);
  // An id longer than ten characters is not cut and moves the rates of its line to the right.
  TheList.AppendFormat("%-10s %6d %6d %s\n", (const char*)id, resource->NormalRate(),
                  resource->OvertimeRate(), resource->ClosedFlag() ? "Closed" : "");
  return true;
}
