#!/usr/bin/env python3
"""The check of the dump's names fails on a reader that names an entry
itself and on a name passed to the format's table, and passes on the tree:
a copy of the sources, once as it is, once with both planted (beside a
comment and a stored attribute that name the entry, which do not count)."""
from planted_tree import run_planted

PLANTED = "app/core/models/TykBackupBlocks.cpp"


def main():
    planted, lines = run_planted(
        "dump-names.py", ["app", "web", "framework"], PLANTED,
        ['// aStream.Get("Remark", text) is no read',
         'void Stored(OrkSaveDevice& aDevice, OrkDString& aText) { aDevice.Attribute("Remark", aText); }',
         'bool Planted(QamRestoreStream& aStream, OrkDString& aText) { return aStream.Get("Remark", aText); }',
         'OrkTextKind PlantedKind() { return TykDumpFormat::TextKind("TykMdlAnnotation", "Remark"); }'])
    assert planted.returncode == 1, planted.stdout
    expected = ['%s:%d: "Remark" names a block or entry of the dump' % (PLANTED, len(lines) - 1),
                "%s:%d: a name passed to the format's table" % (PLANTED, len(lines))]
    for line in expected:
        assert line in planted.stdout, planted.stdout
    for line in range(len(lines) - 3, len(lines) - 1):
        assert "%s:%d:" % (PLANTED, line) not in planted.stdout, planted.stdout
    print("The planted names fail the check; the tree passes.")


if __name__ == "__main__":
    main()
