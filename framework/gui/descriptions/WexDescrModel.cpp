/*
 * Builds models and their attributes from setup descriptions. Reading a model description stores
 * the attribute descriptions nested in it as its library items; CreateModel later walks these
 * children and lets them add their attributes to the new model. Maker functions registered during
 * static initialisation let other code start this from a plain handle, without knowing the classes
 * here.
 */
#include "WexDescrModel.h"

#include "WexAssocDefs.h"
#include "WexAttribute.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexTokenDefs.h"

#include "OrkAssert.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrAttribute, WexDescr);
ORK_STORED_CLASS(WexDescrModel, WexDescr);
// WexDescrObject has a pure virtual CreateObject, so no object of the class itself can exist; only
// its subclasses can be made.
ORK_PERSISTENT_NAMES(WexDescrObject, WexDescr)

namespace {
// Narrows a plain handle to a model description. One of another type gives false and leaves aOut
// untouched.
bool MakeModel(OrkHandle& aDescr, OrkHandle& aOut, OrkDatabase* aDatabase)
{
  WexDescrModelOrkHandle model;
  WexOrkAssignIfOfType(model, aDescr);
  return !model.IsNull() && model->CreateModel(aOut, aDatabase);
}

bool MakeObject(OrkHandle& aDescr, WexHandle& aOut)
{
  WexDescrObjectOrkHandle object;
  WexOrkAssignIfOfType(object, aDescr);
  return !object.IsNull() && object->CreateObject(aOut);
}

// The single static object exists for its constructor, which hands over both makers while this
// file's statics are initialised, with no call from elsewhere.
struct RegisterMakers {
  RegisterMakers() { WexSetDescriptionMakers(MakeModel, MakeObject); }
} TheMakerRegistration;

// A failed stream counts as the end too, so that a reading loop cannot run on after an error. The
// end token itself is not consumed.
bool AtBodyEnd(QamLexStream& aStream)
{
  return !aStream.IsOk() || WexIsTokenOf(aStream, TokEnd) || WexIsTokenOf(aStream, TokIndWid);
}
} // namespace

// This type holds unless an "ObjectType" key or a stored record brings another.
WexDescrAttribute::WexDescrAttribute() : TheAttributeType("WexAttrString") {}

void WexDescrAttribute::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrAttribute");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheAttributeType", TheAttributeType);
  aDevice.Attribute("TheAspect", TheAspect);
  aDevice.EndClass();
}

bool WexDescrAttribute::ReadSource(QamLexStream& aStream)
{
  while (!AtBodyEnd(aStream)) {
    if (IsKey(aStream, "ObjectType"))
      ReadIdent(aStream, TheAttributeType);
    else if (IsKey(aStream, "Aspect"))
      ReadIdent(aStream, TheAspect);
    else
      return false;
    aStream.Next();
  }
  // AtBodyEnd also stops on a failed stream, so the state is tested again to tell an error from a
  // proper end.
  return aStream.IsOk();
}

bool WexDescrAttribute::CreateAttribute(OrkHandle& aModel)
{
  OrkHandle made;
  // The class name comes from setup data, so it is checked before NewObject has to rely on it.
  if (!made.IsTypeDefined(TheAttributeType)) {
    WexError("Cannot create object of type %s.", static_cast<const char*>(TheAttributeType));
    return false;
  }
  made.NewObject(TheAttributeType, aModel);
  WexAttributeOrkHandle attribute;
  WexOrkAssignIfOfType(attribute, made);
  if (!attribute.IsNull())
    attribute->SetAspect(TheAspect);
  WexModelOrkHandle model;
  WexOrkAssignIfOfType(model, aModel);
  OrkDString name;
  GetName(name);
  if (!model.IsNull())
    model->AddAttribute(name, made);
  return true;
}

WexDescrModel::WexDescrModel() : TheModelType("WexModel") {}

void WexDescrModel::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrModel");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheModelType", TheModelType);
  aDevice.EndClass();
}

bool WexDescrModel::ReadSource(QamLexStream& aStream)
{
  // Reading goes on after an unknown key, and the flag follows the latest deciding item. An
  // unknown key followed by a good attribute gives true, the reverse order gives false, and
  // "ObjectType" leaves the flag as it is.
  bool result = true;
  while (aStream.IsOk() && !WexIsTokenOf(aStream, TokEnd)) {
    if (WexIsTokenOf(aStream, TokIndWid)) {
      OrkHandle nested;
      // The Next at the foot of the loop runs after a nested description too, so loading has to
      // stop on that description's last token.
      if (!WexSetupMgr->LoadDescription(aStream, nested)) {
        result = false;
      } else {
        WexDescrAttributeOrkHandle attribute;
        WexOrkAssignIfOfType(attribute, nested);
        if (attribute.IsNull()) {
          WexError("WexDescrModel contains a non attribute type (%s).", nested->ClassName());
          // The loader has already made this object, so it is deleted here instead of being left
          // without an owner.
          nested.DeleteObject();
        } else {
          OrkDString name;
          attribute->GetName(name);
          // A later attribute of the same name replaces the earlier one. The old item goes first,
          // because the add below is asserted to succeed.
          if (HasLibItem(name))
            DeleteLibItemQuiet(name);
          OrkHandle item = attribute;
          bool added = AddLibItemQuiet(name, item);
          OrkAssertText(added, "AddNamedChild( aName, aDescr)");
          result = true;
        }
      }
    } else if (IsKey(aStream, "ObjectType")) {
      ReadIdent(aStream, TheModelType);
    } else {
      result = false;
    }
    aStream.Next();
  }
  return result;
}

bool WexDescrModel::CreateModel(OrkHandle& aOut, OrkDatabase* aDatabase)
{
  if (!aOut.IsTypeDefined(TheModelType)) {
    WexError("Cannot create object of type %s.", static_cast<const char*>(TheModelType));
    return false;
  }
  // The pointer is dereferenced, so callers must pass a database.
  aOut.NewObject(TheModelType, *aDatabase);
  OrkHandleOrkTmpArray attributes;
  GetAssocs(WexAssocChild, attributes);
  for (int i = 0; i < attributes.Size(); i++) {
    WexDescrAttributeOrkHandle attribute;
    WexOrkAssignIfOfType(attribute, attributes[i]);
    // Children of other types are passed over. The result of CreateAttribute is not used, so one
    // attribute that cannot be made does not stop those after it.
    if (!attribute.IsNull())
      attribute->CreateAttribute(aOut);
  }
  return true;
}

void WexDescrObject::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrObject");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.EndClass();
}
