// The factory of one command, registered by its command word when it is
// constructed. Each command has one static provider object.
#ifndef ORKCMDPROVIDER_H
#define ORKCMDPROVIDER_H

class OrkCommand;

class OrkCmdProvider
{
public:
  OrkCmdProvider();
  virtual ~OrkCmdProvider();

  virtual const char* Name() = 0;
  // A new command, owned by the caller.
  virtual OrkCommand* New() = 0;

private:
  OrkCmdProvider(const OrkCmdProvider&) = delete;
  OrkCmdProvider& operator=(const OrkCmdProvider&) = delete;
};

// The provider of a command class under a command word:
//   static OrkCmdProviderOf<TykCmdDump> TheDumpProvider("dump");
template <class Command>
class OrkCmdProviderOf : public OrkCmdProvider
{
public:
  explicit OrkCmdProviderOf(const char* aWord) : TheWord(aWord) {}
  const char* Name() override { return TheWord; }
  OrkCommand* New() override { return new Command; }

private:
  const char* TheWord;
};

#endif
