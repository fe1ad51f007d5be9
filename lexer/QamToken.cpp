/*
 * Matches literal kinds and supplies what the rule-based kinds share: copying, printing and the
 * collecting of byte runs. The constructors that take a name draw ids from one counter, while a
 * copy takes over the id, so equality survives copying. A match reads from the stream, then either
 * keeps the text or puts the position back.
 */
#include "QamToken.h"

#include "QamStream.h"

namespace {
// Every kind constructed with a name gets an id of its own.
int TheNextId = 0;
} // namespace

QamToken::QamToken() : TheName("Undefined")
{
}

QamToken::QamToken(const QamToken& aOther)
{
  // Inside a constructor this runs QamToken's own Copy, even when a subclass overrides it.
  Copy(aOther);
}

QamToken::QamToken(const char* aLiteral, const char* aName)
  : TheName(aName), TheLiteral(aLiteral), TheId(TheNextId++)
{
}

QamToken::QamToken(const char* aName) : TheName(aName), TheId(TheNextId++)
{
}

QamToken& QamToken::operator=(const QamToken& aOther)
{
  if (this != &aOther)
    Copy(aOther);
  return *this;
}

QamToken::~QamToken() = default;

QamToken* QamToken::Clone() const
{
  return new QamToken(*this);
}

void QamToken::Copy(const QamToken& aOther)
{
  TheLiteral = aOther.TheLiteral;
  TheText = aOther.TheText;
  TheId = aOther.TheId;
  TheName = aOther.TheName;
  TheIgnore = aOther.TheIgnore;
}

void QamToken::Print(OrkDString& aOut) const
{
  OrkDString text(TheText);
  text.Escape();
  aOut.Format("Token: \"%s\" (\"%s\")", static_cast<const char*>(TheName), static_cast<const char*>(text));
}

bool QamToken::Match(QamStream& aStream)
{
  if (TheLiteral.IsEmpty())
    return false;
  long start = aStream.GetPosition();
  // Cleared before comparing, so that a failed comparison does not leave the text of an earlier
  // match.
  TheText = "";
  for (int i = 0; i < TheLiteral.Length(); i++) {
    int byte;
    if (!aStream.GetByte(byte) || static_cast<char>(byte) != TheLiteral[i]) {
      aStream.SetPosition(start);
      return false;
    }
  }
  TheText = TheLiteral;
  return true;
}

bool QamToken::MayStartWith(int aByte) const
{
  // Kinds without a literal that do not override this are tried at every byte.
  return TheLiteral.IsEmpty() || static_cast<char>(aByte) == TheLiteral[0];
}

const char* QamToken::Name() const
{
  return TheName;
}

bool QamToken::MatchRun(QamStream& aStream, bool (*aFits)(int aByte))
{
  long start = aStream.GetPosition();
  long end = start;
  int byte;
  // The byte that ends the run has been read by then, so end trails behind at the last fitting
  // one: for digits in "12x" it is start + 2, and the x is handed back.
  while (aStream.GetByte(byte) && aFits(byte))
    end = aStream.GetPosition();
  aStream.SetPosition(end);
  if (end == start)
    return false;
  aStream.Text(start, end, TheText);
  return true;
}
