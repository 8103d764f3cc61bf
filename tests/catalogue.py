#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tests.catalogue: every test that tests/README.md names is one that a build lists.

catalogue.py CTEST README {fuzz|default} BUILD [OTHER_BUILD]...

Names of the fuzzers (fuzz_*) are the fuzz build's; every other name is the Linux build's, the windows or the
windows-x86 build's, whose programs the Linux build drives (e2e.win32.*, e2e.win32_x86.*), or the emscripten
build's (web.*), so the default build is given all four folders. A name is a backquoted
word that starts with a test folder's prefix (the README's own table of the tree, or a name a build lists); one
with * or <placeholder> is a pattern that must match some test, and one ending in / stands for the tests it
begins. An abbreviation the README defines ("`…/` stands for `…`") is written out first. Each `ctest -R 'regex'`
of the README must find a test too. Exits 77 (skipped) where a name is missing only because a windows build is
not there to ask.
"""
import fnmatch
import json
import os
import re
import subprocess
import sys
import tempfile


def listed_tests(ctest, build):
    # From a folder of its own whose one test file reads the build's, so that this listing does not write over
    # the log of the ctest run that is running this test.
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "CTestTestfile.cmake"), "w") as f:
            f.write(f'subdirs("{build}")\n')
        out = subprocess.run([ctest, "-N", "--show-only=json-v1"], cwd=scratch, check=True,
                             capture_output=True, text=True).stdout
    return {test["name"] for test in json.loads(out)["tests"]}


def prefix(name):
    return "fuzz_" if name.startswith("fuzz_") else name.split(".")[0] + "."


def main():
    ctest, readme_path, kind, build, *others = sys.argv[1:]
    readme = open(readme_path, encoding="utf-8").read()

    names = listed_tests(ctest, build)
    missing_builds = [b for b in others if not os.path.exists(os.path.join(b, "CTestTestfile.cmake"))]
    for other in others:
        if other not in missing_builds:
            names |= listed_tests(ctest, other)

    prefixes = {prefix(n) for n in names}
    prefixes |= set(re.findall(r"^\| `[\w-]+/` \| `([\w.]+?)\*` \|", readme, re.MULTILINE))
    abbreviations = dict(re.findall(r"`([^`\s]+)`\s+stands\s+for\s+`([^`\s]+)`", readme))

    checked, wrong = 0, []
    for word in sorted(set(re.findall(r"`([^`\s]+)`", readme))):
        for short, long in abbreviations.items():
            if word.startswith(short):
                word = long + word[len(short):]
        head = prefix(word)
        if head not in prefixes or not word.startswith(head) or (head == "fuzz_") != (kind == "fuzz"):
            continue
        checked += 1
        pattern = re.sub(r"<[^>]*>", "*", word) + ("*" if word.endswith("/") else "")
        if not fnmatch.filter(names, pattern):
            wrong.append(word)
    if kind != "fuzz":
        for regex in re.findall(r"ctest [^\n]*-R '([^']+)'", readme):
            checked += 1
            if not any(re.search(regex, n) for n in names):
                wrong.append(f"-R '{regex}'")

    if not wrong:
        print(f"{readme_path}: all {checked} names and patterns for the {kind} build find their tests")
        return 0
    print(f"{readme_path} names tests that no build here lists:", *wrong, sep="\n  ")
    if missing_builds:
        print("but these builds are not there to ask:", *missing_builds, sep="\n  ")
        return 77
    return 1


if __name__ == "__main__":
    sys.exit(main())
