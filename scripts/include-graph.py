#!/usr/bin/env python3
"""Measures the include graph of the product code.

A unit is a header with the source file of the same name; unit A uses unit B
when either file of A includes B's header. The report gives:

- the include circles of the store library (Ork/src): groups of units that
  use each other, each with the layers it spans; a circle across layers
  ties them into one library;
- the upward includes inside Ork/src: a unit of one layer using a unit of a
  layer above it;
- the includes between the folders of framework/gui against the order
  widgets, views, controllers, wrappers, descriptions (each may use the ones
  before it);
- the same for the folders of the application core (app/core) against the
  order base, models, reports, commands, startup, with its upward includes
  and the include circles across its folders.

With --check the script exits with 1 when the store library, framework/gui
or the application core has an upward include or an include circle across
its layers or folders, so that a build's tests keep the order.

The layer of an Ork unit is its folder under Ork/src. A tree where Ork/src
is still one folder can be measured against the layers of another tree with
--layers-from (the units are matched by name).

Usage: scripts/include-graph.py [--root DIR] [--layers-from DIR] [--list] [--check]
"""
import argparse
import os
import re
import sys
from collections import defaultdict

ORK_LAYERS = ["base", "store", "objects", "commands"]
GUI_FOLDERS = ["widgets", "views", "controllers", "wrappers", "descriptions"]
APP_FOLDERS = ["base", "models", "reports", "commands", "startup"]
PRODUCT_DIRS = ["Ork", "lexer", "postscript", "framework", "app", "web"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def source_files(root):
    for top in PRODUCT_DIRS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def unit_graph(root):
    """Units by path without extension, and the units each one uses."""
    files = list(source_files(root))
    by_header = {}
    for path in files:
        if path.endswith(".h"):
            by_header.setdefault(os.path.basename(path), os.path.splitext(path)[0])
    uses = defaultdict(set)
    units = set()
    for path in files:
        unit = os.path.splitext(path)[0]
        units.add(unit)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for name in INCLUDE.findall(f.read()):
                target = by_header.get(os.path.basename(name))
                if target and target != unit:
                    uses[unit].add(target)
    return units, uses


def circles(units, uses):
    """The strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for other in uses[unit]:
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(units):
        if unit not in index:
            visit(unit)
    return found


def ork_layer_of(unit, layout):
    parts = unit.split(os.sep)
    if parts[:2] != ["Ork", "src"]:
        return None
    if len(parts) > 3 and parts[2] in ORK_LAYERS:
        return parts[2]
    return layout.get(parts[-1], "?")


def layout_of(root):
    """Layer by unit name, from a tree whose Ork/src has layer folders."""
    layout = {}
    for layer in ORK_LAYERS:
        folder = os.path.join(root, "Ork", "src", layer)
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                if name.endswith((".h", ".cpp")):
                    layout[os.path.splitext(name)[0]] = layer
    return layout


def folder_of(unit, top, folders):
    """The folder of a unit under top (two path parts) if it is one of folders."""
    parts = unit.split(os.sep)
    if parts[:2] == top and len(parts) > 3 and parts[2] in folders:
        return parts[2]
    return None


def report_folders(title, top, folders, units, uses, groups, listing):
    """Prints the includes between the folders of top; returns the number of
    upward includes and of circles across folders."""
    folder = lambda unit: folder_of(unit, top, folders)
    pairs = defaultdict(int)
    upward = []
    for unit in sorted(units):
        mine = folder(unit)
        if mine:
            for other in sorted(uses[unit]):
                theirs = folder(other)
                if theirs and theirs != mine:
                    pairs[(mine, theirs)] += 1
                    if folders.index(theirs) > folders.index(mine):
                        upward.append((unit, other, mine, theirs))
    print("%s includes between folders: %d, upward: %d (order %s)"
          % (title, sum(pairs.values()), len(upward), " < ".join(folders)))
    for (a, b), n in sorted(pairs.items()):
        mark = "upward" if folders.index(b) > folders.index(a) else ""
        print("  %-12s -> %-12s %4d %s" % (a, b, n, mark))
    if listing:
        for unit, other, mine, theirs in upward:
            print("  %s (%s) -> %s (%s)" % (os.path.basename(unit), mine, os.path.basename(other), theirs))
    mine = [g for g in groups if g[0].startswith(os.path.join(*top) + os.sep)]
    across = [g for g in mine if len({folder(u) for u in g}) > 1]
    print("%s include circles: %d (largest %d units), across folders: %d"
          % (title, len(mine), max((len(g) for g in mine), default=0), len(across)))
    for group in across:
        print("  %s" % " ".join("%s (%s)" % (os.path.basename(u), folder(u)) for u in group))
    return len(upward), len(across)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--layers-from", help="take the Ork layers from this tree's folders")
    parser.add_argument("--list", action="store_true", help="list every upward include")
    parser.add_argument("--check", action="store_true",
                        help="exit with 1 on an upward include or a circle across layers or folders")
    args = parser.parse_args()

    units, uses = unit_graph(args.root)
    layout = layout_of(args.layers_from or args.root)
    short = lambda unit: os.path.basename(unit)

    ork_circles = [g for g in circles(units, uses) if g[0].startswith(os.path.join("Ork", "src"))]
    across = 0
    print("Ork include circles: %d" % len(ork_circles))
    for group in ork_circles:
        layers = sorted({ork_layer_of(u, layout) for u in group}, key=lambda l: ORK_LAYERS.index(l) if l in ORK_LAYERS else 99)
        across += len(layers) > 1
        print("  %d units, layers %s: %s" % (len(group), "/".join(layers), " ".join(short(u) for u in group)))
    print("Ork include circles across layers: %d" % across)

    upward = []
    for unit in sorted(units):
        low = ork_layer_of(unit, layout)
        if low not in ORK_LAYERS:
            continue
        for other in sorted(uses[unit]):
            high = ork_layer_of(other, layout)
            if high in ORK_LAYERS and ORK_LAYERS.index(high) > ORK_LAYERS.index(low):
                upward.append((unit, other, low, high))
    print("Ork upward includes: %d (units of %d layers)" % (len(upward), len(ORK_LAYERS)))
    unplaced = sorted(short(u) for u in units if ork_layer_of(u, layout) == "?")
    if unplaced:
        print("  units without a layer: %s" % " ".join(unplaced))
    if args.list:
        for unit, other, low, high in upward:
            print("  %s (%s) -> %s (%s)" % (short(unit), low, short(other), high))

    groups = circles(units, uses)
    gui_up, gui_across = report_folders("framework/gui", ["framework", "gui"], GUI_FOLDERS,
                                        units, uses, groups, args.list)
    app_up, app_across = report_folders("app/core", ["app", "core"], APP_FOLDERS,
                                        units, uses, groups, args.list)
    if args.check and (across or upward or gui_up or gui_across or app_up or app_across):
        print("include order broken: upward includes or circles across layers or folders")
        sys.exit(1)


if __name__ == "__main__":
    main()
