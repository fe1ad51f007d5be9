// Creates the web command of one name. Each concrete factory has one static
// instance, which registers itself with the processor before main runs.
#ifndef CGICMDFACTORY_H
#define CGICMDFACTORY_H

class CgiCommand;

class CgiCmdFactory
{
public:
  CgiCmdFactory();
  CgiCmdFactory(const CgiCmdFactory&) = delete;
  CgiCmdFactory& operator=(const CgiCmdFactory&) = delete;
  virtual ~CgiCmdFactory();
  virtual const char* GetName() = 0;
  // A new command on the heap; the caller deletes it.
  virtual CgiCommand* Create() = 0;
};

template <class Command>
class CgiCmdFactoryOf : public CgiCmdFactory
{
public:
  explicit CgiCmdFactoryOf(const char* aName) : TheName(aName) {}
  const char* GetName() override { return TheName; }
  CgiCommand* Create() override { return new Command; }

private:
  const char* TheName;
};

// The factory <Name>Prov of the command class under the command name.
#define CGI_COMMAND_FACTORY(Class, Name) static CgiCmdFactoryOf<Class> Name##Prov(#Name)

#endif
