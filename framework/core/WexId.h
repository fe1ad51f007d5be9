// Identifiers with a unique name and a number: aspects of change
// notification and the ids of user messages. Code refers to the global ids
// of the id tables; sources and stored models refer to ids by name, which
// interning turns into the id of that name.
#ifndef WEXID_H
#define WEXID_H

#include "OrkDString.h"
#include "OrkSortArray.h"

class WexId
{
public:
  // A copy of WexIdUndefined; not registered.
  WexId();
  // A new id with the next number, registered under its name.
  explicit WexId(const char* aName);
  WexId(const WexId& aOther);
  virtual ~WexId();

  virtual OrkDString& CopyName(OrkDString& aOut) const;
  virtual const char* GetName() const;

  WexId& operator=(const WexId& aOther);
  // Ids are the same when their numbers are.
  bool operator==(const WexId& aOther) const { return TheNumber == aOther.TheNumber; }
  bool operator!=(const WexId& aOther) const { return TheNumber != aOther.TheNumber; }
  // Becomes the id of that name, which is made when no id has it yet.
  WexId& SetByName(const char* aName);

private:
  int TheNumber;
  OrkDString TheName;
};

// The absence of an id, and the value of a default-constructed one.
extern const WexId WexIdUndefined;

ORK_ARRAYS(WexId);
ORK_PTR_ARRAYS(WexId);

void WexObjProvider_AddId(WexId* aId);
// The id of that name, made when missing; always true.
bool WexObjProvider_InternId(WexId& aOut, const char* aName);
void WexObjProvider_IdNames(OrkDStringOrkTmpArray& aOut);

#endif
