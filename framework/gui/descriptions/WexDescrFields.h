// The field table of a widget description: one row a field says how the
// record stores it, which source key sets it, its default and the Motif
// resource it becomes. The constructor, Attributes, the key reading and
// FillResources of such a class all walk its one table, so a field is
// named once.
//
// The rows stand in the order of the record: a row's "since" is the record
// version that brought the field, so an older record is read with the
// fields it had and marked for writing in the current layout. A field
// whose stored form changed keeps its own store function in its row.
#ifndef WEXDESCRFIELDS_H
#define WEXDESCRFIELDS_H

#include "WexWordTable.h"

#include "OrkDString.h"
#include "WexCBDescr.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <variant>
#include <vector>

class OrkSaveDevice;
class WexHandle;
class QamLexStream;
class WexWidgetResources;

// How a value goes to Motif.
enum class WexAs {
  Nothing,
  UChar,
  Dimension,
  Position,
  Short,
  Int,
  Flag,
  Colour,        // a colour name: its pixel, when a name is given
  Font,          // a font alias: its font list, when it is given
  XmString,      // a compound string, also of an empty text
  XmStringIfSet  // a compound string, when a text is given
};

// When a number goes to Motif (texts go as their WexAs says).
enum class WexWhen { AnyValue, Positive, NotNegative, NotDefault };

template <class D> struct WexField {
  using Member = std::variant<int D::*, bool D::*, char D::*, OrkDString D::*, WexCBDescr D::*>;
  using Store = void (*)(OrkSaveDevice&, D&, short aVersion);

  WexField(const char* aStored, Member aMember) : stored(aStored), member(aMember) {}
  // A field stored by the function alone, with no key nor resource.
  explicit WexField(Store aStore) : member(static_cast<int D::*>(nullptr)), store(aStore) {}

  WexField& Default(int aValue)
  {
    byDefault = aValue;
    return *this;
  }
  WexField& Key(const char* aKey, const WexWordTable* aWords = nullptr)
  {
    key = aKey;
    words = aWords;
    return *this;
  }
  // A key whose value is an identifier rather than a string.
  WexField& IdentKey(const char* aKey)
  {
    key = aKey;
    ident = true;
    return *this;
  }
  WexField& Res(const char* aResource, WexAs aAs, WexWhen aWhen = WexWhen::AnyValue)
  {
    resource = aResource;
    as = aAs;
    when = aWhen;
    return *this;
  }
  // Resources go out by place, then in row order.
  WexField& Place(int aPlace)
  {
    place = aPlace;
    return *this;
  }
  WexField& Since(short aVersion)
  {
    since = aVersion;
    return *this;
  }
  WexField& StoredBy(Store aStore)
  {
    store = aStore;
    return *this;
  }

  const char* stored = nullptr;
  Member member;
  int byDefault = 0;
  const char* key = nullptr;
  const WexWordTable* words = nullptr;
  bool ident = false;
  const char* resource = nullptr;
  WexAs as = WexAs::Nothing;
  WexWhen when = WexWhen::AnyValue;
  int place = 0;
  short since = 0;
  Store store = nullptr;
};

// The table of one class: its record's class name and version, the view and
// controller it defaults to, and the resources that are not one field's.
template <class D> struct WexFieldTable {
  using More = void (*)(D&, WexWidgetResources&);

  const char* className;
  short version;
  const char* view;
  const char* controller;
  // Its own resources before those of its base (the managers that are
  // dialogs or windows set them so).
  bool ownFirst;
  // The resources that are not one field's, at their place among the
  // fields' resources (after those of the same place).
  More more;
  std::vector<WexField<D>> fields;
  int morePlace = 0;
};

// The field kinds' own reading, storing and handing to Motif. A character
// is read as a string whose first character it keeps.
void WexReadFieldValue(QamLexStream& aStream, int& aOut, const WexWordTable* aWords);
void WexReadFieldValue(QamLexStream& aStream, bool& aOut);
void WexReadFieldValue(QamLexStream& aStream, char& aOut);
void WexReadFieldValue(QamLexStream& aStream, OrkDString& aOut, bool aIdent);
void WexReadFieldValue(QamLexStream& aStream, WexCBDescr& aOut);
void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, int& aValue);
void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, bool& aValue);
void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, char& aValue);
void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, OrkDString& aValue);
void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, WexCBDescr& aValue);
void WexAddFieldResource(WexWidgetResources& aResources, const char* aResource, WexAs aAs, WexWhen aWhen,
                         int aValue, int aDefault);
