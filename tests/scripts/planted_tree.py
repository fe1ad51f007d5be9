"""Runs a check script of scripts/ on a copy of the sources: once as they
are, where it must pass, and once with lines planted at the end of one
file, for the caller to compare with what the check must report."""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def _check(script, root):
    return subprocess.run([sys.executable, str(ROOT / "scripts" / script), "--root", str(root)],
                          capture_output=True, text=True)


def run_planted(script, folders, planted, added):
    """Returns the check's result on the planted copy and the planted file's
    lines, the added ones last; asserts that the clean copy passes."""
    scratch = os.environ.get("ZEMTRA_TEST_TMP")
    if scratch:
        os.makedirs(scratch, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix=Path(script).stem + "-", dir=scratch) as work:
        copy = Path(work)
        for folder in folders:
            shutil.copytree(ROOT / folder, copy / folder, ignore=shutil.ignore_patterns("*.png", "*.o"))
        clean = _check(script, copy)
        assert clean.returncode == 0, clean.stdout
        target = copy / planted
        lines = target.read_text().splitlines() + added
        target.write_text("\n".join(lines) + "\n")
        return _check(script, copy), lines
