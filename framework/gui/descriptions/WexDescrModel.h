// Descriptions that let the setup data decide how models and transient
// objects are made: a model description names the stored class of a model
// type and holds the attribute descriptions whose attributes every new
// model of the type gets; an object description makes a transient object
// (a view) on request.
#ifndef WEXDESCRMODEL_H
#define WEXDESCRMODEL_H

#include "WexDescr.h"

class OrkDatabase;

class WexDescrAttribute : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrAttribute();
  void Attributes(OrkSaveDevice& aDevice) override;
  // "ObjectType" and "Aspect"; false at any other key.
  bool ReadSource(QamLexStream& aStream) override;
  // A new attribute of the class, in the model's database, added to the
  // model under this description's name; false for an unknown class.
  bool CreateAttribute(OrkHandle& aModel);

private:
  OrkDString TheAttributeType;
  OrkDString TheAspect;
};

ORK_DECLARE_HANDLE(WexDescrAttribute, WexDescrOrkHandle);

class WexDescrModel : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrModel();
  void Attributes(OrkSaveDevice& aDevice) override;
  // "ObjectType" and nested attribute descriptions. An unknown key fails the
  // description unless an attribute description that loads follows it.
  bool ReadSource(QamLexStream& aStream) override;
  // The model with its attributes; false for an unknown model class. An
  // attribute of an unknown class is left out.
  bool CreateModel(OrkHandle& aOut, OrkDatabase* aDatabase);

private:
  OrkDString TheModelType;
};

ORK_DECLARE_HANDLE(WexDescrModel, WexDescrOrkHandle);

class WexDescrObject : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  virtual bool CreateObject(WexHandle& aOut) = 0;
};

ORK_DECLARE_HANDLE(WexDescrObject, WexDescrOrkHandle);

#endif
