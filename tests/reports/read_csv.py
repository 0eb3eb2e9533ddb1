#!/usr/bin/env python3
"""Prints a CSV file's records as a JSON array of arrays of strings, read the
way a laboratory system's import reads it: Python's csv module (RFC 4180
quoting, strict about malformed quotes), the file opened as UTF-8 with an
optional byte-order mark (utf-8-sig)."""
import csv
import json
import sys


def main():
    with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, strict=True))
    json.dump(rows, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
