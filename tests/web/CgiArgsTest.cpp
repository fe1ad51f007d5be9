// Decoding of requests: pairs, blanks, escapes, the split at "=", and the
// posted body read no further than its length, whole or not at all.
#include "CgiArgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
typedef std::vector<std::pair<std::string, std::string>> Pairs;

Pairs ItemsOf(const CgiArgs& aArgs)
{
  Pairs pairs;
  for (int i = 0; i < aArgs.Count(); i++) {
    OrkDString name, value;
    aArgs.Item(i).GetName(name);
    aArgs.Item(i).GetValue(value);
    pairs.emplace_back(static_cast<const char*>(name), static_cast<const char*>(value));
  }
  return pairs;
}

class CgiArgsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (const char* name : {"REQUEST_METHOD", "QUERY_STRING", "CONTENT_TYPE", "CONTENT_LENGTH"})
      unsetenv(name);
  }

  // A posted body of which the request announces aLength characters: the
  // pairs and the refusal status.
  std::pair<Pairs, std::string> Posted(const std::string& aBody, const std::string& aLength,
                                       const char* aType = "application/x-www-form-urlencoded")
  {
    FILE* input = tmpfile();
    fwrite(aBody.data(), 1, aBody.size(), input);
    rewind(input);
    FILE* saved = stdin;
    stdin = input;
    setenv("REQUEST_METHOD", "POST", 1);
    setenv("CONTENT_TYPE", aType, 1);
    setenv("CONTENT_LENGTH", aLength.c_str(), 1);
    CgiArgs args;
    stdin = saved;
    fclose(input);
    EXPECT_TRUE(args.IsCgi());
    EXPECT_TRUE(args.IsPost());
    return {ItemsOf(args), static_cast<const char*>(args.RefusalStatus())};
  }

  Pairs Post(const std::string& aBody, size_t aLength)
  {
    std::pair<Pairs, std::string> posted = Posted(aBody, std::to_string(aLength));
    EXPECT_EQ("", posted.second);
    return posted.first;
  }
};

TEST_F(CgiArgsTest, QueryStringsDecode)
{
  struct Case {
    const char* query;
    Pairs items;
  } cases[] = {
    {"cmd=Login&x=a+b%21", {{"cmd", "Login"}, {"x", "a b!"}}},
    {"a=1&&b=2", {{"a", "1"}, {"", ""}, {"b", "2"}}},
    {"a=%3D", {{"a", "="}}},
    {"a%3Db=c", {{"a", "b=c"}}},
    {"v=x%26y", {{"v", "x&y"}}},
    {"flag", {{"flag", ""}}},
    {"x=%4a%4A%6a", {{"x", "JJj"}}},
    {"x=ab%00cd&y=%", {{"x", "ab\x1a" "cd"}, {"y", "%"}}},
    {"a%00=1", {{"a\x1a", "1"}}},
    {"x=%4", {{"x", "%4"}}},
    {"", {}},
  };
  setenv("REQUEST_METHOD", "GET", 1);
  for (const Case& c : cases) {
    setenv("QUERY_STRING", c.query, 1);
    CgiArgs args;
    EXPECT_EQ(c.items, ItemsOf(args)) << c.query;
  }
}

TEST_F(CgiArgsTest, FindValueTakesTheFirstOfEqualNames)
{
  setenv("REQUEST_METHOD", "GET", 1);
  setenv("QUERY_STRING", "a=1&A=2&a=3", 1);
  CgiArgs args;
  OrkDString value = "unchanged";
  EXPECT_FALSE(args.FindValue("b", value));
  EXPECT_EQ(OrkDString("unchanged"), value);
  EXPECT_TRUE(args.FindValue("a", value));
  EXPECT_EQ(OrkDString("1"), value);
}

TEST_F(CgiArgsTest, PostedBodyIsReadUpToItsLength)
{
  EXPECT_EQ((Pairs{{"cmd", "MainMenu"}}), Post("cmd=MainMenuXYZ", 12));
  EXPECT_EQ((Pairs{{"a", "1"}, {"b", "2 3"}}), Post("a=1&b=2+3", 9));
  EXPECT_EQ((Pairs{{"a", "1"}}), Post("a=1&", 4));
  EXPECT_EQ(Pairs{}, Post("", 0));
  std::string long_value(300000, 'v');
  EXPECT_EQ((Pairs{{"x", long_value}}), Post("x=" + long_value, long_value.size() + 2));
  std::string limit = "x=" + std::string(CgiArgs::TheBodyLimit - 2, 'v');
  EXPECT_EQ(1u, Post(limit, limit.size()).size());
}