void WexAddFieldResource(WexWidgetResources& aResources, const char* aResource, WexAs aAs, const OrkDString& aText);
// The version read from the record (the current one when writing).
short WexStoreVersion(OrkSaveDevice& aDevice, short aCurrent);
bool WexIsFieldKey(QamLexStream& aStream, const char* aKey);

template <class D> void WexSetDefaults(D& aDescr, const WexFieldTable<D>& aTable)
{
  for (const WexField<D>& field : aTable.fields) {
    std::visit(
      [&](auto aMember) {
        if (!aMember)
          return;
        using Value = std::decay_t<decltype(aDescr.*aMember)>;
        if constexpr (std::is_arithmetic_v<Value>)
          aDescr.*aMember = static_cast<Value>(field.byDefault);
      },
      field.member);
  }
}

// The fields after the base's part and the version; an older record marks
// the object for writing in the current layout. Returns the version read.
template <class D> short WexStoreFields(OrkSaveDevice& aDevice, D& aDescr, const WexFieldTable<D>& aTable)
{
  short version = WexStoreVersion(aDevice, aTable.version);
  for (const WexField<D>& field : aTable.fields) {
    if (version < field.since)
      continue;
    if (field.store) {
      field.store(aDevice, aDescr, version);
      continue;
    }
    std::visit([&](auto aMember) { WexStoreFieldValue(aDevice, field.stored, aDescr.*aMember); }, field.member);
  }
  return version;
}

template <class D> bool WexReadFieldKey(QamLexStream& aStream, D& aDescr, const WexFieldTable<D>& aTable)
{
  for (const WexField<D>& field : aTable.fields) {
    if (!field.key || !WexIsFieldKey(aStream, field.key))
      continue;
    std::visit(
      [&](auto aMember) {
        auto& value = aDescr.*aMember;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, int>)
          WexReadFieldValue(aStream, value, field.words);
        else if constexpr (std::is_same_v<Value, OrkDString>)
          WexReadFieldValue(aStream, value, field.ident);
        else
          WexReadFieldValue(aStream, value);
      },
      field.member);
    return true;
  }
  return false;
}

template <class D> void WexFillFieldResources(WexWidgetResources& aResources, D& aDescr, const WexFieldTable<D>& aTable)
{
  std::vector<const WexField<D>*> order;
  for (const WexField<D>& field : aTable.fields) {
    if (field.resource)
      order.push_back(&field);
  }
  std::stable_sort(order.begin(), order.end(), [](auto aLeft, auto aRight) { return aLeft->place < aRight->place; });
  bool moreDone = !aTable.more;
  for (const WexField<D>* row : order) {
    if (!moreDone && aTable.morePlace < row->place) {
      aTable.more(aDescr, aResources);
      moreDone = true;
    }
    const WexField<D>& field = *row;
    std::visit(
      [&](auto aMember) {
        const auto& value = aDescr.*aMember;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<Value>)
          WexAddFieldResource(aResources, field.resource, field.as, field.when, value, field.byDefault);
        else if constexpr (std::is_same_v<Value, OrkDString>)
          WexAddFieldResource(aResources, field.resource, field.as, value);
      },
      field.member);
  }
  if (!moreDone)
    aTable.more(aDescr, aResources);
}

// A row for the member of the same name, in a table of the class D.
#define WEX_FIELD(Member) WexField<D>(#Member, &D::Member)

