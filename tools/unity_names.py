#!/usr/bin/env python3
"""Finds test names a unity batch would silently swap.

The g++ preset compiles a test folder's files in batches, so the files of one batch share one
anonymous namespace. A name a file declares there then wins over the same name that another
file of the batch reaches through `using namespace X;`, without a warning: that file's tests
run with other values than it says. This reports every such pair among the files a folder's
list does not compile `ALONE`. The reading is by pattern, not by a compiler: it looks at
constants, types, aliases and function definitions at namespace level.
"""
import collections
import os
import re
import sys

DECLARATIONS = [
    re.compile(r'\b(?:constexpr|const)\s+(?:static\s+)?[\w:<>,\s]+?[\s*&]+(\w+)\s*(?:=|\{|\[)'),
    re.compile(r'\b(?:struct|class|enum class|enum|union)\s+(\w+)\s*[:{]'),
    re.compile(r'\busing\s+(\w+)\s*='),
    re.compile(r'^[ \t]*(?:static\s+|inline\s+|constexpr\s+)*[\w:<>,]+[\s*&]+(\w+)\s*\([^;{]*\)\s*(?:const\s*)?\{',
               re.M),
]


def brace_body(text, start):
    """The text inside the braces that open at or after `start`."""
    i = text.find('{', start)
    depth = 0
    for j in range(i, len(text)):
        if text[j] == '{':
            depth += 1
        elif text[j] == '}':
            depth -= 1
            if depth == 0:
                return text[i + 1:j]
    return ''


def outermost(body):
    """The body with the contents of nested braces dropped: the namespace's own declarations."""
    kept, depth = [], 0
    for ch in body:
        if ch == '{':
            depth += 1
            if depth == 1:
                kept.append(ch)
        elif ch == '}':
            depth -= 1
            if depth == 0:
                kept.append(ch)
        elif depth == 0:
            kept.append(ch)
    return ''.join(kept)


def declared(body):
    text = outermost(body)
    names = set()
    for pattern in DECLARATIONS:
        names.update(pattern.findall(text))
    return names - {'operator'}


def alone_files(root):
    alone = set()
    for folder, _, files in os.walk(root):
        if 'CMakeLists.txt' in files:
            text = open(os.path.join(folder, 'CMakeLists.txt')).read()
            for m in re.finditer(r'\bALONE\b([^)]*)\)', text):
                alone.update(os.path.join(folder, f) for f in m.group(1).split())
    return alone


def main(root):
    sources = {}
    for folder, _, files in os.walk(root):
        for f in files:
            if f.endswith(('.h', '.cpp')):
                path = os.path.join(folder, f)
                sources[path] = open(path, errors='replace').read()
    in_namespace = collections.defaultdict(set)
    for text in sources.values():
        for m in re.finditer(r'namespace\s+(\w+)\s*\{', text):
            in_namespace[m.group(1)] |= declared(brace_body(text, m.end() - 1))
    alone = alone_files(root)
    batched = collections.defaultdict(list)
    for path in sources:
        if path.endswith('.cpp') and path not in alone:
            batched[os.path.dirname(path)].append(path)
    found = 0
    for folder, files in sorted(batched.items()):
        file_local = collections.defaultdict(set)
        for path in files:
            for m in re.finditer(r'namespace\s*\{', sources[path]):
                for name in declared(brace_body(sources[path], m.end() - 1)):
                    file_local[name].add(path)
        for path in sorted(files):
            words = set(re.findall(r'\b\w+\b', sources[path]))
            for space in sorted(set(re.findall(r'using namespace\s+([\w:]+)\s*;', sources[path]))):
                for name in sorted(in_namespace.get(space.split('::')[-1], set()) & words):
                    for other in sorted(file_local.get(name, set()) - {path}):
                        print(f'{path}: {space}::{name} would be hidden by the file-local {name} of {other}')
                        found += 1
    if found:
        print('Rename one of each pair, or list one file ALONE in its folder\'s CMakeLists.txt.')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else 'tests'))
