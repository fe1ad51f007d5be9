/*
 * Pins down what a status reports after its setters are called: message text, severity predicates,
 * collected details and printed output. The tables run a fresh status for each row, so nothing
 * carries over between cases. Expected codes and wordings are literals, so a changed number or
 * message fails here.
 */
#include "OrkStatus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(OrkStatus, NewStatusIsOk)
{
  OrkStatus status;
  EXPECT_TRUE(status.IsOk());
  EXPECT_EQ(0u, status.Severity());
  EXPECT_EQ(0u, status.Code());
  OrkDString text;
  EXPECT_EQ(status.Text(text), "No error.");
}

TEST(OrkStatus, Texts)
{
  struct Case { unsigned code; const char* detail; const char* text; };
  // A code without a message, such as 15, 24 or 99, gets a fallback that names the number. A
  // detail turns the closing full stop into a colon and follows it, so 99 with "x" ends in "99:
  // x".
  const Case cases[] = {
    {5, "", "Database not found."},
    {19, "a.db", "File already exists: a.db"},
    {24, "", "No message defined for status 24."},
    {99, "x", "No message defined for status 99: x"},
    {10, "", "Database cannot be opened multiple times from one process."},
    {15, "", "No message defined for status 15."},
    {16, "", "Wrong file type/architecture."},
    {21, "anna@host pid 12", "Database locked by other user: anna@host pid 12"},
    {22, "lock", "Cannot create lockfile: lock"},
  };
  for (const Case& c : cases) {
    OrkStatus status;
    status.SetCode(c.code);
    if (*c.detail)
      status.AddDetail(c.detail);
    OrkDString text;
    EXPECT_EQ(status.Text(text), c.text) << c.code;
  }
}

TEST(OrkStatus, Severities)
{
  struct Case { unsigned severity; bool ok, warning, error; };
  // The 7 shows that a severity above 2 also counts as an error and is kept as given.
  const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}, {7, false, false, true}};
  for (const Case& c : cases) {
    OrkStatus status;
    status.SetSeverity(c.severity);
    EXPECT_EQ(c.severity, status.Severity());
    EXPECT_EQ(c.ok, status.IsOk()) << c.severity;
    EXPECT_EQ(c.warning, status.IsWarning()) << c.severity;
    EXPECT_EQ(c.error, status.IsError()) << c.severity;
  }
}

TEST(OrkStatus, DetailsAndReset)
{
  OrkStatus status;
  status.SetError(OrkStatus::CannotOpenDatabase);
  EXPECT_EQ(2u, status.Severity());
  EXPECT_EQ(6u, status.Code());
  status.AddDetail("first");
  status.AddDetail("second");
  EXPECT_EQ(status.Detail(), "first, second");
  // AddOsError takes its text from errno, so errno is set directly before it with no call in
  // between.
  errno = ENOENT;
  status.AddOsError();
  EXPECT_EQ(status.Detail(), "first, second, No such file or directory");
  status.Reset();
  EXPECT_TRUE(status.IsOk());
  EXPECT_EQ(0u, status.Code());
  EXPECT_TRUE(status.Detail().IsEmpty());
}

TEST(OrkStatus, PrintBySeverity)
{
  struct Case { unsigned severity; const char* printed; };
  // The "%d" in the detail has to come out unchanged, which would fail if the text were used as a
  // printf format. Severity 0 prints nothing although a code and a detail are set.
  const Case cases[] = {
    {0, ""},
    {1, "***WARNING: File already exists: a%d.db\n"},
    {2, "***ERROR: File already exists: a%d.db\n"},
  };
  for (const Case& c : cases) {
    OrkStatus status;
    status.SetSeverity(c.severity);
    status.SetCode(OrkStatus::FileExists);
    status.AddDetail("a%d.db");
    CaptureStdout();
    status.Print();
    EXPECT_EQ(c.printed, GetCapturedStdout()) << c.severity;
  }
}
