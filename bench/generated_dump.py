"""The dump of a year of a whole staff that the end-to-end benchmarks load.

200 persons and 50 projects; each person works on 5 projects, with one
normal-time record per project and weekday of the generated weeks, from the
week of Monday 4 January 1999 on (5,000 records a week).
"""
import datetime
import sys

PERSONS = 200
PROJECTS = 50
FIRST_MONDAY = datetime.date(1999, 1, 4)


def login(person, me):
    # The first person is the one running the benchmark: the listings show
    # the records of the current user, and the web requests log in as it.
    return me if person == 0 else "user%d" % person


def on_project(person, project):
    return (project - person % PROJECTS) % 10 == 0


def weekdays(weeks):
    for week in range(weeks):
        for day in range(5):
            yield (FIRST_MONDAY + datetime.timedelta(days=7 * week + day)).strftime("%y%m%d")


def generate_dump(path, weeks, me, password_hash=None):
    """Writes the dump to path and returns the number of time records.

    With a password hash every person is a web user with that password and
    a resource of its projects; without one the persons have neither.
    """
    days = list(weekdays(weeks))
    records = 0
    with open(path, "w") as out:
        out.write("// Dump of zemtra DB contents\n%TramvokDump\n{\n   %Persons\n   {\n")
        for person in range(PERSONS):
            web = '         Passwd = "%s";\n         CGIFlag = 1;\n' % password_hash if password_hash else ""
            out.write('      %%TykMdlPerson : "%s"\n      {\n         FirstName = "First";\n'
                      '         EmployeeNumber = %d;\n%s      }\n' % (login(person, me), person + 1, web))
        out.write("   }\n   %Projects\n   {\n")
        for project in range(PROJECTS):
            persons = [p for p in range(PERSONS) if on_project(p, project)]
            out.write('      %%TykMdlProject : "PRJ%d"\n      {\n'
                      '         TheDescription = "A generated project";\n' % project)
            if password_hash:
                out.write("         %Resources\n         {\n")
                for person in persons:
                    out.write('            %%TykMdlResource\n            {\n               ResourceId = "%s";\n'
                              '            }\n' % login(person, me))
                out.write("         }\n")
            out.write("         %TimRecs\n         {\n")
            for person in persons:
                user = login(person, me)
                out.write("".join('            %%TykMdlTimeRec\n            {\n               TheDate = "%s";\n'
                                  '               TheType = "n";\n               TheHours = 15;\n'
                                  '               TheUser = "%s";\n            }\n' % (day, user) for day in days))
                records += len(days)
            out.write("         }\n      }\n")
        out.write("   }\n}\n")
    return records


def check_dump(path, records):
    """Stops the benchmark unless the dump at path is whole and holds the
    number of time records: else what was timed was no dump."""
    found = 0
    last = b""
    with open(path, "rb") as dump:
        for line in dump:
            found += line.strip() == b"%TykMdlTimeRec"
            last = line if line.strip() else last
    if found != records or last != b"}\n":
        sys.exit("The dump %s holds %d time records of %d and ends with %r" % (path, found, records, last))
