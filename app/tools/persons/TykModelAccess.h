// The common shape of an editor callback: nothing without a model;
// otherwise the work on the typed model inside a transaction on its
// database. The text and number fields of the editors are read and set
// through it.
#ifndef TYKMODELACCESS_H
#define TYKMODELACCESS_H

#include "OrkTransaction.h"
#include "TykIdMutual.h"
#include "TykToolUtil.h"
#include "WexCBArgs.h"
#include "WexWrp.h"

#include <type_traits>

template <class Handle> class TykModelAccess
{
public:
  // False when the wrapper has no model; the body does not run then. The
  // body gets the typed handle.
  template <class Body> static bool With(WexWrp& aWrapper, Body aBody)
  {
    WexModelOrkHandle model;
    aWrapper.GetModel(model);
    if (model.IsNull())
      return false;
    OrkTransaction transaction(aWrapper.ModelDatabase());
    Handle typed = model;
    aBody(typed);
    aWrapper.CommitChange(transaction);
    return true;
  }

  template <class Model> static void ReadText(WexWrp& aWrapper, WexCBArgs& aArgs,
                                              void (Model::*aGetter)(OrkDString&) const)
  {
    With(aWrapper, [&](Handle& aModel) {
      OrkDString text;
      ((*aModel).*aGetter)(text);
      aArgs.SetValue(text);
    });
  }

  // An editor whose model's setters ask a rule of who may change (the
  // projects' rule) names the getter of the stored value: a field left as
  // stored (one the user only passed through) changes nothing and asks
  // nothing. A text the model refuses is shown in its words, and the field
  // under aAspect gets the stored text back.
  template <class Model> static void WriteText(WexWrp& aWrapper, WexCBArgs& aArgs,
                                               OrkRefusal (Model::*aSetter)(const OrkDString&),
                                               const WexId& aAspect,
                                               void (Model::*aStored)(OrkDString&) const = nullptr)
  {
    With(aWrapper, [&](Handle& aModel) {
      OrkDString text;
      aArgs.GetValue(text);
      OrkDString stored;
      if (aStored != nullptr)
        ((*aModel).*aStored)(stored);
      if (aStored != nullptr && text == stored)
        return;
      aWrapper.Takes(((*aModel).*aSetter)(text), aArgs, aAspect);
    });
  }

  // The text as a whole number, blanks around it allowed. Any other text
  // ("12ab", "140.5", "") is refused with the not-a-number status, changes
  // nothing, and the field shown under the aspect gets the stored number
  // back; so does a number the setter refuses, in the setter's words.
  template <class Model, class Setter>
  static void WriteNumber(WexWrp& aWrapper, WexCBArgs& aArgs, Setter aSetter, const WexId& aAspect,
                          int (*aStored)(Model&) = nullptr)
  {
    With(aWrapper, [&](Handle& aModel) {
      OrkDString text;
      aArgs.GetValue(text);
      int number = 0;
      if (!TykWholeNumber(text, number)) {
        TykSetStatus(aArgs, TykIdErrNotANumber, WexSeverity::Error, "Input", text);
        aWrapper.NotifyChanged(aAspect);
        return;
      }
      if (aStored != nullptr && number == aStored(*aModel))
        return;
      if constexpr (std::is_void_v<decltype(((*aModel).*aSetter)(number))>)
        ((*aModel).*aSetter)(number);
      else
        aWrapper.Takes(((*aModel).*aSetter)(number), aArgs, aAspect);
    });
  }

  // The number as " %d " (the employee and customer numbers) or "%d".
  template <class Model> static void ReadNumber(WexWrp& aWrapper, WexCBArgs& aArgs, int aNumber(Model&),
                                                const char* aFormat)
  {
    With(aWrapper, [&](Handle& aModel) {
      OrkDString text;
      text.Format(aFormat, aNumber(*aModel));
      aArgs.SetValue(text);
    });
  }
};

#endif
