#!/usr/bin/env python3
"""Completes a Chinese .ts file after lupdate: every unfinished entry whose
source text is already Chinese gets that text as its translation, so that only
the English source texts (report headings, file types, the updater's texts)
are left for a person to translate. Entries translated by hand stay as they
are.

    fill-chinese-sources.py FILE.ts...
"""
import re
import sys

CJK = re.compile('[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]')
MESSAGE = re.compile(r'<message>.*?</message>', re.S)
SOURCE = re.compile(r'<source>(.*?)</source>', re.S)
UNFINISHED = re.compile(r'<translation type="unfinished">\s*</translation>')


def fill(path):
    # A text edit, not an XML rewrite: the file keeps lupdate's layout and
    # escapes, and the source is copied escaped as it stands.
    with open(path, encoding='utf-8') as f:
        text = f.read()
    filled = 0

    def complete(match):
        nonlocal filled
        block = match.group(0)
        source = SOURCE.search(block)
        if not source or not CJK.search(source.group(1)) or not UNFINISHED.search(block):
            return block
        filled += 1
        return UNFINISHED.sub(lambda _: '<translation>' + source.group(1) + '</translation>', block)

    text = MESSAGE.sub(complete, text)
    if filled:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
    print(f'{path}: {filled} Chinese source texts kept as their translation')


if __name__ == '__main__':
    for p in sys.argv[1:]:
        fill(p)
