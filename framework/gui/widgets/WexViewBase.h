// What a widget knows of its view (WexView, the only class derived from
// this one): the widget, wrapper and controller it is set up with, the
// aspects it listens to, the update callbacks of the widget's description
// and the change notices the widget passes on. A handle of this type takes
// exactly the objects a view handle takes.
#ifndef WEXVIEWBASE_H
#define WEXVIEWBASE_H

#include "WexArrays.h"
#include "WexCBDescr.h"
#include "WexId.h"
#include "WexObject.h"

// The update callbacks a widget's description names and the widget hands on
// to its view; each kind of view takes those it asks at its updates.
enum class WexUpdateCB { Title, Label, Pixmap, Toggle, List, Message, Text, TextGet, QueryEditable };

class WexViewBase : public WexObject
{
public:
  WEX_TYPE_NAMES(WexViewBase, WexObject)
  virtual void SetWidget(WexHandle& aWidget) = 0;
  virtual void SetWrapper(WexHandle& aWrapper) = 0;
  virtual void SetController(WexHandle& aController) = 0;
  virtual void SetUpdateAspects(const OrkDStringOrkTmpArray& aNames) = 0;
  virtual void SetQuerySensitiveCB(const WexCBDescr& aCallback) = 0;
  virtual void UpdateForAspect(const WexId& aAspect) = 0;
  // Takes the callback when this view asks one of the kind at its updates;
  // false, nothing taken, otherwise.
  virtual bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) = 0;
};

WEX_DECLARE_HANDLE(WexViewBase, WexHandle);

#endif
