#!/usr/bin/env python3
"""Includes between the framework/gui folders: the ones against the layer
order, and the circles between folders.  Run from the source root.

    scripts/gui-includes.py [--list]
"""
import re
import sys
from pathlib import Path

# Lowest first: a folder may include only the folders before it.
ORDER = ["widgets", "views", "controllers", "wrappers", "descriptions", "toolmanager"]
ROOT = Path("framework/gui")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of_header():
    return {p.name: p.parent.name for d in ORDER for p in (ROOT / d).glob("*.h")}


def edges(owner):
    """(from folder, to folder, file, header) for each include across folders."""
    for d in ORDER:
        for f in sorted((ROOT / d).glob("*.[ch]*")):
            for header in INCLUDE.findall(f.read_text(errors="replace")):
                to = owner.get(Path(header).name)
                if to and to != d:
                    yield d, to, f.name, header


def circles(graph):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group, key=ORDER.index))

    for v in graph:
        if v not in index:
            visit(v)
    return groups


def main():
    all_edges = list(edges(folder_of_header()))
    upward = [e for e in all_edges if ORDER.index(e[1]) > ORDER.index(e[0])]
    graph = {}
    for a, b, _, _ in all_edges:
        graph.setdefault(a, set()).add(b)
    print(f"includes across folders: {len(all_edges)}")
    print(f"against the direction:   {len(upward)}")
    if "--list" in sys.argv:
        for a, b, f, h in upward:
            print(f"  {a}/{f} -> {b}/{h}")
    found = circles(graph)
    print(f"folder circles:          {len(found)}")
    for group in found:
        print("  " + " <-> ".join(group))


if __name__ == "__main__":
    main()
