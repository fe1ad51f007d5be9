// The HTML builders: exact bytes of each element, and text that is always
// text.
#include "HtmEncode.h"
#include "HtmForm.h"
#include "HtmInput.h"
#include "HtmPage.h"
#include "HtmSelect.h"
#include "HtmTable.h"
#include "HtmText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Printed(HtmItem& aItem)
{
  // The buffer starts with text of its own, so every expected string begins with "kept:". A Print
  // that overwrote the buffer instead of appending to it would fail every comparison.
  OrkDString out = "kept:";
  aItem.Print(out);
  return static_cast<const char*>(out);
}

TEST(HtmTextTest, StylesAndEncoding)
{
  // In style 0 the second of two spaces becomes &nbsp; and a newline gains a <BR>, since HTML
  // would otherwise collapse both. Style 7 prints inside <PRE>, where spaces and newlines already
  // count, so they stay as they are.
  struct Case {
    const char* text;
    int style;
    const char* printed;
  } cases[] = {
    {"a  b<c>\nd", 0, "<TT>a &nbsp;b&lt;c&gt;<BR>\nd</TT>\n"},
    {"Welcome", 1, "<TT><H1>Welcome</H1></TT>\n"},
    {"x & y\xe9\xa1", 0, "<TT>x &amp; y&eacute;&iexcl;</TT>\n"},
    {"<b>x</b> & \"q\"\n  z", 7, " <PRE>&lt;b&gt;x&lt;/b&gt; &amp; &quot;q&quot;\n  z</PRE>"},
  };
  for (const Case& c : cases) {
    HtmText text(c.text);
    text.SetStyle(c.style);
    EXPECT_EQ(std::string("kept:") + c.printed, Printed(text)) << c.text;
  }
  // The nesting is fixed by Print, not by the order of the calls: italic is set before bold, yet
  // <B> encloses <I>, and the link, set fourth, is outermost.
  HtmText decorated("v");
  decorated.SetItalic(true);
  decorated.SetBold(true);
  decorated.SetSize(-2);
  decorated.SetLink("a\"b");
  decorated.SetColor(HtmColor(255, 0, 128));
  EXPECT_EQ("kept:<TT><A HREF=\"a&quot;b\"><B><I><FONT SIZE=-2> <FONT COLOR=\"#ff0080\">v</FONT></FONT></I></B></A></TT>\n",
            Printed(decorated));
}

TEST(HtmColorTest, WholeValuesComeBackUnchanged)
{
  // Small values need their leading zero: 10 must print as "#0a0a0a". The three channels are equal
  // here, so their order is checked by the 255, 0, 128 of the decorated text, "#ff0080".
  for (int v = 0; v < 256; v++) {
    HtmColor color(v, v, v);
    char expected[32];
    snprintf(expected, sizeof expected, "kept:\"#%02x%02x%02x\"", v, v, v);
    EXPECT_EQ(expected, Printed(color));
  }
}

TEST(HtmInputTest, AttributesAreQuotedAndEncoded)
{
  struct Case {
    int type;
    const char* printed;
  } cases[] = {
    {HtmInput::Text, "<INPUT NAME=\"n&lt;\" TYPE=text VALUE=\"&quot;&gt;&lt;i&gt;&amp;\" SIZE=4 MAXLENGTH=4>\n"},
    {HtmInput::Hidden, "<INPUT NAME=\"n&lt;\" TYPE=hidden VALUE=\"&quot;&gt;&lt;i&gt;&amp;\">\n"},
    {HtmInput::Submit, "<INPUT TYPE=submit VALUE=\"&quot;&gt;&lt;i&gt;&amp;\">\n"},
    {HtmInput::Checkbox, "<INPUT NAME=\"n&lt;\" TYPE=checkbox CHECKED>\n"},
  };
  // Every type gets the same setters, so the expected strings show which attributes each one
  // drops: a submit button its name, a checkbox its value, and all but the text field SIZE and
  // MAXLENGTH.
  for (const Case& c : cases) {
    HtmInput input(c.type);
    input.SetName("n<");
    input.SetValue("\"><i>&");
    input.SetSize(4);
    input.SetMaxLength(4);
    input.SetChecked(true);
    EXPECT_EQ(std::string("kept:") + c.printed, Printed(input));
  }
}

