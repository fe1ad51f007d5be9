// The root of everything the store writes through the attribute visitor:
// stored objects and the values nested in them (dates, arrays, association
// descriptors). One Attributes routine per class saves, restores and prints.
#ifndef ORKPERSISTENT_H
#define ORKPERSISTENT_H

#include <cstring>

class OrkSaveDevice;

class OrkPersistent
{
public:
  OrkPersistent() {}
  virtual ~OrkPersistent();

  // Runs once when NewObject has created a stored object, before its first write.
  virtual void Construct();
  // Runs before DeleteObject removes a stored object.
  virtual void Destruct();
  // The name stored in front of every record and registered by the provider.
  virtual const char* ClassName() const;
  // True for this class's name and the names of its bases.
  virtual bool IsOfType(const char* aName) const;
  virtual void Attributes(OrkSaveDevice& aDevice);

  // Prints the attributes through a trace device (interactive output only);
  // made with the device, among the stored objects.
  void Print();
  // Every restored object checks its class chain: the first byte rules out
  // most names without a call.
  static bool TypeEqual(const char* aName, const char* aOther)
  {
    return aName == aOther || (aName[0] == aOther[0] && strcmp(aName, aOther) == 0);
  }

protected:
  // This class's frame, by the device's own type: the visits of the values
  // every record holds call it inline (Attributes gives it for any device).
  template <class Device>
  static void Fields(Device& aDevice)
  {
    aDevice.BeginClass("OrkPersistent");
    aDevice.EndClass();
  }
};

// The class-name chain of a persistent class: put ORK_PERSISTENT_DECLARE in
// the class body and ORK_PERSISTENT_NAMES(Class, Base) in its source file, so
// that ClassName, IsOfType and the provider (ORK_PROVIDER) all use one name.
#define ORK_PERSISTENT_DECLARE                               \
public:                                                      \
  const char* ClassName() const override;                    \
  bool IsOfType(const char* aName) const override

#define ORK_PERSISTENT_NAMES(Class, Base)                     \
  const char* Class::ClassName() const { return #Class; }     \
  bool Class::IsOfType(const char* aName) const               \
  {                                                           \
    return TypeEqual(aName, #Class) || Base::IsOfType(aName); \
  }

#endif
