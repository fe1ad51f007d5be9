// The description compiler: compiles one source file into the setup
// database at once; its outcome shows in the log.
#ifndef WEXWRPCOMPILER_H
#define WEXWRPCOMPILER_H

#include "WexWrp.h"

class WexWrpCompiler : public WexWrp
{
public:
  WexWrpCompiler();
  WEX_TYPE_NAMES(WexWrpCompiler, WexWrp)

  // The compiler works on no model.
  void SetModel(const OrkHandle&) override {}

  void SetSourceFile(WexCBArgs& aArgs);
  void CompileFile(WexCBArgs& aArgs);
  void SourceFile(WexCBArgs& aArgs);
  void SourceFileExists(WexCBArgs& aArgs);

private:
  OrkDString TheFileName;
};

WEX_DECLARE_HANDLE(WexWrpCompiler, WexWrpWexHandle);

#endif
