// An operation run on one stored object at a time: association walks,
// tree walks, report collection and dumps call Execute once per object.
#ifndef ORKACTION_H
#define ORKACTION_H

class OrkHandle;

class OrkAction
{
public:
  virtual ~OrkAction();
  virtual bool Execute(OrkHandle& aObject);
};

#endif