// A body that cannot be taken whole is refused and none of it is used: one
// cut off before its announced length, one over the limit (unread), one
// without a length that is a number.
TEST_F(CgiArgsTest, PostedBodyNotTakenWholeIsRefused)
{
  std::string over(CgiArgs::TheBodyLimit + 1, '&');
  struct Case {
    std::string body;
    std::string length;
    const char* status;
  } cases[] = {
    {"a=1&b=2", "50", "400 Bad Request"},
    {"a=1", "4", "400 Bad Request"},
    {over, std::to_string(over.size()), "413 Payload Too Large"},
    {"a=1", "99999999999999999999", "400 Bad Request"},
    {"a=1", "3x", "400 Bad Request"},
    {"a=1", "-3", "400 Bad Request"},
    {"a=1", "", "400 Bad Request"},
  };
  for (const Case& c : cases) {
    std::pair<Pairs, std::string> posted = Posted(c.body, c.length);
    EXPECT_EQ(c.status, posted.second) << c.length;
    EXPECT_EQ(Pairs{}, posted.first) << c.length;
  }
}

// Browsers name the charset they encoded the form in.
TEST_F(CgiArgsTest, FormTypeIsTakenWithACharset)
{
  struct Case {
    const char* type;
    const char* status;
  } cases[] = {
    {"application/x-www-form-urlencoded", ""},
    {"application/x-www-form-urlencoded; charset=UTF-8", ""},
    {"Application/X-WWW-Form-Urlencoded;charset=iso-8859-1", ""},
    {"application/x-www-form-urlencoded; boundary=x", "415 Unsupported Media Type"},
    {"application/x-www-form-urlencodedx", "415 Unsupported Media Type"},
    {"multipart/form-data; charset=UTF-8", "415 Unsupported Media Type"},
  };
  for (const Case& c : cases) {
    std::pair<Pairs, std::string> posted = Posted("a=1", "3", c.type);
    EXPECT_EQ(c.status, posted.second) << c.type;
    EXPECT_EQ(c.status[0] ? Pairs{} : (Pairs{{"a", "1"}}), posted.first) << c.type;
  }
}

// A browser says in "_charset_" what it encoded its form in: UTF-8 (the
// forms ask for it) or windows-1252 (a page of ISO-8859-1 without the ask).
// Text comes out in ISO-8859-1, a character it lacks refused by its code
// and field; the password comes out in UTF-8, as typed, whatever it holds.
TEST_F(CgiArgsTest, FormsAreReadInTheCharsetTheBrowserNames)
{
  struct Case {
    const char* body;
    const char* status;
    Pairs pairs;
  } cases[] = {
    {"_charset_=UTF-8&p0=P%C3%A9&Passwd=geld%E2%82%AC12%C3%A9", "",
     {{"_charset_", "UTF-8"}, {"p0", "P\xe9"}, {"Passwd", "geld\xe2\x82\xac" "12\xc3\xa9"}}},
    {"_charset_=windows-1252&p0=P%E9&Passwd=geld%801234%8A%E9", "",
     {{"_charset_", "windows-1252"}, {"p0", "P\xe9"}, {"Passwd", "geld\xe2\x82\xac" "1234\xc5\xa0\xc3\xa9"}}},
    {"_charset_=ISO-8859-1&Passwd=%9C", "", {{"_charset_", "ISO-8859-1"}, {"Passwd", "\xc5\x93"}}},
    {"p0=P%E9&Passwd=x%80", "", {{"p0", "P\xe9"}, {"Passwd", "x\x80"}}},
    {"_charset_=&p0=P%E9", "", {{"_charset_", ""}, {"p0", "P\xe9"}}},
    {"_charset_=windows-1252&p0=P%80", "400 Bad Request", {}},
    {"_charset_=UTF-8&p0=P%E9", "400 Bad Request", {}},
    {"_charset_=Shift_JIS&p0=P", "415 Unsupported Media Type", {}},
  };
  for (const Case& c : cases) {
    std::pair<Pairs, std::string> posted = Posted(c.body, std::to_string(strlen(c.body)));
    EXPECT_EQ(c.status, posted.second) << c.body;
    if (!*c.status) {
      EXPECT_EQ(c.pairs, posted.first) << c.body;
    }
  }
}

