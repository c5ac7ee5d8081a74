#!/usr/bin/env python3
"""The screen walk's faults as a list for the screens' owners.

Reads the output of the walk (tests_game --gtest_filter='*ScreenWalkTest*', one or more files)
and prints, per scenario and window size, the screens checked and the faults by kind, by screen
and by the feature folder of the screen the faulty text belongs to, then every fault line.

    build/debug/tests/tests_game --gtest_filter='*ScreenWalkTest*' > walk.log
    tests/game/walk_report.py walk.log > walk-faults.txt
"""

import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

KINDS = [
    ("lies outside the screen", "outside the screen"),
    ("lies outside the window", "outside the window"),
    ("is cut by its list", "cut by its list"),
    ("is cut at the side of its box", "cut at the side of its box"),
    ("lies outside its panel", "outside its panel"),
    ("reaches beyond its button", "caption beyond its button"),
    ("is covered by", "covered by a picture"),
    ("is under", "under a bar or panel of another layer"),
    ("runs into", "lines run into the block below"),
    ("starts left of", "text starts left of its list"),
    ("empty strip", "list at rest with an empty strip"),
    ("overlaps", "overlaps another label"),
    ("rests with nothing of what it holds", "list dragged past its end shows nothing"),
    ("still moves after", "list never comes to its end"),
    ("takes a touch", "list takes no touch"),
    ("left the screen for", "a drag left the screen"),
]
# The walk's other checks, by their prefix.
OTHER_KINDS = [
    ("text: ", "text: a glyph or a word break"),
    ("taps: ", "taps: a click lands elsewhere"),
    ("log: ", "log: a missing name or a caught exception"),
    ("a label shows the key", "a key shown for its text"),
]

RUN = re.compile(r"^\[ RUN      \] (?:\w+/)?ScreenWalkTest\.(\w+)/(\w+)")
FIGURES = re.compile(r"^\[walk\] (.*) at (\d+x\d+): (\d+) screens checked, (\d+) faults on (\d+) screens(?:, (\d+) of the other checks)?")
FAULT = re.compile(r"^\[(#\d+ [^\]]+|the [^\]]+)\] (.*)$")
OTHER = re.compile(r"^(log|text|taps): (.*)$")


def kind_of(text):
    for prefix, kind in OTHER_KINDS:
        if text.startswith(prefix):
            return kind
    for phrase, kind in KINDS:
        if phrase in text:
            return kind
    return "other"


_folders = {}

# The entries named for what they show rather than by a layout, by their words.
ENTRY_FOLDERS = [
    ("the harbour", "harbour"), ("the battle of", "battle"), ("a toast naming a friend", "social"),
    ("another player's fleet", "lineup"), ("the formation view", "lineup"), ("the block's confirmation", "social"),
    ("the guild rules", "guild"), ("the game masters' alert", "profile"), ("campaign map", "campaign"),
    ("the tutorial's talk", "tutorial"), ("the prologue", "tutorial"), ("a campaign's talk", "campaign"),
]


def layout_like(name):
    """A layout or scene name (panel_rename, baseUI), not a word of an entry's description."""
    return bool(name) and name != "screen" and ("_" in name or re.search(r"[a-z][A-Z]", name) is not None)


def folder_of(fault):
    """The feature folder whose code names the faulty text's layout (else the list's, else the
    entry's screen), or '?'."""
    # The tutorial's talk box over a screen is the tutorial's to place.
    if fault["entry"].startswith("the tutorial's talk"):
        return "tutorial"
    entry_words = fault["entry"].split()
    names = [fault["unit"], fault["moment"].replace("the list ", "").split("/")[0]]
    names += entry_words[1:2] if fault["entry"].startswith("#") else []
    for name in names:
        if not layout_like(name):
            continue
        if name not in _folders:
            found = "?"
            try:
                out = subprocess.run(["grep", "-rlF", '"' + name + '"', os.path.join(ROOT, "src")],
                                     capture_output=True, text=True).stdout.split()
                # The module list in game/ names every screen: not the owner.
                folders = sorted({os.path.relpath(p, os.path.join(ROOT, "src")).split(os.sep)[0] for p in out} - {"game"})
                if folders:
                    found = "/".join(folders)
            except OSError:
                pass
            _folders[name] = found
        if _folders[name] != "?":
            return _folders[name]
    for words, folder in ENTRY_FOLDERS:
        if words in fault["entry"]:
            return folder
    return "?"


