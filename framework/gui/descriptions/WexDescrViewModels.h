// The common part of the view descriptions (composite view, tree browser,
// tree node): the callback that delivers the models to show and the tools
// the view may open for them. A widget names such a description in its
// "View" key. The classes differ only in the view they make and in the
// name of their callback key and field; each stores its record as its own
// class.
#ifndef WEXDESCRVIEWMODELS_H
#define WEXDESCRVIEWMODELS_H

#include "WexCBDescr.h"
#include "WexDescrModel.h"
#include "WexViewModelTools.h"

class WexDescrViewModels : public WexDescrObject
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  // The callback key and "LegalTool" (may repeat); any other key is a
  // source error.
  bool ReadSource(QamLexStream& aStream) override;
  // A new view with the callback (unresolved) and the legal tools in order.
  bool CreateObject(WexHandle& aOut) override;

protected:
  // The source key and the stored field of the callback.
  virtual const char* CallbackKey() const = 0;
  virtual const char* CallbackField() const = 0;
  virtual void NewView(WexViewModelToolsWexHandle& aOut) const = 0;

private:
  WexCBDescr TheModelsCB;
  OrkDStringOrkPersArray TheLegalTools;
};

ORK_DECLARE_HANDLE(WexDescrViewModels, WexDescrObjectOrkHandle);

// One view-description class: its view class, source key and stored field.
#define WEX_DESCR_VIEW_DECLARE(Class)                                   \
  class Class : public WexDescrViewModels                                \
  {                                                                     \
    ORK_PERSISTENT_DECLARE;                                             \
                                                                        \
  protected:                                                            \
    const char* CallbackKey() const override;                           \
    const char* CallbackField() const override;                         \
    void NewView(WexViewModelToolsWexHandle& aOut) const override;      \
  };                                                                    \
  ORK_DECLARE_HANDLE(Class, WexDescrViewModelsOrkHandle)

#define WEX_DESCR_VIEW_DEFINE(Class, View, Key, Field)                         \
  ORK_STORED_CLASS(Class, WexDescrViewModels);                                 \
  const char* Class::CallbackKey() const { return Key; }                       \
  const char* Class::CallbackField() const { return Field; }                   \
  void Class::NewView(WexViewModelToolsWexHandle& aOut) const                  \
  {                                                                            \
    View##WexHandle view;                                                      \
    view.Create();                                                             \
    aOut = view;                                                               \
  }

#endif
