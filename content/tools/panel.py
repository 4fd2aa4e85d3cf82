#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The grading panel's figures and the levels they give.

Every question of the game's base was answered blind by three readers who did
not see its level; each estimated the share (%) of adult Russian-speaking
players who would know the answer. content/panel.tsv keeps, per question id,
the three estimates. The level follows from them alone: questions are ranked by
the median estimate (then the mean, then the id), best known first, and the
ranking is cut into fifteen equal parts, so level 1 is what nearly everyone
knows and level 15 what very few do, with as many questions on every level.

  panel.py grade SHEETS_DIR OUTPUTS_DIR -o content/panel.tsv
        estimates from blind sheets (id, question, A..D) and readers' answers
        (id, answer, share, note), three readers per question
  panel.py apply content/panel.tsv SOURCE_FILE... -o QUESTIONS_DIR [--drop ID,...]
        writes the questions, levels from the panel, as level-NN.txt files;
        within a level the topics take turns, so the first ten vary
  panel.py check content/panel.tsv QUESTIONS_DIR
        every question has its panel row and the level the panel gives
"""
import argparse
import collections
import glob
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import questions as Q  # noqa: E402

LEVELS = 15


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    return rows[0], rows[1:]


def read_panel(path):
    _, rows = read_tsv(path)
    return {r[0]: [float(x) for x in r[1:4]] for r in rows}


def levels_from_panel(panel):
    def key(i):
        shares = panel[i]
        return (-statistics.median(shares), -statistics.fmean(shares), i)

    ranked = sorted(panel, key=key)
    n = len(ranked)
    return {i: 1 + rank * LEVELS // n for rank, i in enumerate(ranked)}


def cmd_grade(args):
    estimates = collections.defaultdict(list)
    for out in sorted(glob.glob(os.path.join(args.outputs, "*.tsv"))):
        _, rows = read_tsv(out)
        for r in rows:
            estimates[r[0]].append(float(r[2].replace(",", ".")))
    bad = {i: v for i, v in estimates.items() if len(v) != 3}
    if bad:
        sys.exit("questions without exactly three estimates: %s" % sorted(bad)[:10])
    with open(args.o, "w", encoding="utf-8") as f:
        f.write("id\treader1\treader2\treader3\n")
        for i in sorted(estimates):
            f.write("%s\t%s\n" % (i, "\t".join("%g" % s for s in estimates[i])))


def cmd_apply(args):
    panel = read_panel(args.panel)
    drop = set(filter(None, (args.drop or "").split(",")))
    blocks = []
    for path in args.files:
        for b in Q.read_blocks(path):
            if Q.is_question(b):
                f = Q.fields(b)
                if f["id"] not in drop:
                    blocks.append((f, b))
    ids = [f["id"] for f, _ in blocks]
    missing = [i for i in ids if i not in panel]
    if missing:
        sys.exit("questions without panel figures: %s" % missing[:10])
    # Rank only the questions that stay.
    levels = levels_from_panel({i: panel[i] for i in ids})
    by_level = collections.defaultdict(lambda: collections.defaultdict(list))
    for f, b in blocks:
        lv = levels[f["id"]]
        b = ["level: %d" % lv if line.startswith("level:") else line for line in b]
        by_level[lv][f["topic"]].append(b)
    os.makedirs(args.o, exist_ok=True)
    for old in glob.glob(os.path.join(args.o, "*.txt")):
        os.remove(old)
    for lv in range(1, LEVELS + 1):
        topics = by_level[lv]
        # Topics take turns, the fullest first, so any ten in a row vary.
        order = []
        queues = {t: list(v) for t, v in topics.items()}
        while any(queues.values()):
            for t in sorted(queues, key=lambda t: (-len(queues[t]), t)):
                if queues[t]:
                    order.append(queues[t].pop(0))
        with open(os.path.join(args.o, "level-%02d.txt" % lv), "w", encoding="utf-8") as f:
            f.write("\n\n".join("\n".join(b) for b in order) + "\n")
    # Keep only the rows of questions that stay.
    with open(args.panel, "w", encoding="utf-8") as f:
        f.write("id\treader1\treader2\treader3\n")
        for i in sorted(ids):
            f.write("%s\t%s\n" % (i, "\t".join("%g" % s for s in panel[i])))


def cmd_check(args):
    panel = read_panel(args.panel)
    files = sorted(glob.glob(os.path.join(args.questions, "*.txt")))
    found = list(Q.all_questions(files))
    problems = []
    ids = [q.get("id") for q in found]
    if None in ids:
        problems.append("%d questions have no '# id:' line" % ids.count(None))
    extra = set(panel) - set(ids)
    if extra:
        problems.append("panel rows without a question: %s" % sorted(extra)[:10])
    known = {i: panel[i] for i in ids if i in panel}
    unknown = [i for i in ids if i and i not in panel]
    if unknown:
        problems.append("questions without panel figures: %s" % unknown[:10])
    levels = levels_from_panel(known)
    wrong = [(q["id"], q["level"], levels[q["id"]]) for q in found if q.get("id") in levels and int(q["level"]) != levels[q["id"]]]
    if wrong:
        problems.append("%d questions are not on the panel's level (id, level, panel's level): %s" % (len(wrong), wrong[:10]))
    for p in problems:
        print("panel check: " + p)
    if problems:
        sys.exit(1)
    counts = collections.Counter(levels.values())
    print("panel check: %d questions, each on the level its three estimates give (per level: %s)"
          % (len(found), " ".join(str(counts[lv]) for lv in range(1, LEVELS + 1))))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    a = sub.add_parser("grade"); a.add_argument("sheets"); a.add_argument("outputs"); a.add_argument("-o", required=True)
    a = sub.add_parser("apply"); a.add_argument("panel"); a.add_argument("files", nargs="+"); a.add_argument("-o", required=True); a.add_argument("--drop")
    a = sub.add_parser("check"); a.add_argument("panel"); a.add_argument("questions")
    args = ap.parse_args()
    {"grade": cmd_grade, "apply": cmd_apply, "check": cmd_check}[args.cmd](args)


if __name__ == "__main__":
    main()
