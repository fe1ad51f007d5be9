// A token kind: it knows how to match itself at the current position of a
// stream and keeps the text of its last match. Kinds are told apart by an
// id; a copy of a kind keeps the id and so compares equal to it.
#ifndef QAMTOKEN_H
#define QAMTOKEN_H

#include "OrkDString.h"

class QamStream;

class QamToken
{
public:
  QamToken();
  QamToken(const QamToken& aOther);
  // Matches aLiteral byte for byte; an empty literal never matches.
  QamToken(const char* aLiteral, const char* aName);
  QamToken& operator=(const QamToken& aOther);
  virtual ~QamToken();

  virtual QamToken* Clone() const;
  virtual void Copy(const QamToken& aOther);
  virtual void Print(OrkDString& aOut) const;
  // On success the text is set and the position stays after the match; on
  // failure the position is restored.
  virtual bool Match(QamStream& aStream);
  // False only when no match can begin with the byte, so that the scanner
  // need not try the kind there.
  virtual bool MayStartWith(int aByte) const;
  virtual const char* Name() const;

  bool operator==(const QamToken& aOther) const { return TheId == aOther.TheId; }
  bool operator!=(const QamToken& aOther) const { return TheId != aOther.TheId; }
  void GetText(OrkDString& aText) const { aText = TheText; }
  void SetText(const char* aText) { TheText = aText; }
  void SetIgnore() { TheIgnore = true; }
  bool IsIgnored() const { return TheIgnore; }
  int Id() const { return TheId; }

protected:
  // For the kinds that match by rule rather than by literal.
  explicit QamToken(const char* aName);
  // Collects a run of bytes for which aFits holds (at least one) as the text.
  bool MatchRun(QamStream& aStream, bool (*aFits)(int aByte));

  OrkDString TheText;

private:
  OrkDString TheName;
  OrkDString TheLiteral;
  bool TheIgnore = false;
  int TheId = -1;
};

// The Clone of every subclass: a copy of the same class.
template <class Kind>
class QamTokenOf : public QamToken
{
public:
  using QamToken::QamToken;
  QamToken* Clone() const override { return new Kind(static_cast<const Kind&>(*this)); }
};

#endif
