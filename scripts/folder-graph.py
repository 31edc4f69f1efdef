#!/usr/bin/env python3
"""Which folders under a source folder include which, and the include cycles between them.

    scripts/folder-graph.py [FOLDER]        (default src/game; -v lists the includes inside each cycle)

A folder is a directory of headers and sources; an edge A -> B (n) means n include lines in A name a
header in B. Groups of folders that reach each other through includes are printed as cycles; the
exit status is 1 when there is one.
"""
import os
import re
import sys

args = [a for a in sys.argv[1:] if a != "-v"]
verbose = "-v" in sys.argv[1:]
top = os.path.normpath(args[0] if args else "src/game")
src = os.path.dirname(top)
include = re.compile(r'\s*#\s*include\s*"([^"]+)"')

edges = {}
for folder, _, files in os.walk(top):
    here = os.path.relpath(folder, src)
    for name in sorted(files):
        if not name.endswith((".cpp", ".hpp")):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = include.match(line)
                if not m or not m.group(1).startswith(os.path.relpath(top, src) + "/"):
                    continue
                there = os.path.dirname(m.group(1))
                if there != here:
                    edges.setdefault((here, there), []).append((os.path.relpath(path, src), m.group(1)))

folders = sorted({a for a, _ in edges} | {b for _, b in edges})
out = {f: sorted({b for a, b in edges if a == f}) for f in folders}

# Tarjan's strongly connected components: each one with more than a folder is a cycle.
index, low, stack, on_stack, groups = {}, {}, [], set(), []
def visit(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    on_stack.add(v)
    for w in out[v]:
        if w not in index:
            visit(w)
            low[v] = min(low[v], low[w])
        elif w in on_stack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop()
            on_stack.discard(w)
            group.append(w)
            if w == v:
                break
        groups.append(sorted(group))
for f in folders:
    if f not in index:
        visit(f)

print(f"{len(folders)} folders, {len(edges)} edges")
for (a, b), lines in sorted(edges.items()):
    print(f"  {a} -> {b} ({len(lines)})")
cycles = [g for g in groups if len(g) > 1]
print(f"{len(cycles)} cycle(s)")
for g in cycles:
    print("  " + " <-> ".join(g))
    if verbose:
        for a in g:
            for b in out[a]:
                if b in g:
                    for path, inc in edges[(a, b)]:
                        print(f"    {path} includes {inc}")
sys.exit(1 if cycles else 0)
