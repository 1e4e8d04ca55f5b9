#!/usr/bin/env python3
"""Finds test files that would not compile on their own.

Both CI builds compile the test files in batches (a unity build), so a file that uses a name
from a project header it never includes still compiles when an earlier file of its batch
includes that header; the default build, which compiles each file alone, then fails. Compiling
every file alone would cost CI minutes; this check costs seconds: for each test file it looks for
names the file uses that only the headers other files of its program reach declare, headers its
own includes never reach.

    tools/include_check.py [ROOT]    exit 1 and a line per name when a file misses an include
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
INCLUDE_DIRS = ["src", "tests", "tools", "tools/datagen", "tests/duel/rules"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
IDENT = re.compile(r"\b[A-Za-z_]\w*\b")
DECLARATIONS = [
    re.compile(r"\b(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)"),
    re.compile(r"\bnamespace\s+(\w+)"),
    re.compile(r"\busing\s+(\w+)\s*="),
    re.compile(r"#\s*define\s+(\w+)"),

    # A further constant of one declaration ("kA = 1, kB = 2").
    re.compile(r",\s*(k[A-Z]\w*)\s*="),
    # An enumerator on a line of its own.
    re.compile(r"^\s*(\w+)\s*(?:=[^,;]*)?,", re.M),
]
# A function or a variable: a name after a type, before "(" "=" "{" "[" or ";"; not a call
# after "return" and the like.
TYPED_NAME = re.compile(r"(\w+|[>\*&\]])\s+\**&?(\w+)\s*(?:\(|=|\{|\[|;)")
NOT_A_TYPE = {"return", "else", "case", "throw", "new", "delete", "co_return", "co_yield", "goto", "not", "and",
              "or", "sizeof", "typeid", "decltype", "alignof", "noexcept", "requires"}
ENUM_BODY = re.compile(r"\benum\b[^{;]*\{([^}]*)\}")
# Names of the project's own interface: types, functions and namespaces in CamelCase, constants
# with a k; a parameter or a local variable is lower case.
API_NAME = re.compile(r"^(?:[A-Z]\w*[a-z0-9]\w*|k[A-Z]\w*)$")
# A member reached through an object (its type's header is in reach already), a name of the
# standard library or the test framework, and the names a test macro gives its suite and case.
NOT_PROJECT = re.compile(
    r"(?:\.|->)\s*[A-Za-z_]\w*|\b(?:std|testing)\s*::\s*\w+"
    r"|\b(?:TEST|TEST_F|TEST_P|TYPED_TEST)\s*\(\s*\w+\s*,\s*\w+"
    r"|\bINSTANTIATE_TEST_SUITE_P\s*\(\s*\w+"
)
KEYWORDS = set(
    """alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class const consteval
    constexpr constinit const_cast continue co_await co_return co_yield decltype default delete do double
    dynamic_cast else enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not nullptr operator or private protected public register reinterpret_cast
    requires return short signed sizeof static static_assert static_cast struct switch template this
    thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t
    while override final std size_t uint8_t uint16_t uint32_t uint64_t int8_t int16_t int32_t int64_t""".split()
)

_text_cache = {}
_closure_cache = {}
_declared_cache = {}


def text(path):
    if path not in _text_cache:
        with open(path, encoding="utf-8", errors="replace") as f:
            _text_cache[path] = f.read()
    return _text_cache[path]


def code(path):
    return STRING.sub('""', COMMENT.sub(" ", text(path)))


def resolve(name, beside):
    for base in [beside] + [os.path.join(ROOT, d) for d in INCLUDE_DIRS]:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def closure(path):
    """The project headers a file reaches through its includes, itself among them."""
    if path in _closure_cache:
        return _closure_cache[path]
    seen = {path}
    todo = [path]
    while todo:
        current = todo.pop()
        for name in INCLUDE.findall(text(current)):
            found = resolve(name, os.path.dirname(current))
            if found and found not in seen:
                seen.add(found)
                todo.append(found)
    _closure_cache[path] = frozenset(seen)
    return _closure_cache[path]


def declared(path):
    if path not in _declared_cache:
        body = code(path)
        names = set()
        for pattern in DECLARATIONS:
            names.update(pattern.findall(body))
        names.update(name for before, name in TYPED_NAME.findall(body) if before not in NOT_A_TYPE)
        for enum in ENUM_BODY.findall(body):
            names.update(re.findall(r"(?:^|,)\s*(\w+)", enum))
        _declared_cache[path] = {n for n in names if API_NAME.match(n)} - KEYWORDS
    return _declared_cache[path]


def programs():
    """Test programs: the .cpp files under each folder with a CMakeLists.txt that makes tests."""
    tests = os.path.join(ROOT, "tests")
    folders = []
    for folder, _, files in os.walk(tests):
        if "CMakeLists.txt" in files and "varkel_tests(" in text(os.path.join(folder, "CMakeLists.txt")):
            folders.append(folder)
    folders.sort(key=len, reverse=True)
    owner = {}
    for folder, _, files in os.walk(tests):
        for name in files:
            if name.endswith(".cpp"):
                path = os.path.join(folder, name)
                for program in folders:
                    if path.startswith(program + os.sep):
                        owner.setdefault(program, []).append(path)
                        break
    return owner


def misses(path, others):
    own = closure(path)
    known = set()
    for header in own:
        known |= declared(header)
    used = set(IDENT.findall(NOT_PROJECT.sub(" ", code(path)))) - KEYWORDS - known
    found = []
    for header in sorted(others - own):
        if not header.endswith(".h"):
            continue
        for name in sorted(used & declared(header)):
            found.append((name, header))
    return found


def main():
    faults = []
    for program, files in sorted(programs().items()):
        reach = {f: closure(f) for f in files}
        for path in sorted(files):
            others = set()
            for other, headers in reach.items():
                if other != path:
                    others |= headers
            # A name counts once, under the first header that declares it.
            reported = set()
            for name, header in misses(path, others):
                if name not in reported:
                    reported.add(name)
                    faults.append(f"{os.path.relpath(path, ROOT)}: uses {name} (declared in "
                                  f"{os.path.relpath(header, ROOT)}, which it does not include)")
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
