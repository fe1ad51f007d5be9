// Fatal stops for programming errors. They never return.
#ifndef ORKASSERT_H
#define ORKASSERT_H

typedef void (*OrkAssertCallback)(const char* message, const char* file, int line, const char* function);

[[noreturn]] void OrkAssert_ExpFailed(const char* expression, const char* file, int line, const char* function);
[[noreturn]] void OrkAssert_Failed(const char* message, const char* file, int line, const char* function);
void OrkAssert_SetCallback(OrkAssertCallback callback);

// OrkAssertExp(cond): stops with the condition's own text.
// OrkAssertText(cond, "text"): stops with a given expression text.
#define OrkAssertExp(cond) \
  ((cond) ? (void)0 : OrkAssert_ExpFailed(#cond, __FILE__, __LINE__, __PRETTY_FUNCTION__))
#define OrkAssertText(cond, text) \
  ((cond) ? (void)0 : OrkAssert_ExpFailed(text, __FILE__, __LINE__, __PRETTY_FUNCTION__))
#define OrkAssertMsg(cond, message) \
  ((cond) ? (void)0 : OrkAssert_Failed(message, __FILE__, __LINE__, __PRETTY_FUNCTION__))

#endif
