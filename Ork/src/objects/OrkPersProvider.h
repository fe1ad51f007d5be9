// Stored objects are created by class name: every stored class has a
// provider <Class>Prov with one static instance, registered when it is
// constructed. The registry is created on first use, so the order of static
// initialisation does not matter, and it takes registrations at any time.
#ifndef ORKPERSPROVIDER_H
#define ORKPERSPROVIDER_H

#include "OrkTmpArray.h"

class OrkStorable;

class OrkPersProvider
{
public:
  // Registers the provider (its name is read at the next lookup).
  OrkPersProvider();
  // Leaves the registry.
  virtual ~OrkPersProvider();

  virtual const char* ClassName() const = 0;
  // A new object of the class, owned by the caller.
  virtual OrkStorable* New() const = 0;
};

void OrkObjProvider_Add(OrkPersProvider* aProvider);
void OrkObjProvider_Remove(OrkPersProvider* aProvider);
// A new object of the type; a type without provider stops the program.
OrkStorable* OrkObjProvider_New(const char* aType);
bool OrkObjProvider_Exists(const char* aType);
// A new object of the type, or where the type has no provider of its own (a
// base class) of the first registered class that is of it; null when none is.
OrkStorable* OrkObjProvider_NewOfType(const char* aType);
// Index of the provider in the sorted registry, -1 when none.
int OrkObjProvider_Find(const char* aType);
// The names of all registered classes, sorted.
void OrkObjProvider_TypeNames(OrkDStringOrkTmpArray& aNames);

// The provider <Class>Prov of a stored class and its static instance.
#define ORK_PROVIDER(Class)                                         \
  class Class##Prov : public OrkPersProvider                        \
  {                                                                 \
  public:                                                           \
    const char* ClassName() const override { return #Class; }       \
    OrkStorable* New() const override { return new Class; }         \
  };                                                                \
  static Class##Prov The##Class##Prov

// Everything a stored class needs in its source file: the class-name chain
// (ClassName, IsOfType) and the provider, all under one name.
#define ORK_STORED_CLASS(Class, Base)   \
  ORK_PERSISTENT_NAMES(Class, Base)     \
  ORK_PROVIDER(Class)

#endif
