// Reads or replaces one stored field of a model by its stored name, through
// the model's own Attributes routine. The dump needs fields that the models
// keep to themselves: the already encoded password, which must travel as it
// is, and the creator and creation date of a project, which a load restores.
#ifndef TYKFIELDACCESS_H
#define TYKFIELDACCESS_H

#include "OrkDString.h"
#include "OrkSaveDevice.h"

class OrkDate;
class OrkStorable;

class TykFieldAccess : public OrkSaveDevice
{
public:
  // False when the object has no text field of that name.
  static bool GetText(OrkStorable& aObject, const char* aName, OrkDString& aOut);
  static bool SetText(OrkStorable& aObject, const char* aName, const OrkDString& aValue);
  // A date field; the object is marked changed.
  static bool SetDate(OrkStorable& aObject, const char* aName, const OrkDate& aValue);

  ~TykFieldAccess() override;

  void BeginClass(const char*) override {}
  void EndClass() override {}
  void Attribute(const char* aName, OrkPersistent& aValue) override;
  void Attribute(const char*, short&) override {}
  void Attribute(const char*, unsigned short&) override {}
  void Attribute(const char*, int&) override {}
  void Attribute(const char*, unsigned int&) override {}
  void Attribute(const char*, long&) override {}
  void Attribute(const char*, unsigned long&) override {}
  void Attribute(const char*, float&) override {}
  void Attribute(const char*, double&) override {}
  void Attribute(const char*, char&) override {}
  void Attribute(const char*, unsigned char&) override {}
  void Attribute(const char*, bool&) override {}
  void Attribute(const char*, void*&) override {}
  void Attribute(const char* aName, OrkDString& aValue) override;
  void Attribute(const char*, OrkHandle&) override {}

  // Neither a writer nor a reader of records: the version numbers that the
  // routines visit stay at their current values.
  bool IsSave() override { return false; }
  bool IsRestore() override { return false; }
  void SetSave() override {}
  int BufferSize() override { return -1; }
  bool Save(OrkHandle&) override { return false; }
  void SetRestore() override {}
  bool Restore(OrkHandle&, char*) override { return false; }

private:
  TykFieldAccess(const char* aName, OrkDString* aGet, const OrkDString* aSet,
                 const OrkDate* aSetDate);
  bool Visit(OrkStorable& aObject);

  const char* TheName;
  OrkDString* TheGet;
  const OrkDString* TheSet;
  const OrkDate* TheSetDate;
  bool TheFound;
};

#endif
