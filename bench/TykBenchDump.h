// The generated staff year of the benchmarks: a dump of persons, 50
// projects and normal time of every weekday of 50 weeks of 1999, each person
// working on 5 projects. 200 persons give about 250,000 time records.
#ifndef TYKBENCHDUMP_H
#define TYKBENCHDUMP_H

#include "OrkDate.h"
#include "QamSaveStream.h"

#include <string>

namespace TykBench {
const int ThePersons = 200;
const int TheProjects = 50;
// Projects per person: each books normal time on each of them every
// weekday of the year.
const int TheProjectsPerPerson = 5;
const int TheWeeks = 50;

inline std::string Login(int aPerson)
{
  return "user" + std::to_string(aPerson);
}

inline std::string ProjectId(int aProject)
{
  return "PRJ" + std::to_string(aProject);
}

inline int Records(int aPersons)
{
  return aPersons * TheProjectsPerPerson * TheWeeks * 5;
}

// Whether the person books time on the project.
inline bool WorksOn(int aPerson, int aProject)
{
  return (aProject - aPerson % TheProjects + TheProjects) % 10 == 0;
}

// The records of one project: every person who works on it, every weekday.
inline void WriteRecords(QamSaveStream& aDump, int aProject, int aPersons)
{
  aDump.BeginBlock("TimRecs");
  for (int person = 0; person < aPersons; person++) {
    if (!WorksOn(person, aProject))
      continue;
    OrkDate day;
    day.SetWeek(1, 99);
    for (int i = 0; i < TheWeeks * 7; i++, day.AddDays(1)) {
      if (day.WeekDay() > 5)
        continue;
      OrkDString date;
      day.Format(date, "${year}${month}${date}");
      aDump.BeginBlock("TykMdlTimeRec");
      aDump.Add("TheDate", date);
      aDump.Add("TheType", "n");
      aDump.Add("TheHours", 15);
      aDump.Add("TheUser", Login(person).c_str());
      aDump.EndBlock();
    }
  }
  aDump.EndBlock();
}

// A dump of aPersons persons and all projects in aDirectory; answers its path.
inline std::string GenerateDump(const std::string& aDirectory, int aPersons)
{
  std::string path = aDirectory + "/generated" + std::to_string(aPersons) + ".dmp";
  QamSaveStream dump;
  dump.Open(path.c_str(), "Dump of zemtra DB contents");
  dump.BeginBlock("TramvokDump");
  dump.BeginBlock("Persons");
  for (int person = 0; person < aPersons; person++) {
    dump.BeginBlock("TykMdlPerson", Login(person).c_str());
    dump.Add("FirstName", "First");
    dump.Add("Surname", Login(person).c_str());
    dump.Add("EmployeeNumber", person + 1);
    dump.EndBlock();
  }
  dump.EndBlock();
  dump.BeginBlock("Projects");
  for (int project = 0; project < TheProjects; project++) {
    dump.BeginBlock("TykMdlProject", ProjectId(project).c_str());
    dump.Add("TheDescription", "A generated project");
    WriteRecords(dump, project, aPersons);
    dump.EndBlock();
  }
  dump.EndBlock();
  dump.EndBlock();
  dump.Close();
  return path;
}
} // namespace TykBench

#endif
