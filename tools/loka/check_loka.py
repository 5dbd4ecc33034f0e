#!/usr/bin/env python3
"""Check the localisation table resources/data/Loka.txt.

The file is cut exactly as the app's line cutter does it:
  - lines end at every line feed and nowhere else (a carriage return stays in the last field);
  - the first line is a header and is skipped;
  - every later line, an empty last line included, is one row;
  - fields are separated by ";" outside quotes; a double quote toggles the quoted state and is
    not copied; two double quotes in a row copy one double quote and toggle the state once.

Every row must hold a key that begins with "$" and five non-empty texts (German, English,
French, Dutch, Italian), and no key may appear twice. A few further checks catch mistakes that
the cutter would accept silently: a stray carriage return, a text that starts with "$" (a label
would look it up again), "//" in a text (a label would cut the text there), and parameter
markers ("$%" + index) that differ between the languages of one row.

With --landmarks FILE every landmark of the landmark file (cut with "," by the same rules) must
have its description key: "$_Building_Description_" + its name without blanks, apostrophes and
full stops. With --keys FILE every key listed there (one per line) must have a row.

Usage: check_loka.py [LOKA] [--landmarks FILE] [--keys FILE] [--quiet]
Exit status 0 when the table is sound, 1 when a check fails, 2 when a file cannot be read.
"""

import argparse
import os
import re
import sys

LANGUAGES = ("German", "English", "French", "Dutch", "Italian")
DESCRIPTION_STEM = "$_Building_Description_"
MARKER = re.compile(r"\$%(\d+)")


def cut_line(line, separator):
    """Cut one line into fields by the cutter's quote rules."""
    fields = []
    current = []
    outside_quotes = True
    i = 0
    while i < len(line):
        ch = line[i]
        if ch == '"':
            if i + 1 < len(line) and line[i + 1] == '"':
                current.append('"')
                i += 1
            outside_quotes = not outside_quotes
        elif ch == separator and outside_quotes:
            fields.append("".join(current))
            current = []
        else:
            current.append(ch)
        i += 1
    fields.append("".join(current))
    return fields


def cut_text(text, separator):
    """Cut a whole file: (line number, fields) for every line after the header."""
    lines = text.split("\n")
    return [(number, cut_line(line, separator)) for number, line in enumerate(lines[1:], start=2)]


def description_key(landmark_name):
    """The description key that the history mode composes from a landmark's name."""
    return DESCRIPTION_STEM + "".join(c for c in landmark_name if c not in " '.")


def check_rows(rows):
    """Return (errors, keys in file order) for the cut rows of the table."""
    errors = []
    seen = {}
    keys = []
    for number, fields in rows:
        where = "line %d" % number
        if fields == [""]:
            errors.append("%s: empty line (gives a row with an empty key and no texts)" % where)
            continue
        key = fields[0]
        if not key.startswith("$"):
            errors.append("%s: key %r does not begin with \"$\"" % (where, key))
        if "//" in key or any(c.isspace() for c in key):
            errors.append("%s: key %r holds \"//\" or white space" % (where, key))
        if key in seen:
            errors.append("%s: duplicate key %s (first on line %d)" % (where, key, seen[key]))
        else:
            seen[key] = number
            keys.append(key)
        texts = fields[1:]
        if len(texts) != len(LANGUAGES):
            errors.append("%s: %s has %d texts, expected %d (check the quoting)"
                          % (where, key, len(texts), len(LANGUAGES)))
        markers = None
        for language, text in zip(LANGUAGES, texts):
            label = "%s: %s [%s]" % (where, key, language)
            if text == "":
                errors.append("%s: empty text" % label)
                continue
            if text.strip() == "":
                errors.append("%s: text of blanks only" % label)
            if "\r" in text:
                errors.append("%s: carriage return in text" % label)
            if text.startswith("$") and not MARKER.match(text):
                errors.append("%s: text begins with \"$\" and would be looked up again" % label)
            if "//" in text:
                errors.append("%s: \"//\" in text would cut it when a label shows it" % label)
            found = sorted(set(MARKER.findall(text)))
            if markers is None:
                markers = found
            elif found != markers:
                errors.append("%s: parameter markers %s differ from German %s"
                              % (label, found, markers))
    return errors, keys


def read_file(path):
    with open(path, "rb") as handle:
        raw = handle.read()
    return raw.decode("utf-8")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.normpath(os.path.join(here, "..", "..", "resources", "data", "Loka.txt"))
    parser = argparse.ArgumentParser(description="Check the localisation table.")
    parser.add_argument("loka", nargs="?", default=default, help="the table (default: %(default)s)")
    parser.add_argument("--landmarks", help="landmark file whose description keys must exist")
    parser.add_argument("--keys", help="file with one required key per line")
    parser.add_argument("--quiet", action="store_true", help="print errors only")
    args = parser.parse_args(argv)

    try:
        text = read_file(args.loka)
    except (OSError, UnicodeDecodeError) as error:
        print("cannot read %s: %s" % (args.loka, error), file=sys.stderr)
        return 2
    if text.startswith("\ufeff"):
        print("%s: starts with a byte order mark; the header would be fine but remove it"
              % args.loka, file=sys.stderr)
        return 1
    if "\n" not in text:
        print("%s: no rows after the header" % args.loka, file=sys.stderr)
        return 1

    errors, keys = check_rows(cut_text(text, ";"))
    known = set(keys)

    required = []
    try:
        if args.landmarks:
            for number, cells in cut_text(read_file(args.landmarks), ","):
                if not cells[0].strip().lstrip("+-").isdigit():
                    continue
                if len(cells) < 2:
                    errors.append("%s line %d: landmark row without a name" % (args.landmarks, number))
                    continue
                required.append((description_key(cells[1]), "landmark %r" % cells[1]))
        if args.keys:
            for line in read_file(args.keys).splitlines():
                if line.strip():
                    required.append((line.strip(), args.keys))
    except (OSError, UnicodeDecodeError) as error:
        print("cannot read a list: %s" % error, file=sys.stderr)
        return 2
    for key, origin in required:
        if key not in known:
            errors.append("missing key %s (%s)" % (key, origin))

    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print("%s: %d problem(s) in %d keys" % (args.loka, len(errors), len(keys)), file=sys.stderr)
        return 1
    if not args.quiet:
        print("%s: %d keys, each with %d texts; %d required keys present"
              % (args.loka, len(keys), len(LANGUAGES), len(required)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
