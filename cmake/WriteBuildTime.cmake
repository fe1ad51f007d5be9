# Writes the unit that tells the program when it was built: cmake -DOUT=<file> -P WriteBuildTime.cmake.
# string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set, so reproducible builds get the source date.
string(TIMESTAMP stamp "%s" UTC)
file(WRITE ${OUT}.new
  "// Written by the build: the time the program was built.\n"
  "#include \"WexAppManager.h\"\n\nlong TykBuildTime()\n{\n  return ${stamp}L;\n}\n")
file(RENAME ${OUT}.new ${OUT})
