// Built-in pictures by name: one WexIcon class and one provider per picture,
// registered during static initialisation; the registry freezes (sorted) at
// its first lookup, so later registrations are ignored.
#ifndef WEXICON_H
#define WEXICON_H

#include "OrkTmpArray.h"

class WexIcon
{
public:
  virtual ~WexIcon() = default;
  // XPM 3 data, one character per pixel, with one colour None that is
  // drawn in the widget's background.
  virtual const char* const* GetData() const = 0;
};

class WexIconProvider
{
public:
  WexIconProvider();
  virtual ~WexIconProvider() = default;
  virtual const char* Name() const = 0;
  virtual WexIcon* NewIcon() const = 0;
};

class WexIconFactory
{
public:
  static void AddProvider(WexIconProvider* aProvider);
  static bool Exists(const char* aName);
  // A new icon the caller deletes; an unregistered name is fatal.
  static WexIcon* GetIcon(const char* aName);
  static void GetIconNames(OrkDStringOrkTmpArray& aOut);
};

// The icon class <Icon>WexIcon over the XPM data array <Icon>_xpm, and its
// provider <Icon>IconProv with its one static instance.
#define WEX_ICON(Icon)                                                                 \
  class Icon##WexIcon : public WexIcon                                                 \
  {                                                                                    \
  public:                                                                              \
    const char* const* GetData() const override { return Icon##_xpm; }                 \
  };                                                                                   \
  class Icon##IconProv : public WexIconProvider                                        \
  {                                                                                    \
  public:                                                                              \
    const char* Name() const override { return #Icon; }                                \
    WexIcon* NewIcon() const override { return new Icon##WexIcon; }                    \
  };                                                                                   \
  Icon##IconProv The##Icon##IconProv

#endif
