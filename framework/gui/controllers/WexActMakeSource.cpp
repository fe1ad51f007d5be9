/*
 * Queues a delayed compile action for one source file per call, skipping files that are missing
 * or, unless forced, unmodified.
 */
#include "WexActMakeSource.h"

#include "WexMdlSourceFile.h"
#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexToolHost.h"

bool WexActMakeSource::Execute(OrkHandle& aObject)
{
  OrkRequire(!aObject.IsNull(), "!anAssocObj.IsNull( )");
  WexMdlSourceFileOrkHandle source = aObject;
  OrkDString name;
  source->GetFileName(name);
  // A missing file is reported but still yields true, as does every other path here.
  if (!source->Exists()) {
    WexError("Cannot make source file %s.", static_cast<const char*>(name));
    return true;
  }
  if (!TheForced && !source->IsModified())
    return true;
  WexMgrActionCompileWexHandle compile;
  compile.Create();
  compile->SetFileName(name);
  TheCount++;
  if (WexTools())
    WexTools()->AddDelayedAction(compile);
  return true;
}
