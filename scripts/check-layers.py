#!/usr/bin/env python3
"""Checks the include lines of src/ and tools/standin/ against the layers of the build.

Layers, lowest first: protocol < platform < util < session < screen areas < app.
- A file may include headers of its own layer and of the layers below it, never above.
- The session (src/session) is what the screens know of the application: the signed-in user and the
  contracts the application object holds each screen to.
- Screen areas (help, game, lobby, login, feed, payment, slot, push, and any new top folder of src/)
  do not include each other, except for the pairs in ALLOWED_BETWEEN_AREAS.
- The stand-in (tools/standin) includes only the protocol layer of the client.
Also prints the folder-level include cycles of src/ ("folder cycles: none" when there are none).
Exit status 1 when a rule is broken or a cycle exists.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
SRC = os.path.join(ROOT, 'src')
STANDIN = os.path.join(ROOT, 'tools', 'standin')

RANKS = {'protocol': 0, 'platform': 1, 'util': 2, 'session': 3, 'area': 4, 'app': 5}
# (including area, included area) pairs that an issue allows.
ALLOWED_BETWEEN_AREAS = {
    ('login', 'feed'),  # the room list carries the news ticker and the news panel
    ('login', 'push'),  # the room list and the settings start the push registration
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp')


def layer_of(path):
    """(layer, area) of a path relative to src/; area is the top folder for a screen area."""
    top = path.split('/')[0]
    if top in ('protocol', 'platform', 'util', 'session', 'app'):
        return top, None
    return 'area', top


def includes(path):
    with open(path, errors='replace') as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def sources(folder):
    for d, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(d, name)


def check_layers():
    faults = []
    for full in sources(SRC):
        rel = os.path.relpath(full, SRC)
        layer, area = layer_of(rel)
        for number, target in includes(full):
            if not os.path.exists(os.path.join(SRC, target)):
                continue  # a file of the same folder, a generated one, or not ours
            t_layer, t_area = layer_of(target)
            where = f'src/{rel}:{number}: includes "{target}"'
            if RANKS[t_layer] > RANKS[layer]:
                faults.append(f'{where}: the {t_layer} layer lies above the {layer} layer')
            elif layer == 'area' and t_layer == 'area' and area != t_area \
                    and (area, t_area) not in ALLOWED_BETWEEN_AREAS:
                faults.append(f'{where}: the screen area {area} does not include the screen area {t_area}')
    for full in sources(STANDIN):
        rel = os.path.relpath(full, ROOT)
        for number, target in includes(full):
            if os.path.exists(os.path.join(SRC, target)) and layer_of(target)[0] != 'protocol':
                faults.append(f'{rel}:{number}: includes "{target}": the stand-in uses only the protocol layer')
    return faults


def unit(path):
    parts = path.split('/')
    if len(parts) < 3:
        return parts[0]
    return '/'.join(parts[:2]) if parts[0] == 'game' else parts[0]


def folder_cycles():
    edges = {}
    for full in sources(SRC):
        rel = os.path.relpath(full, SRC)
        a = unit(rel)
        for _, target in includes(full):
            if os.path.exists(os.path.join(SRC, target)):
                b = unit(target)
                if a != b:
                    edges.setdefault(a, set()).add(b)
    index, low, stack, on_stack, comps = {}, {}, [], set(), []
    counter = [0]

    def connect(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                connect(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                comps.append(sorted(comp))

    for v in sorted(edges):
        if v not in index:
            connect(v)
    return comps


def main():
    faults = check_layers()
    for fault in faults:
        print(fault)
    cycles = folder_cycles()
    print('folder cycles: ' + ('; '.join(' <-> '.join(c) for c in cycles) if cycles else 'none'))
    if not faults:
        print('layers: every include points down')
    return 1 if faults or cycles else 0


if __name__ == '__main__':
    sys.exit(main())
