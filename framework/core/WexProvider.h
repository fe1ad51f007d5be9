// Factories of transient framework objects by class name. Each creatable
// class has one provider object that registers itself during static
// initialisation; the registry is sorted at the first lookup and fixed from
// then on.
#ifndef WEXPROVIDER_H
#define WEXPROVIDER_H

#include "WexArrays.h"

class WexObject;

class WexProvider
{
public:
  WexProvider();
  virtual ~WexProvider();
  virtual const char* ClassName() const = 0;
  virtual WexObject* New() const = 0;
};

void WexObjProvider_Add(WexProvider* aProvider);
// A new object of the class; a class without provider stops the program.
WexObject* WexObjProvider_New(const char* aClassName);
bool WexObjProvider_Exists(const char* aClassName);
// Index in the sorted registry, or -1.
int WexObjProvider_Find(const char* aClassName);
void WexObjProvider_TypeNames(OrkDStringOrkTmpArray& aOut);

// The provider <Class>Prov of a creatable class, with its one static
// instance; put it into the class's own unit.
#define WEX_PROVIDER(Class)                                                            \
  namespace {                                                                          \
  class Class##Prov : public WexProvider                                               \
  {                                                                                    \
  public:                                                                              \
    const char* ClassName() const override { return #Class; }                          \
    WexObject* New() const override { return new Class; }                              \
  };                                                                                   \
  Class##Prov The##Class##Prov;                                                        \
  }

#endif
