#!/usr/bin/env python3
"""The check of the dump's names fails on a reader that names an entry
itself and on a name passed to the format's table, and passes on the tree:
a copy of the sources, once as it is, once with both planted (beside a
comment and a stored attribute that name the entry, which do not count)."""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "dump-names.py"
FOLDERS = ["app", "web", "framework"]
PLANTED = "app/core/models/TykBackupBlocks.cpp"


def check(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)


def main():
    scratch = os.environ.get("ZEMTRA_TEST_TMP")
    if scratch:
        os.makedirs(scratch, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="dump-names-", dir=scratch) as work:
        copy = Path(work)
        for folder in FOLDERS:
            shutil.copytree(ROOT / folder, copy / folder, ignore=shutil.ignore_patterns("*.png", "*.o"))
        clean = check(copy)
        assert clean.returncode == 0, clean.stdout
        reader = copy / PLANTED
        lines = reader.read_text().splitlines()
        lines += ['// aStream.Get("Remark", text) is no read',
                  'void Stored(OrkSaveDevice& aDevice, OrkDString& aText) { aDevice.Attribute("Remark", aText); }',
                  'bool Planted(QamRestoreStream& aStream, OrkDString& aText) { return aStream.Get("Remark", aText); }',
                  'OrkTextKind PlantedKind() { return TykDumpFormat::TextKind("TykMdlAnnotation", "Remark"); }']
        reader.write_text("\n".join(lines) + "\n")
        planted = check(copy)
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
