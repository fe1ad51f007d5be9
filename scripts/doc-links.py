#!/usr/bin/env python3
"""Checks the links of README.md and docs/*.md: every relative link leads to a
file of the checkout, every "#anchor" to a heading of the page it names, and
every page in docs/ is named in the README's map. Links to other sites and
text inside code are not checked.

    scripts/doc-links.py [--root CHECKOUT]

Exits 1, naming each broken link with its file and line, when one fails."""
import argparse
import os
import re
import sys
import tempfile

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
CODE_SPAN = re.compile(r"`[^`]*`")


def slug(heading):
    """The anchor a heading gets: lower case, punctuation dropped, blanks as hyphens."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def prose_lines(path):
    """(line number, text) of the lines outside fenced and indented code, code spans blanked."""
    fenced = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("```"):
                fenced = not fenced
                continue
            if fenced or line.startswith("    "):
                continue
            yield number, CODE_SPAN.sub("", line)


def anchors(path):
    """The anchors of a page's headings (a code span keeps its text); a repeated heading gets -1, -2, ...
    as on the hosting site."""
    seen = {}
    result = set()
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("```"):
                fenced = not fenced
                continue
            match = None if fenced else re.match(r"#{1,6} (.*)", line.rstrip("\n"))
            if not match:
                continue
            base = slug(match.group(1))
            count = seen.get(base, 0)
            seen[base] = count + 1
            result.add(base if count == 0 else "%s-%d" % (base, count))
    return result


def broken_links(path, root):
    """Messages naming each link of the page at path that leads nowhere."""
    problems = []
    for number, line in prose_lines(path):
        for target in LINK.findall(line):
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue
            file_part, _, anchor = target.partition("#")
            dest = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
            where = "%s:%d: %s" % (os.path.relpath(path, root), number, target)
            if not os.path.exists(dest):
                problems.append(where + ": no such file")
            elif not os.path.realpath(dest).startswith(os.path.realpath(root) + os.sep):
                problems.append(where + ": outside the checkout")
            elif anchor and dest.endswith(".md") and anchor not in anchors(dest):
                problems.append(where + ": no heading with this anchor")
    return problems


def pages(root):
    docs = os.path.join(root, "docs")
    return [os.path.join(root, "README.md")] + sorted(
        os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))


def unmapped_pages(root):
    """The pages of docs/ that the README does not link to."""
    readme = os.path.join(root, "README.md")
    linked = set()
    for _, line in prose_lines(readme):
        for target in LINK.findall(line):
            linked.add(os.path.normpath(os.path.join(root, target.partition("#")[0])))
    return ["README.md does not name %s in its map" % os.path.relpath(page, root)
            for page in pages(root)[1:] if os.path.normpath(page) not in linked]


def check(root):
    problems = []
    for page in pages(root):
        problems += broken_links(page, root)
    return problems + unmapped_pages(root)


def self_test():
    """The checker itself on a small checkout: each broken case must be named, the sound ones not."""
    cases = [  # (link in README.md, is it broken)
        ("docs/a.md", False),
        ("docs/a.md#a-heading-with-code", False),
        ("docs/a.md#the-second-one", False),
        ("docs/a.md#repeated-1", False),
        ("#start", False),
        ("https://example.org/x", False),
        ("docs/missing.md", True),
        ("docs/a.md#no-such-heading", True),
        ("#nowhere", True),
        ("../outside.md", True),
    ]
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "checkout")
        os.makedirs(os.path.join(root, "docs"))
        open(os.path.join(scratch, "outside.md"), "w").close()
        with open(os.path.join(root, "docs", "a.md"), "w") as f:
            f.write("# A heading with `code`\n\n## The second one?\n\n## Repeated\n\n## Repeated\n\n"
                    "```\n[fenced](nowhere.md)\n```\n\n    [indented](nowhere.md)\n\n`[span](nowhere.md)`\n")
        with open(os.path.join(root, "docs", "b.md"), "w") as f:
            f.write("# B\n\n[back](../README.md#start)\n")
        with open(os.path.join(root, "README.md"), "w") as f:
            f.write("# Start\n\n" + "".join("[case](%s)\n" % link for link, _ in cases))
        found = "\n".join(check(root))
        failures = [link for link, broken in cases if (": %s: " % link in found) != broken]
        if "docs/b.md in its map" not in found:
            failures.append("the unmapped page docs/b.md")
        if "nowhere.md" in found:
            failures.append("a link inside code")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = os.path.abspath(parser.parse_args().root)
    failures = self_test()
    if failures:
        print("The link checker misjudges: " + ", ".join(failures))
        return 1
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
