#!/usr/bin/env python3
"""Prints `pawstreet --headless --dump-scene` (read from stdin) the way docs/scene.md lists the
tree: a run of alike siblings numbered in order is one line, `Name<n> ... (n = a..b)`.

    build/dev/src/app/pawstreet --headless --dump-scene | python3 scripts/scene-tree.py
"""
import re
import sys

NUMBERED = re.compile(r"^(\S*?)(\d+)(\s.*)?$")


def parse(lines, at, depth):
    nodes = []
    while at < len(lines):
        line = lines[at]
        if (len(line) - len(line.lstrip(" "))) // 2 < depth:
            break
        children, at = parse(lines, at + 1, depth + 1)
        nodes.append((line.strip(), children))
    return nodes, at


def render(node, depth, out):
    out.append("  " * depth + node[0])
    for child in compress(node[1]):
        render(child, depth + 1, out)


def shape(label, children):
    out = []
    render((label, children), 0, out)
    return "\n".join(out)


def compress(children):
    result, i = [], 0
    while i < len(children):
        match = NUMBERED.match(children[i][0])
        if match:
            prefix, first, rest = match.group(1), int(match.group(2)), match.group(3) or ""
            label = prefix + "<n>" + rest
            alike = shape(label, children[i][1])
            j = i + 1
            while j < len(children):
                other = NUMBERED.match(children[j][0])
                if (not other or other.group(1) != prefix or int(other.group(2)) != first + j - i
                        or (other.group(3) or "") != rest or shape(label, children[j][1]) != alike):
                    break
                j += 1
            if j - i > 1:
                result.append((f"{label}  (n = {first}..{first + j - i - 1})", children[i][1]))
                i = j
                continue
        result.append(children[i])
        i += 1
    return result


def main():
    lines = [line.rstrip("\n") for line in sys.stdin][1:]  # the first line names the scene
    roots, _ = parse(lines, 0, 1)
    out = []
    for root in compress(roots):
        render(root, 0, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