TEST(HtmSelectTest, MarksEveryEqualOption)
{
  HtmSelect select;
  select.SetName("p0");
  select.SetSize(8);
  // No choice is set before printing, and both empty options come out SELECTED, so marking does
  // not stop at the first match.
  for (const char* option : {"", "P1", "<P&2>", ""})
    select.AddOption(option);
  EXPECT_EQ("kept:<SELECT NAME=\"p0\" SIZE=8>\n<OPTION VALUE=\"\" SELECTED> \n<OPTION VALUE=\"P1\"> P1\n"
            "<OPTION VALUE=\"&lt;P&amp;2&gt;\"> &lt;P&amp;2&gt;\n<OPTION VALUE=\"\" SELECTED> \n</SELECT>\n",
            Printed(select));
}

TEST(HtmTableTest, RowsOfTheColumnCountWithTheLastOneLeftOpen)
{
  HtmTable table(3);
  for (const char* cell : {"a", "b", "c", "d"})
    table.Add(new HtmText(cell));
  EXPECT_EQ("kept:<TABLE BORDER NOSAVE>\n<TR>\n<TD><TT>a</TT>\n</TD>\n<TD><TT>b</TT>\n</TD>\n<TD><TT>c</TT>\n</TD>\n"
            "</TR>\n<TR>\n<TD><TT>d</TT>\n</TD>\n</TABLE>",
            Printed(table));
  // With no cells, not even an empty row is printed. Turning free width off is what adds COLS and
  // WIDTH.
  HtmTable wide(2);
  wide.SetBorder(3);
  wide.SetFreeWidth(false);
  EXPECT_EQ("kept:<TABLE BORDER=3 COLS=2 WIDTH=\"100%\" NOSAVE>\n</TABLE>", Printed(wide));
}

TEST(HtmPageTest, HeaderStatusMetaAndTitle)
{
  HtmPage page;
  page.SetHeader(true);
  // The status must come out before the other header lines and the added line after them, all
  // ahead of the blank line that ends the header.
  page.SetStatus("503 Service Unavailable");
  page.AddHeaderLine("Retry-After: 2");
  page.SetTitle("a<b");
  page.SetKeywords("k");
  page.SetGenerator("g\"");
  HtmForm* form = new HtmForm;
  // The & between the parameters must become &amp; inside the attribute; a browser turns it back
  // before sending.
  form->SetAction("/x?a=1&b=\"");
  form->SetMethod(0);
  page.Add(form);
  EXPECT_EQ("kept:Status: 503 Service Unavailable\nContent-type: text/html; charset=iso-8859-1\n"
            "Cache-Control: no-store\nX-Frame-Options: DENY\nContent-Security-Policy: frame-ancestors 'none'\n"
            "Retry-After: 2\n\n<HTML>\n<HEAD>\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
            "<META NAME=\"GENERATOR\" CONTENT=\"g&quot;\">\n<META NAME=\"Keywords\" CONTENT=\"k\">\n"
            "<TITLE>a&lt;b</TITLE>\n</HEAD>\n"
            "<BODY TEXT=\"#000000\" BGCOLOR=\"#ffffcc\" LINK=\"#0000ff\" VLINK=\"#9c0063\" ALINK=\"#ff0000\">\n"
            "<FORM NAME=NoName METHOD=GET ACTION=\"/x?a=1&amp;b=&quot;\" ACCEPT-CHARSET=\"UTF-8\">\n"
            "<INPUT NAME=\"_charset_\" TYPE=hidden>\n</FORM>\n</BODY>\n</HTML>\n",
            Printed(page));
}
} // namespace
