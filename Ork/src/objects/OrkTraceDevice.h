// A save device that prints an object's attributes, one line each, indented
// by nesting level (interactive output only). It never reads or writes.
#ifndef ORKTRACEDEVICE_H
#define ORKTRACEDEVICE_H

#include "OrkDString.h"
#include "OrkSaveDevice.h"

class OrkTraceDevice : public OrkSaveDevice
{
public:
  OrkTraceDevice();
  ~OrkTraceDevice() override;

  void BeginClass(const char* aClassName) override;
  void EndClass() override;
  ORK_DEVICE_ATTRIBUTES(, override)

  bool IsSave() override { return false; }
  bool IsRestore() override { return false; }
  void SetSave() override {}
  void SetRestore() override;
  int BufferSize() override { return -1; }

private:
  // Prints one line indented by the nesting level.
  void Line(const char* aFormat, ...) __attribute__((format(printf, 2, 3)));

  int TheLevel;
  OrkDString ThePendingName;
};

#endif
