// A path with questions about the file it names: existence, rights, kind,
// size, modification time and the parts of the name.
#ifndef ORKFILEDESCR_H
#define ORKFILEDESCR_H

#include "OrkDString.h"

class OrkDate;

class OrkFileDescr
{
public:
  OrkFileDescr();
  virtual ~OrkFileDescr();
  // The description of one path.
  static OrkFileDescr Of(const char* path);

  void SetFileName(const char* path);
  OrkDString& GetFileName(OrkDString& out) const;
  bool IsValid() const;
  bool Exists() const;
  bool IsReadable() const;
  bool IsWritable() const;
  bool IsFile() const;
  bool IsDirectory() const;
  long Size() const;
  bool ModificationTime(OrkDate& out) const;

  // The text after the last "." of the whole path (empty when that "." is
  // the first character or missing).
  OrkDString& Extension(OrkDString& out) const;
  // The text after (BaseName) or before (DirName) the last "/"; the whole
  // path when that "/" is the first character or missing.
  OrkDString& BaseName(OrkDString& out) const;
  OrkDString& DirName(OrkDString& out) const;
  // The base name up to its last "." (empty when that "." is the base
  // name's first character or missing).
  OrkDString& RootName(OrkDString& out) const;

  // Finds name as it is, else in one of the blank-separated directories of
  // dirs; the path stays as it was when nothing is found.
  bool Search(const char* name, const char* dirs);

private:
  OrkDString TheFileName;
};

#endif
