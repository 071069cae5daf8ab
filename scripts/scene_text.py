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


class IdBlock:
    """Object ids of one script: numbered up from `start` (exclusive) below `stop`, all
    inside the script's whole block."""

    def __init__(self, start, stop, block):
        self.next, self.stop, self.block = start, stop, block

    def __call__(self):
        self.next += 1
        assert self.next < self.stop and self.next in self.block, "the id block is used up"
        return self.next


def replace_template_children(path, mine, objects):
    """Replaces the children of a template's root for which `mine` holds by `objects`
    (added after the others); every other child keeps its text, one per line."""
    source = path.read_text()
    decoder = json.JSONDecoder()
    start = source.index("[", source.index('"children"')) + 1
    i, keep = start, []
    while True:
        while source[i] in " \t\r\n,":
            i += 1
        if source[i] == "]":
            close = i
            break
        o, end = decoder.raw_decode(source, i)
        if not mine(o):
            keep.append(source[i:end])
        i = end
    indent = "      "
    body = ",\n".join([indent + t for t in keep] + [indent + json.dumps(o, ensure_ascii=False) for o in objects])
    path.write_text(source[:start] + "\n" + body + "\n    " + source[close:])
    json.loads(path.read_text())


def put_root(source, root):
    """The scene's text with the top-level object of root's name replaced by root, or
    root appended to the objects when there is none of that name."""
    objects, close = spans(source)
    found = [(a, b) for name, a, b in objects if name == root["name"]]
    if found:
        a, b = found[0]
        return source[:a] + dumped(root, a - source.rindex("\n", 0, a) - 1) + source[b:]
    return source[:close].rstrip() + ",\n    " + dumped(root, 4) + "\n  " + source[close:]


def dumped(o, column):
    """The object as indented JSON whose first line starts at `column`."""
    return textwrap.indent(json.dumps(o, indent=1), " " * column)[column:]


def append_missing_terms(path, rows):
    """Appends the terms (key, German, Spanish, French), or (key, English, German,
    Spanish, French) for a key that is not its English text, whose key the table lacks;
    every existing line keeps its text, so a second run changes nothing."""
    source = path.read_text(encoding="utf-8")
    have = {row[0] for row in csv.reader(io.StringIO(source)) if row}
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    for row in rows:
        key, en, de, es, fr = row if len(row) == 5 else (row[0], "") + tuple(row[1:])
        if key not in have:
            have.add(key)
            writer.writerow([key, en, de, es, fr])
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
