// Persistent arrays: growable arrays that are persistent values themselves
// and save and restore their elements (name tables, association tables,
// string lists of models). Their sizes are stored in 16 bits.
#ifndef ORKPERSARRAY_H
#define ORKPERSARRAY_H

#include "OrkArrayStore.h"
#include "OrkDString.h"
#include "OrkHandle.h"
#include "OrkPersistent.h"
#include "OrkSaveDevice.h"

struct OrkPersArrayKind : OrkRequireStop
{
  static constexpr const char* ArrayText = "TheArray";
  static constexpr const char* ElementText = "TheArray[n]";
  static constexpr const char* IndexText = "Index >= 0 && Index < TheArraySize";
  static constexpr const char* LimitText = "Size <= 32767";
  static constexpr int MaxSize = 32767;
};

// Elements are stored through the device's Attribute overload of their type:
// strings, handles, or nested persistent values.
template <class T>
class OrkPersArrayOf : public OrkPersistent, public OrkArrayStore<T, OrkPersArrayKind>
{
  typedef OrkArrayStore<T, OrkPersArrayKind> Store;

public:
  OrkPersArrayOf() {}
  explicit OrkPersArrayOf(int n) : Store(n) {}

  // The array holds exactly what its class writes: no version attribute.
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass(ClassName());
    short size = static_cast<short>(Store::Size());
    aDevice.Attribute("TheArraySize", size);
    if (aDevice.IsRestore())
      Store::SetSize(size);
    for (int i = 0; i < Store::Size(); i++)
      aDevice.Attribute("ArrayElement", (*this)[i]);
    aDevice.EndClass();
  }
};

// Declares <Type>OrkPersArray; its class name is its own type only.
#define ORK_PERS_ARRAY(Type)                                                         \
  class Type##OrkPersArray : public OrkPersArrayOf<Type>                             \
  {                                                                                  \
  public:                                                                            \
    using OrkPersArrayOf<Type>::OrkPersArrayOf;                                      \
    const char* ClassName() const override { return #Type "OrkPersArray"; }          \
    bool IsOfType(const char* aName) const override { return TypeEqual(aName, ClassName()); } \
  }

ORK_PERS_ARRAY(OrkDString);
ORK_PERS_ARRAY(OrkHandle);

#endif
