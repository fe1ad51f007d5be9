// Shows statuses to the user: in the information, warning, error or panic
// dialog by severity, made on the application shell and shown over the
// parent widget's window (so that it outlives that window), or through the
// status's own message callback on the parent widget; asks questions and shows panics over the application
// shell. What cannot be shown (no application shell, or a status that comes
// while another is on its way) is logged instead.
#ifndef WEXSTATUSPRESENTER_H
#define WEXSTATUSPRESENTER_H

#include "WexDlgQuery.h"

class WexHandle;
class WexToolManager;

class WexStatusPresenter
{
public:
  explicit WexStatusPresenter(WexToolManager& aManager);
  WexStatusPresenter(const WexStatusPresenter&) = delete;
  WexStatusPresenter& operator=(const WexStatusPresenter&) = delete;

  // Without a parent the dialog goes on the application shell; true when
  // shown.
  bool ShowStatus(WexHandle& aStatus, WexHandle& aParent);
  // The button the user pressed; needs the application shell.
  WexQueryAnswer AskQuestion(WexHandle& aStatus, const WexQueryLabels& aLabels);
  // Without the application shell's widget the text is logged as
  // "Panic <text>".
  void Panic(const char* aText);

private:
  bool OpenStatusDialog(const char* aDialog, WexHandle& aStatus, WexHandle& aParent);
  bool RunMessageCallback(WexHandle& aStatus, WexHandle& aParent);

  WexToolManager& TheManager;
};

#endif
