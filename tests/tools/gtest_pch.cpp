// Nothing of its own: the unit that the test files' common headers are
// precompiled with, once for every test executable.
