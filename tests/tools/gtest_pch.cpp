// Nothing of its own: the unit that GoogleTest's header is precompiled
// with, once for every test executable.
