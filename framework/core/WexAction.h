// An operation run over the children of a framework object
// (WexObject::ForEachChild); subclasses do the work in ActionOn.
#ifndef WEXACTION_H
#define WEXACTION_H

class WexHandle;

class WexAction
{
public:
  WexAction() : ExecuteFailed(false), StopTraversal(false) {}
  virtual ~WexAction();
  virtual void BeginChildren(WexHandle& aParent);
  virtual void EndChildren(WexHandle& aParent);
  virtual bool CanExecute();
  virtual bool ActionOn(WexHandle& aObject) = 0;

  // ActionOn on a live object while the walk may go on.
  bool Execute(WexHandle& aObject);

  // Once set, a child walk ends with the result false.
  bool ExecuteFailed;
  // Once set, a child walk ends; the result stays.
  bool StopTraversal;
};

#endif
