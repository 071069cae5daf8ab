"""Helpers for the content scripts that each rewrite only their own top-level objects of
a scene file and keep the others' text as it stands."""
import csv
import io
import json
import textwrap


def spans(source):
    """(name, start, end) of every top-level object of the scene's text, and where its
    object list closes."""
    decoder = json.JSONDecoder()
    i = source.index("[", source.index('"objects"')) + 1
    out = []
    while True:
        while source[i] in " \t\r\n,":
            i += 1
        if source[i] == "]":
            return out, i
        o, end = decoder.raw_decode(source, i)
        out.append((o.get("name"), i, end))
        i = end


def dumped(o, column):
    """The object as indented JSON whose first line starts at `column`."""
    return textwrap.indent(json.dumps(o, indent=1), " " * column)[column:]


def append_missing_terms(path, rows):
    """Appends the terms (key, German, Spanish, French) whose key the table lacks; every
    existing line keeps its text, so a second run changes nothing."""
    source = path.read_text(encoding="utf-8")
    have = {row[0] for row in csv.reader(io.StringIO(source)) if row}
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    for key, de, es, fr in rows:
        if key not in have:
            have.add(key)
            writer.writerow([key, "", de, es, fr])
    if out.getvalue():
        path.write_text(source + ("" if source.endswith("\n") else "\n") + out.getvalue(), encoding="utf-8")


def with_roots(source, roots, mine):
    """Replaces the root objects of the scene for which `mine` holds by `roots`, added at
    the end; the others keep their text and the space before them."""
    decoder = json.JSONDecoder()
    begin = i = source.index("[", source.index('"objects"')) + 1
    kept, column, tail = [], None, ""
    while True:
        gap = i
        while source[i] in " \t\r\n,":
            i += 1
        if source[i] == "]":
            tail = source[gap:i].replace(",", "")
            close = i
            break
        o, end = decoder.raw_decode(source, i)
        if column is None:
            column = i - source.rindex("\n", 0, i) - 1
        if not mine(o):
            kept.append(source[gap:i].replace(",", "") + source[i:end])
        i = end
    kept += ["\n" + " " * column + dumped(o, column) for o in roots]
    return source[:begin] + ",".join(kept) + tail + source[close:]
