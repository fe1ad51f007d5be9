// The descriptions of the windows at the top of a widget tree: a tool's
// top-level window, a transient popup, a Motif dialog shell and a Motif menu
// shell. Each creates its shell widget and then its children under it.
#ifndef WEXDESCRSHELL_H
#define WEXDESCRSHELL_H

#include "WexDescrCore.h"

class WexDescrShell : public WexDescrComposite
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrShell();
  void Attributes(OrkSaveDevice& aDevice) override;
  bool ReadSource(QamLexStream& aStream) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;
  // The window's title as its user reads it; empty when none is given.
  const OrkDString& Title() const { return TheTitle; }

protected:
  // Reads the keys of this class and its subclasses between the base's.
  virtual bool ReadShellKey(QamLexStream& aStream);
  // Makes the shell widget of the type, initialises it and creates the
  // children under it.
  void CreateShell(const char* aWidgetType, bool aPopup, WexHandle& aParent, WexHandle& aOut);

private:
  OrkDString TheTitle;
  WexCBDescr TheUpdateTitleCB;
  int TheMinHeight = 0;
  int TheMaxHeight = 0;
  int TheMinWidth = 0;
  int TheMaxWidth = 0;
};

ORK_DECLARE_HANDLE(WexDescrShell, WexDescrCompositeOrkHandle);

class WexDescrTopLevel : public WexDescrShell
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadShellKey(QamLexStream& aStream) override;

private:
  OrkDString TheIconPixmap;
  OrkDString TheIconName;
  bool TheIconicFlag = false;
  WexCBDescr TheWMCloseCB;
};

ORK_DECLARE_HANDLE(WexDescrTopLevel, WexDescrShellOrkHandle);

// A shell kind without stored fields of its own, which says only where
// and how its shell is created; further declarations may follow.
#define WEX_DESCR_SHELL_KIND(Class, Base, ...)                   \
  class Class : public Base                                      \
  {                                                              \
    ORK_PERSISTENT_DECLARE;                                      \
                                                                 \
  public:                                                        \
    void Attributes(OrkSaveDevice& aDevice) override;            \
    void Create(WexHandle& aParent, WexHandle& aOut) override;   \
    void CreatePopup(WexHandle& aParent, WexHandle& aOut) override; \
    __VA_ARGS__                                                  \
  };                                                             \
  ORK_DECLARE_HANDLE(Class, Base##OrkHandle)

WEX_DESCR_SHELL_KIND(WexDescrTransient, WexDescrShell);
WEX_DESCR_SHELL_KIND(WexDescrXmDialogShell, WexDescrTransient);
// Not mapped when managed: a menu shows when it pops up.
WEX_DESCR_SHELL_KIND(WexDescrXmMenuShell, WexDescrShell, void FillResources(WexWidgetResources& aResources) override;);

#endif