// Defines Class::Fields(): the record's class name is the class's own, the
// arguments are the rest of the table (version, view, controller, ownFirst,
// more, then the rows in braces), whose rows may use WEX_FIELD.
#define WEX_FIELD_TABLE(Class, ...)                                  \
  const WexFieldTable<Class>& Class::Fields()                        \
  {                                                                  \
    using D = Class;                                                 \
    static const WexFieldTable<D> table{#Class, __VA_ARGS__};        \
    return table;                                                    \
  }

// Hands aWidget to aInit as the typed handle H when the widget is of H's
// type; a widget of another type is left alone.
template <class H, class Init> void WexIfWidgetOf(WexHandle& aWidget, Init aInit)
{
  H typed;
  typed.AssignIfOfType(aWidget);
  if (!typed.IsNull())
    aInit(typed);
}

// The members that walk the table: the constructor, Attributes and
// FillResources.
#define WEX_DESCR_TABLE_MEMBERS(Class)                                \
  ORK_PERSISTENT_DECLARE;                                             \
                                                                      \
public:                                                               \
  Class();                                                            \
  void Attributes(OrkSaveDevice& aDevice) override;                   \
  void FillResources(WexWidgetResources& aResources) override;        \
                                                                      \
private:                                                              \
  static const WexFieldTable<Class>& Fields()

// The members a description with a field table declares; the class then
// adds only what is its own (creation, initialisation of the widget).
#define WEX_DESCR_FIELDS_DECLARE(Class)                               \
protected:                                                            \
  bool ReadOwnKey(QamLexStream& aStream) override;                    \
  WEX_DESCR_TABLE_MEMBERS(Class)

// The definitions of the constructor, Attributes and FillResources, each
// walking the table.
#define WEX_DESCR_TABLE_WALKS(Class, Base)                                                \
  Class::Class()                                                                          \
  {                                                                                       \
    const WexFieldTable<Class>& table = Fields();                                         \
    WexSetDefaults(*this, table);                                                         \
    if (table.view)                                                                       \
      SetDefView(table.view);                                                             \
    if (table.controller)                                                                 \
      SetDefController(table.controller);                                                 \
  }                                                                                       \
  void Class::Attributes(OrkSaveDevice& aDevice)                                          \
  {                                                                                       \
    aDevice.BeginClass(Fields().className);                                               \
    Base::Attributes(aDevice);                                                            \
    if (WexStoreFields(aDevice, *this, Fields()) < Fields().version)                      \
      Update();                                                                           \
    aDevice.EndClass();                                                                   \
  }                                                                                       \
  void Class::FillResources(WexWidgetResources& aResources)                               \
  {                                                                                       \
    if (!Fields().ownFirst)                                                               \
      Base::FillResources(aResources);                                                    \
    WexFillFieldResources(aResources, *this, Fields());                                   \
    if (Fields().ownFirst)                                                                \
      Base::FillResources(aResources);                                                    \
  }

// The definitions of WEX_DESCR_FIELDS_DECLARE; the base's key reading comes
// after the class's own keys.
#define WEX_DESCR_FIELDS_DEFINE(Class, Base)                                              \
  WEX_DESCR_TABLE_WALKS(Class, Base)                                                      \
  bool Class::ReadOwnKey(QamLexStream& aStream)                                           \
  {                                                                                       \
    return WexReadFieldKey(aStream, *this, Fields()) || Base::ReadOwnKey(aStream);        \
  }

// The members of the root of a widget kind (the primitives, the managers):
// it reads its source itself, its own keys and then those of its subclasses.
#define WEX_DESCR_KIND_DECLARE(Class)                                 \
public:                                                               \
  bool ReadSource(QamLexStream& aStream) override;                    \
                                                                      \
protected:                                                            \
  /* The kind's own keys; false when the current key is none of them. */ \
  virtual bool ReadOwnKey(QamLexStream&) { return false; }            \
  WEX_DESCR_TABLE_MEMBERS(Class)

#define WEX_DESCR_KIND_DEFINE(Class, Base)                                                \
  WEX_DESCR_TABLE_WALKS(Class, Base)                                                      \
  bool Class::ReadSource(QamLexStream& aStream)                                           \
  {                                                                                       \
    return ReadKindKeys(                                                                  \
      aStream, [this](QamLexStream& aIn) { return Base::ReadSource(aIn); },               \
      [this](QamLexStream& aIn) { return WexReadFieldKey(aIn, *this, Fields()) || ReadOwnKey(aIn); }); \
  }

#endif
