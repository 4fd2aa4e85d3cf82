#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers for curating the game's question source: ids, blind panel sheets, grading.

  questions.py ids FILE... --prefix E     give every block without one an `# id:` comment
  questions.py sheet FILE... --seed N -o SHEET.tsv
                                          blind sheet: id, question, answers A-D shuffled
  questions.py list FILE...               id, level, topic, question, right answer (TSV)
"""
import argparse
import random
import re
import sys

ID_RE = re.compile(r"^#\s*id:\s*(\S+)\s*$")


def read_blocks(path):
    """Blocks of a source file: lists of lines separated by blank lines."""
    blocks, cur = [], []
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.strip() == "":
                if cur:
                    blocks.append(cur)
                    cur = []
            else:
                cur.append(line)
    if cur:
        blocks.append(cur)
    return blocks


def fields(block):
    d = {"wrong": []}
    for line in block:
        m = ID_RE.match(line)
        if m:
            d["id"] = m.group(1)
        elif line.startswith("#"):
            continue
        elif line.startswith("+ "):
            d["right"] = line[2:]
        elif line.startswith("- "):
            d["wrong"].append(line[2:])
        elif ":" in line:
            k, v = line.split(":", 1)
            d[k.strip()] = v.strip()
    return d


def is_question(block):
    return any(l.startswith("q:") for l in block)


def cmd_ids(args):
    used = set()
    for p in args.files:
        for b in read_blocks(p):
            f = fields(b)
            if "id" in f:
                used.add(f["id"])
    n = 0
    for p in args.files:
        blocks = read_blocks(p)
        out = []
        for b in blocks:
            if is_question(b) and "id" not in fields(b):
                while True:
                    n += 1
                    new = "%s%04d" % (args.prefix, n)
                    if new not in used:
                        break
                used.add(new)
                b = ["# id: " + new] + b
            out.append("\n".join(b))
        with open(p, "w", encoding="utf-8") as f:
            f.write("\n\n".join(out) + "\n")


def all_questions(files):
    for p in files:
        for b in read_blocks(p):
            if is_question(b):
                yield fields(b)


def cmd_sheet(args):
    rng = random.Random(args.seed)
    rows = []
    for q in all_questions(args.files):
        answers = [q["right"]] + q["wrong"]
        rng.shuffle(answers)
        rows.append([q["id"], q["q"]] + answers)
    rng.shuffle(rows)
    with open(args.o, "w", encoding="utf-8") as f:
        f.write("id\tquestion\tA\tB\tC\tD\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def cmd_list(args):
    w = sys.stdout
    for q in all_questions(args.files):
        w.write("\t".join([q.get("id", ""), q.get("level", ""), q.get("topic", ""), q["q"], q["right"]]) + "\n")


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="cmd", required=True)
    a = sub.add_parser("ids"); a.add_argument("files", nargs="+"); a.add_argument("--prefix", required=True)
    a = sub.add_parser("sheet"); a.add_argument("files", nargs="+"); a.add_argument("--seed", type=int, default=1); a.add_argument("-o", required=True)
    a = sub.add_parser("list"); a.add_argument("files", nargs="+")
    args = ap.parse_args()
    {"ids": cmd_ids, "sheet": cmd_sheet, "list": cmd_list}[args.cmd](args)


if __name__ == "__main__":
    main()
