// One element of an HTML page; Print appends its HTML, never clears.
#ifndef HTMITEM_H
#define HTMITEM_H

class OrkDString;

class HtmItem
{
public:
  HtmItem() = default;
  HtmItem(const HtmItem&) = delete;
  HtmItem& operator=(const HtmItem&) = delete;
  virtual ~HtmItem();
  virtual void Print(OrkDString& aOut) = 0;

  bool OutputDone() const { return TheOutputDone; }
  void SetOutputDone() { TheOutputDone = true; }

private:
  bool TheOutputDone = false;
};

#endif
