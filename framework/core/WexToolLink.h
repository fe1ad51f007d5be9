// What the framework core asks of the tool manager of the graphical front
// end. The tool manager exists only in the graphical mode and installs itself
// here (WexSetToolLink) once it is made; without one there is no display:
// change notification is off, nothing is queued, deferred deletions wait for
// the passes at program end, and no tool opens. The Wex... functions below
// are the core's calls and answer for that state themselves.
#ifndef WEXTOOLLINK_H
#define WEXTOOLLINK_H

class OrkHandle;
class WexHandle;
class WexId;

// What a question's OK does. One whose OK deletes or discards what is kept
// has Cancel as its default button, so that no single key (Return, the
// space bar) loses anything; every question says which it is.
enum class WexQueryOk { Keeps, Loses };

class WexToolLink
{
public:
  virtual ~WexToolLink();
  // An application context exists and notification is switched on.
  virtual bool IsNotificationOn() = 0;
  // Queues a notify-changed action for the stored model; an equal one
  // already queued makes it a duplicate that is dropped.
  virtual void QueueModelNotification(const WexId& aAspect, OrkHandle& aModel) = 0;
  // Passes the aspect at once to every wrapper registered for the model.
  virtual void NotifyModel(const WexId& aAspect, OrkHandle& aModel) = 0;
  virtual void RemoveMdlDependencies(OrkHandle& aModel) = 0;
  virtual void NotifyTModel(const WexId& aAspect, WexHandle& aTModel) = 0;
  // Installs one deletion pass for a later idle moment.
  virtual void ScheduleDeletion() = 0;
  // Opens a top-level tool on the transient model, inside a transaction on
  // the setup database; true when one opened.
  virtual bool OpenToolOnTModel(WexHandle& aTModel) = 0;
  // Asks the status's question in a dialog; false when none can be shown.
  virtual bool AskQuestion(WexHandle&, WexQueryOk, bool&) { return false; }
};

// The link is not owned; null removes it.
void WexSetToolLink(WexToolLink* aLink);
WexToolLink* WexGetToolLink();

bool WexIsNotificationOn();
void WexQueueModelNotification(const WexId& aAspect, OrkHandle& aModel);
void WexNotifyModel(const WexId& aAspect, OrkHandle& aModel);
void WexRemoveMdlDependencies(OrkHandle& aModel);
void WexNotifyTModel(const WexId& aAspect, WexHandle& aTModel);
void WexScheduleDeletion();
bool WexOpenToolOnTModel(WexHandle& aTModel);
// True when the question was asked; aAnswer is then true for OK.
bool WexAskQuestion(WexHandle& aQuestion, WexQueryOk aOk, bool& aAnswer);

#endif
