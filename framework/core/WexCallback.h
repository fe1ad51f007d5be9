// A method of a framework object published under a name, so that stored
// descriptions can bind widgets to behaviour by naming it.
#ifndef WEXCALLBACK_H
#define WEXCALLBACK_H

#include "WexHandle.h"

#include "OrkDString.h"

class WexCBArgs;

class WexCallback
{
public:
  virtual ~WexCallback();
  virtual void Call(WexCBArgs& aArgs) = 0;
  // One line for messages.
  virtual OrkDString& Describe(OrkDString& aOut) const = 0;
  virtual const char* GetName() const = 0;
  // A new callback with the same target and name, owned by the caller.
  virtual WexCallback* Clone() const = 0;
};

// What every callback bound to a target shares: the registered name and the
// report of a target that is gone.
class WexNamedCallback : public WexCallback
{
public:
  const char* GetName() const override { return TheName; }

protected:
  explicit WexNamedCallback(const char* aName) : TheName(aName) {}
  // "Callback to Class::Method (Name)."
  OrkDString& DescribeAs(OrkDString& aOut, const char* aClass, const char* aMethod) const;
  void ReportNoTarget() const;

  OrkDString TheName;
};

// The callback class CB<Class><Method>, which publishes
// Class::Method(WexCBArgs&) under a name; the target must be a Class.
#define WEX_CALLBACK(Class, Method)                                                    \
  class CB##Class##Method : public WexNamedCallback                                    \
  {                                                                                    \
  public:                                                                              \
    CB##Class##Method(const WexHandle& aTarget, const char* aName)                     \
      : WexNamedCallback(aName)                                                        \
    {                                                                                  \
      TheTarget = aTarget;                                                             \
    }                                                                                  \
    void Call(WexCBArgs& aArgs) override                                               \
    {                                                                                  \
      if (TheTarget.IsNull())                                                          \
        ReportNoTarget();                                                              \
      else                                                                             \
        TheTarget->Method(aArgs);                                                      \
    }                                                                                  \
    OrkDString& Describe(OrkDString& aOut) const override                              \
    {                                                                                  \
      return DescribeAs(aOut, #Class, #Method);                                        \
    }                                                                                  \
    WexCallback* Clone() const override { return new CB##Class##Method(TheTarget, TheName); } \
    void SetTarget(const WexHandle& aTarget) { TheTarget = aTarget; }                  \
                                                                                       \
  private:                                                                             \
    Class##WexHandle TheTarget;                                                        \
  }

// One row of a class's callback table: the name a description binds to and
// the method Class::Method(WexCBArgs&) it calls.
template <class Class> struct WexCallbackRow {
  const char* name;
  void (Class::*method)(WexCBArgs&);
  const char* methodName;
};

// A row of the table of the class named Self in the scope.
#define WEX_ON(Name, Method) WexCallbackRow<Self>{Name, &Self::Method, #Method}

// Publishes the rows (WEX_ON) on this object, a Class: in its constructor,
// or where it takes on a protocol of callbacks.
#define WEX_CALLBACKS(Class, ...)                                   \
  do {                                                              \
    using Self = Class;                                             \
    static const WexCallbackRow<Self> callbacks[] = {__VA_ARGS__}; \
    WexAddCallbacks(*this, #Class, callbacks);                      \
  } while (false)

// The callback of one row, bound to its target object.
template <class Class> class WexMethodCallback : public WexNamedCallback
{
public:
  WexMethodCallback(const WexHandle& aTarget, const char* aClassName, const WexCallbackRow<Class>& aRow)
    : WexNamedCallback(aRow.name), TheTarget(aTarget), TheClassName(aClassName), TheRow(aRow)
  {
  }
  void Call(WexCBArgs& aArgs) override
  {
    if (TheTarget.IsNull())
      ReportNoTarget();
    else
      (static_cast<Class*>(TheTarget.operator->())->*TheRow.method)(aArgs);
  }
  OrkDString& Describe(OrkDString& aOut) const override { return DescribeAs(aOut, TheClassName, TheRow.methodName); }
  WexCallback* Clone() const override { return new WexMethodCallback(TheTarget, TheClassName, TheRow); }

private:
  WexHandle TheTarget;
  const char* TheClassName;
  WexCallbackRow<Class> TheRow;
};

// Publishes every row of the table on the object (a Class).
template <class Class, int N>
void WexAddCallbacks(Class& aTarget, const char* aClassName, const WexCallbackRow<Class> (&aRows)[N])
{
  WexHandle self = aTarget.GetHandle();
  for (const WexCallbackRow<Class>& row : aRows)
    aTarget.AddCallback(new WexMethodCallback<Class>(self, aClassName, row));
}

#endif
