// One transaction on a database for the life of the object, the only way
// the program changes stored objects: the work is done inside it, Commit()
// ends it and says whether the change is on the disk, and an object that
// leaves its scope without a successful Commit() abandons the change, so
// that nothing of it reaches the file (see OrkDatabase::AbandonTransaction).
// A transaction that only read (no object was marked changed, created,
// written or deleted in it) has nothing to abandon: it just ends, and a
// reading scope needs no Commit().
//
// Transactions nest. An inner Commit() leaves the decision to the
// outermost one and only says whether the whole is still going; an inner
// transaction that changed something and is abandoned abandons the whole,
// and the outermost Commit() then fails. A database that is missing or
// closed gives a transaction that does nothing and commits.
#ifndef ORKTRANSACTION_H
#define ORKTRANSACTION_H

class OrkDatabase;

class OrkTransaction
{
public:
  explicit OrkTransaction(OrkDatabase* aDatabase);
  explicit OrkTransaction(OrkDatabase& aDatabase) : OrkTransaction(&aDatabase) {}
  // A transaction of a walk that only reads the whole database (a dump):
  // the storage keeps nothing for a change it will not make. A change made
  // in it anyway is stored as in any other.
  struct ReadsOnly
  {
  };
  OrkTransaction(OrkDatabase* aDatabase, ReadsOnly);
  OrkTransaction(OrkDatabase& aDatabase, ReadsOnly aWalk) : OrkTransaction(&aDatabase, aWalk) {}
  OrkTransaction(const OrkTransaction&) = delete;
  OrkTransaction& operator=(const OrkTransaction&) = delete;
  ~OrkTransaction();

  // True when the change is durable (for an inner transaction: when the
  // whole has not been abandoned); false, with an error, for a change to a
  // database opened read-only. Called again, it gives the same answer.
  bool Commit();
  // Something was marked changed, created or deleted since the start.
  bool HasChanged() const;
  // The database, null when it is missing or closed.
  OrkDatabase* Database() const { return TheDatabase; }

private:
  OrkDatabase* TheDatabase;
  // The database's count of changes when the transaction started.
  long TheStartCount;
  bool TheEndedFlag;
  bool TheCommittedFlag;
  bool TheReadingWalkFlag = false;
};

#endif
