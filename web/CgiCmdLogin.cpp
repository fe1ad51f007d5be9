#include "CgiCmdLogin.h"

#include "CgiArgs.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmText.h"

bool CgiCmdLogin::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  aPage.SetTitle("Login to Zemtra");
  HtmText* welcome = new HtmText("Welcome to Zemtra");
  welcome->SetStyle(1);
  aPage.Add(welcome);
  aPage.Add(new HtmLine);
  HtmForm* form = new HtmForm;
  form->SetName("askpasswd");
  OrkDString script;
  aRequest.ScriptName(script);
  form->SetAction(script);
  aPage.Add(form);
  form->Add(new HtmText("Login\n"));
  form->Add(new HtmText("\nUser name\n"));
  form->Add(HtmInput::New(HtmInput::Text, "User", ""));
  form->Add(new HtmText("\nPassword\n"));
  form->Add(HtmInput::New(HtmInput::Password, "Passwd", ""));
  form->Add(new HtmText("\n\n"));
  form->Add(HtmInput::New(HtmInput::Submit, "", "Login"));
  form->Add(HtmInput::New(HtmInput::Reset, "", "Reset"));
  form->Add(HtmInput::New(HtmInput::Hidden, "cmd", "MainMenu"));
  aPage.Add(new HtmLine);
  return true;
}