// A refused request's body is read away, so that a server still writing it
// never meets a closed pipe; no more than the drain limit is read, and none
// beyond the announced length.
TEST_F(CgiArgsTest, RefusedBodyIsReadAway)
{
  const long over = CgiArgs::TheBodyLimit + 1;
  const long huge = CgiArgs::TheDrainLimit + 100;
  struct Case {
    const char* method;
    const char* type;
    long body;
    std::string length;
    const char* status;
    long read;
  } cases[] = {
    {"POST", "application/x-www-form-urlencoded", 5000, "", "411 Length Required", 5000},
    // As much of a larger one as Apache passes on before it answers 413.
    {"POST", "application/x-www-form-urlencoded", CgiArgs::TheBodyLimit - 192, "", "413 Payload Too Large",
     CgiArgs::TheBodyLimit - 192},
    {"POST", "application/x-www-form-urlencoded", huge, "", "413 Payload Too Large", CgiArgs::TheDrainLimit},
    {"POST", "text/plain", 5000, "", "415 Unsupported Media Type", 5000},
    {"PUT", "text/plain", huge, "", "405 Method Not Allowed", CgiArgs::TheDrainLimit},
    {"GET", nullptr, 5000, "", "", 0},
    {"POST", "text/plain", 5000, "5000", "415 Unsupported Media Type", 5000},
    {"POST", nullptr, 5000, "5000", "400 Bad Request", 5000},
    {"PUT", "application/x-www-form-urlencoded", 5000, "5000", "405 Method Not Allowed", 5000},
    {"POST", "application/x-www-form-urlencoded", over, std::to_string(over), "413 Payload Too Large", over},
    {"POST", "text/plain", huge, std::to_string(huge), "415 Unsupported Media Type", CgiArgs::TheDrainLimit},
    {"PUT", "text/plain", 5000, "3000", "405 Method Not Allowed", 3000},
    {"PUT", "text/plain", 5000, "3x", "405 Method Not Allowed", 0},
    {"GET", nullptr, 5000, "5000", "", 5000},
  };
  for (const Case& c : cases) {
    FILE* input = tmpfile();
    std::string piece(65536, '&');
    for (long left = c.body; left > 0; left -= long(piece.size()))
      fwrite(piece.data(), 1, size_t(std::min(left, long(piece.size()))), input);
    rewind(input);
    FILE* saved = stdin;
    stdin = input;
    setenv("REQUEST_METHOD", c.method, 1);
    if (c.type)
      setenv("CONTENT_TYPE", c.type, 1);
    else
      unsetenv("CONTENT_TYPE");
    // A body sent in chunks comes without a length.
    if (c.length.empty())
      unsetenv("CONTENT_LENGTH");
    else
      setenv("CONTENT_LENGTH", c.length.c_str(), 1);
    {
      CgiArgs args;
      EXPECT_EQ(OrkDString(c.status), args.RefusalStatus()) << c.method << " " << c.length;
    }
    stdin = saved;
    EXPECT_EQ(c.read, ftell(input)) << c.method << " " << c.length;
    fclose(input);
  }
}

TEST_F(CgiArgsTest, RequestsNoCommandCanAnswerAreRefused)
{
  struct Case {
    const char* method;
    const char* type;
    const char* status;
  } cases[] = {
    {"post", "application/x-www-form-urlencoded", "405 Method Not Allowed"},
    {"HEAD", nullptr, ""},
    {"POST", nullptr, "400 Bad Request"},
    {"POST", "text/plain", "415 Unsupported Media Type"},
    {"POST", "application/x-www-form-urlencoded", "411 Length Required"},
    {"GET", "text/plain", ""},
  };
  for (const Case& c : cases) {
    setenv("REQUEST_METHOD", c.method, 1);
    if (c.type)
      setenv("CONTENT_TYPE", c.type, 1);
    else
      unsetenv("CONTENT_TYPE");
    // A request without a length is read to the end of its (empty) body.
    FILE* input = tmpfile();
    FILE* saved = stdin;
    stdin = input;
    {
      CgiArgs args;
      EXPECT_TRUE(args.IsWebServerCall());
      EXPECT_EQ(OrkDString(c.status), args.RefusalStatus()) << c.method;
    }
    stdin = saved;
    fclose(input);
  }
  unsetenv("REQUEST_METHOD");
  CgiArgs none;
  EXPECT_FALSE(none.IsWebServerCall());
  EXPECT_FALSE(none.IsCgi());
}
} // namespace