def main(paths):
    runs = collections.OrderedDict()  # (scenario, size) -> {"figures": [...], "faults": [...]}
    test, size = None, None
    for path in paths:
        with open(path, errors="replace") as f:
            for raw in f:
                line = raw.rstrip("\n")
                m = RUN.match(line)
                if m:
                    test, param = m.groups()
                    size = re.sub(r"^\D*", "", param)
                    continue
                m = FIGURES.match(line)
                if m:
                    name, at, checked, faults, screens, _ = m.groups()
                    scenario = "live" if name.startswith("live") else "stock"
                    runs.setdefault((scenario, at), {"figures": [], "faults": []})["figures"].append(
                        (name, int(checked), int(faults), int(screens)))
                    continue
                m = FAULT.match(line)
                if m and test:
                    entry, rest = m.groups()
                    scenario = "live" if "LiveServer" in test else "stock"
                    moment, _, what = rest.partition(": ") if rest.startswith(("as it opens", "the list ")) and ": " in rest else ("", "", rest)
                    unit = what.split(":", 1)[0] if ": label " in what else ""
                    runs.setdefault((scenario, size), {"figures": [], "faults": []})["faults"].append(
                        {"test": test, "entry": entry, "moment": moment, "what": what, "unit": unit})
    out = []
    for (scenario, at), run in runs.items():
        checked = sum(f[1] for f in run["figures"])
        faults = run["faults"]
        other = [f for f in faults if any(f["what"].startswith(p) for p, _ in OTHER_KINDS)]
        tree = [f for f in faults if f not in other]
        on = lambda fs: len({f["entry"] + " (" + f["test"] + ")" for f in fs})
        out.append("=" * 100)
        out.append("%s scenario at %s: %d screens checked with screenFaults: %d faults on %d screens; "
                   "the other checks: %d faults on %d screens"
                   % (scenario, at, checked, len(tree), on(tree), len(other), on(other)))
        for name, c, n, s in run["figures"]:
            out.append("    %-28s %4d screens, %4d node-tree faults on %3d screens" % (name, c, n, s))
        out.append("  by kind:")
        for kind, n in collections.Counter(kind_of(f["what"]) for f in faults).most_common():
            out.append("    %4d  %s" % (n, kind))
        out.append("  by folder and screen:")
        by_folder = collections.defaultdict(collections.Counter)
        for f in faults:
            by_folder[folder_of(f)][f["entry"]] += 1
        for folder in sorted(by_folder):
            out.append("    %s: %d" % (folder, sum(by_folder[folder].values())))
            for entry, n in sorted(by_folder[folder].items(), key=lambda e: int(e[0][1:].split()[0]) if e[0].startswith("#") else 0):
                out.append("        %4d  %s" % (n, entry))
        out.append("  distinct faults (each once, with the entries it was seen on):")
        distinct = collections.OrderedDict()
        for f in faults:
            # A list's own fault names the list, which its moment holds.
            what = f["moment"] + ": " + f["what"] if f["moment"].startswith("the list ") and ": label " not in f["what"] else f["what"]
            distinct.setdefault((folder_of(f), kind_of(f["what"]), what), []).append(f["entry"])
        for (folder, kind, what), entries in sorted(distinct.items(), key=lambda d: (d[0][0], d[0][1])):
            seen = sorted(set(entries), key=entries.index)
            out.append("    %s | %s | %s | on %s" % (folder, kind, what, ", ".join(seen)))
        out.append("  every fault:")
        for f in faults:
            where = (" [" + f["moment"] + "]") if f["moment"] else ""
            out.append("    %s | %s | %s%s | %s" % (folder_of(f), kind_of(f["what"]), f["entry"], where, f["what"]))
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1:])
