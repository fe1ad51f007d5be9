// Decodes any input as the pairs of a web request and writes each name and
// value into a page as text, an attribute value and an option: what a
// request carries never becomes markup.
#include "CgiArgs.h"
#include "HtmInput.h"
#include "HtmSelect.h"
#include "HtmText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Between the quotes of an attribute value there is no quote, and nowhere
// in the printed value an angle bracket.
void CheckAttribute(const OrkDString& aValue)
{
  HtmInput input(HtmInput::Hidden);
  input.SetName(aValue);
  input.SetValue(aValue);
  OrkDString out;
  input.Print(out);
  std::string printed(out);
  std::string inside = printed.substr(5, printed.size() - 7);
  if (printed.find('<', 1) != std::string::npos || inside.find('>') != std::string::npos ||
      std::count(printed.begin(), printed.end(), '"') != 4)
    abort();
}

void CheckText(const OrkDString& aValue)
{
  for (int style : {0, 7}) {
    HtmText text(aValue);
    text.SetStyle(style);
    OrkDString out;
    text.Print(out);
    std::string printed(out);
    for (const char* tag : {"<TT>", "<BR>", "</TT>", " <PRE>", "</PRE>"})
      for (size_t at = printed.find(tag); at != std::string::npos; at = printed.find(tag))
        printed.erase(at, std::string(tag).size());
    if (printed.find_first_of("<>") != std::string::npos)
      abort();
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
  std::string query(reinterpret_cast<const char*>(aData), aSize);
  CgiArgs args;
  size_t start = 0;
  while (start < query.size()) {
    size_t amp = query.find('&', start);
    args.AddEncodedPair(query.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
    start = amp == std::string::npos ? query.size() : amp + 1;
  }
  HtmSelect select;
  for (int i = 0; i < args.Count(); i++) {
    OrkDString name, value;
    args.Item(i).GetName(name);
    args.Item(i).GetValue(value);
    CheckAttribute(name);
    CheckAttribute(value);
    CheckText(value);
    select.AddOption(value);
  }
  OrkDString out;
  select.Print(out);
  return 0;
}
