#!/usr/bin/env python3
"""Keeps the interface's translation sources in step with the string table (standard library only).

  tools/translations.py update [LANG ...]   (default: en)

Reads resources/string_table.cpp and rewrites resources/translations/vellmora_LANG.ts: one
message per string id, with the Japanese text as its source and the id as its disambiguation
comment. A translation whose source text is unchanged is kept; a new id, or one whose Japanese
text changed, is marked unfinished with the old translation (if any) left for the translator.
Ids no longer in the table are dropped. The build turns the .ts files into .qm files with Qt's
lrelease; the shell's tests refuse unfinished or missing translations.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "resources", "string_table.cpp")
CONTEXT = "strings"


def unescape_c(literal):
    return literal.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def read_table(path=TABLE):
    """{id: Japanese text} from the table's `{id, "text" "text"...}` entries."""
    text = open(path, encoding="utf-8").read()
    entries = {}
    for match in re.finditer(r'\{(\d+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', text):
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2))
        entries[int(match.group(1))] = "".join(unescape_c(p) for p in parts)
    return entries


def read_ts(path):
    """{id: (source, translation, finished)} from a .ts file; empty when it does not exist."""
    if not os.path.exists(path):
        return {}
    messages = {}
    for message in ET.parse(path).getroot().iter("message"):
        comment = message.findtext("comment") or ""
        if not comment.isdigit():
            continue
        translation = message.find("translation")
        finished = translation is not None and translation.get("type") not in (
            "unfinished", "obsolete", "vanished")
        messages[int(comment)] = (message.findtext("source") or "",
                                  (translation.text or "") if translation is not None else "",
                                  finished)
    return messages


def write_ts(path, language, table, translations):
    """translations: {id: (translation, finished)}."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}" sourcelanguage="ja">', "<context>",
             f"    <name>{CONTEXT}</name>"]
    for string_id in sorted(table):
        text, finished = translations.get(string_id, ("", False))
        kind = "" if finished else ' type="unfinished"'
        lines += ["    <message>",
                  f"        <source>{escape(table[string_id])}</source>",
                  f"        <comment>{string_id}</comment>",
                  f"        <translation{kind}>{escape(text)}</translation>",
                  "    </message>"]
    lines += ["</context>", "</TS>", ""]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def update(language):
    path = os.path.join(ROOT, "resources", "translations", f"vellmora_{language}.ts")
    table = read_table()
    old = read_ts(path)
    translations = {}
    unfinished = 0
    for string_id, source in table.items():
        if string_id in old:
            old_source, text, finished = old[string_id]
            finished = finished and old_source == source
        else:
            text, finished = "", False
        translations[string_id] = (text, finished)
        unfinished += not finished
    write_ts(path, language, table, translations)
    print(f"{os.path.relpath(path, ROOT)}: {len(table)} strings, {unfinished} unfinished")
    return unfinished


def main(argv):
    if len(argv) < 2 or argv[1] != "update":
        print(__doc__, file=sys.stderr)
        return 2
    languages = argv[2:] or ["en"]
    return 1 if sum(update(language) for language in languages) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
