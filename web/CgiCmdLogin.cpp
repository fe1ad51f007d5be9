#include "CgiCmdLogin.h"

#include "CgiArgs.h"
#include "CgiCmdFactory.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmText.h"

CGI_COMMAND_FACTORY(CgiCmdLogin, Login);

namespace {
HtmInput* Input(int aType, const char* aName, const char* aValue)
{
  HtmInput* input = new HtmInput(aType);
  input->SetName(aName);
  input->SetValue(aValue);
  return input;
}
} // namespace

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
  form->Add(Input(HtmInput::Text, "User", ""));
  form->Add(new HtmText("\nPassword\n"));
  form->Add(Input(HtmInput::Password, "Passwd", ""));
  form->Add(new HtmText("\n\n"));
  form->Add(Input(HtmInput::Submit, "", "Login"));
  form->Add(Input(HtmInput::Reset, "", "Reset"));
  form->Add(Input(HtmInput::Hidden, "cmd", "MainMenu"));
  aPage.Add(new HtmLine);
  return true;
}
