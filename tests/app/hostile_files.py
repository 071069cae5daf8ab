#!/usr/bin/env python3
"""Boots the game headless on damaged data folders, damaged copies of the assets
and odd screenshot targets. Every case must end as its row says (never a crash
or a hang), log the file and the reason, and keep the player's progress (or,
where the first-launch rule applies, keep it aside under a dated name).

usage: hostile_files.py QUILLRUN_EXE ASSETS_DIR [CASE_NAME_PART]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

EXE, ASSETS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
ONLY = sys.argv[3] if len(sys.argv) > 3 else ""
FRAMES = "90"
DEEP = 1_000_000
PROGRESS = {"Highscore": 777, "HostileFilesProgress": 4242}


def run(data, assets=None, extra=()):
    args = [EXE, "--headless", "--frames", FRAMES, "--data-dir", data]
    if assets:
        args += ["--assets", assets]
    args += list(extra)
    done = subprocess.run(args, capture_output=True, text=True, errors="replace", timeout=120)
    return done.returncode, done.stdout + done.stderr


def save_path(data):
    return os.path.join(data, "GameSave.data")


def read_save(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["entries"]


def put_progress(data):
    path = save_path(data)
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for key, value in PROGRESS.items():
        doc["entries"][key] = {"type": "int", "value": value}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)


def has_progress(path):
    try:
        entries = read_save(path)
    except (OSError, ValueError, KeyError):
        return False
    return all(entries.get(k, {}).get("value") == v for k, v in PROGRESS.items())


def write(path, text, mode="w"):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)
    with open(path, mode) as f:
        f.write(text)


def deep(n=DEEP):
    return "[" * n + "]" * n


def replace_with_folder(path):
    os.remove(path)
    os.mkdir(path)


def replace_with_link(path, target):
    os.remove(path)
    os.symlink(target, path)


def replace_with_fifo(path):
    os.remove(path)
    os.mkfifo(path)


def sparse(path, size):
    os.remove(path)
    with open(path, "wb") as f:
        f.truncate(size)


def set_pref(data, key, value=None, drop=False):
    path = os.path.join(data, "prefs.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    if drop:
        doc["entries"].pop(key, None)
    else:
        doc["entries"][key] = {"type": "int", "value": value}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f)


def tear_analytics(data):
    write(os.path.join(data, "analytics.jsonl"), '{"event":"tor', "a")
    # A launch on a new day sends an event.
    path = save_path(data)
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    doc["entries"].pop("LastLaunchedDateTime", None)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f)


def analytics_line_ended(data):
    with open(os.path.join(data, "analytics.jsonl"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    return len(lines) > 2 and lines[0] == '{"event":"tor' and all(json.loads(l) for l in lines[1:] if l) \
        and has_progress(save_path(data))


def aside_has_progress(data, prefix):
    names = [n for n in os.listdir(data) if n.startswith(prefix) and not n.endswith(".prev")]
    return len(names) == 1 and has_progress(os.path.join(data, names[0]))


def anim(assets):
    return os.path.join(assets, "Resources", "Animations", "FadeIn.anim")


def scene(assets, name):
    return os.path.join(assets, "Scenes", name + ".json")


def template(assets):
    return os.path.join(assets, "Resources", "Prefabs", "PermanentObjects.json")


# name, what the case does to the data folder (d) and assets copy (a), the exit
# code, texts the log must hold, and what must hold afterwards (None: the save
# keeps the player's progress).
CASES = [
    # The save file.
    ("save nested 1,000,000 deep", lambda d, a: write(save_path(d), '{"format": "quillrun-save", "version": 1, '
     '"entries": {"x": {"type": "int", "value": ' + deep() + '}}}'), 0,
     ["GameSave.data", "nested deeper than", "went back to the previous save"], None),
    ("save damaged by hand", lambda d, a: write(save_path(d), open(save_path(d)).read()[:40]), 0,
     ["GameSave.data", "not valid JSON", "went back to the previous save"], None),
    ("save of 50 MB", lambda d, a: write(save_path(d), " " * (50 << 20) + "{}"), 0,
     ["GameSave.data", "larger than 8 MB", "went back to the previous save"], None),
    ("save number beyond a double", lambda d, a: write(save_path(d), '{"format": "quillrun-save", "version": 1, '
     '"entries": {"x": {"type": "float", "value": 0.4e006699}}}'), 0,
     ["GameSave.data", "went back to the previous save"], None),
    # The first-launch rule keeps a save it would have deleted.
    ("prefs missing", lambda d, a: os.remove(os.path.join(d, "prefs.json")), 0,
     ["moved aside to", "GameSave.data.before-first-launch-"],
     lambda d: aside_has_progress(d, "GameSave.data.before-first-launch-")),
    ("prefs without the reset flag", lambda d, a: set_pref(d, "GameSaveResset", drop=True), 0,
     ["moved aside to", "GameSave.data.before-first-launch-"],
     lambda d: aside_has_progress(d, "GameSave.data.before-first-launch-")),
    # The preference store falls back to its previous generation.
    ("prefs nested 1,000,000 deep", lambda d, a: write(os.path.join(d, "prefs.json"), deep()), 0,
     ["prefs.json", "nested deeper than", "went back to the previous generation"], None),
    ("prefs number beyond a double", lambda d, a: write(os.path.join(d, "prefs.json"),
     '{"version": 1, "entries": {"a": {"type": "float", "value": 1e999999}}}'), 0,
     ["prefs.json", "went back to the previous generation"], None),
    ("remote settings nested 1,000,000 deep", lambda d, a: write(os.path.join(d, "remote_settings.json"), deep()),
     0, [], None),
    ("remote settings a folder", lambda d, a: os.mkdir(os.path.join(d, "remote_settings.json")), 0, [], None),
    # Analytics appends begin on a line of their own after a torn line.
    ("analytics torn last line", lambda d, a: tear_analytics(d), 0, [], analytics_line_ended),
    # The build's scenes: every unreadable one ends the run with 1, never a crash or a hang.
    ("first scene truncated", lambda d, a: write(scene(a, "Loader"), open(scene(a, "Loader")).read()[:100]), 1,
     ["Loader", "malformed JSON", "cannot be read; stopping"], None),
    ("first scene random bytes", lambda d, a: write(scene(a, "Loader"), bytes(range(256)) * 8, "wb"), 1,
     ["Loader", "cannot be read; stopping"], None),
    ("first scene empty", lambda d, a: write(scene(a, "Loader"), ""), 1, ["Loader", "cannot be read; stopping"], None),
    ("first scene an array", lambda d, a: write(scene(a, "Loader"), "[]"), 1,
     ["Loader", "a scene needs a list of objects", "cannot be read; stopping"], None),
    ("first scene a folder", lambda d, a: replace_with_folder(scene(a, "Loader")), 1,
     ["Loader", "folder", "cannot be read; stopping"], None),
    ("first scene nested 1,000,000 deep", lambda d, a: write(scene(a, "Loader"), '{"objects": ' + deep() + '}'), 1,
     ["Loader", "nested deeper than", "cannot be read; stopping"], None),
    ("first scene number beyond a double", lambda d, a: write(scene(a, "Loader"), '{"objects": [0.4e006699]}'), 1,
     ["Loader", "malformed JSON", "cannot be read; stopping"], None),
    ("first scene a pipe", lambda d, a: replace_with_fifo(scene(a, "Loader")), 1,
     ["Loader", "not a regular file", "cannot be read; stopping"], None),
    ("first scene of 100 GB", lambda d, a: sparse(scene(a, "Loader"), 100 << 30), 1,
     ["Loader", "larger than 64 MB", "cannot be read; stopping"], None),
    ("first scene linked out of the assets", lambda d, a: replace_with_link(
        scene(a, "Loader"), os.path.join(ASSETS, "Scenes", "Loader.json")), 1,
     ["Loader", "leads outside", "cannot be read; stopping"], None),
    ("first scene linked to an endless device", lambda d, a: replace_with_link(scene(a, "Loader"), "/dev/zero"), 1,
     ["Loader", "cannot be read; stopping"], None),
    ("second scene missing", lambda d, a: os.remove(scene(a, "Main")), 1,
     ["Main", "missing", "cannot be read; stopping"], None),
    ("build list a folder", lambda d, a: replace_with_folder(os.path.join(a, "build.json")), 1,
     ["build.json", "folder"], None),
    # Resources: logged with the file, the game goes on.
    ("template nested 1,000,000 deep", lambda d, a: write(template(a), '{"root": ' + deep() + '}'), 0,
     ["PermanentObjects", "nested deeper than"], None),
    ("template linked out of the assets", lambda d, a: replace_with_link(template(a), os.path.join(
        ASSETS, "Resources", "Prefabs", "PermanentObjects.json")), 0, ["PermanentObjects", "leads outside"], None),
    ("clip with fields of the wrong types", lambda d, a: write(anim(a), json.dumps({
        "name": 5, "length": "0.5", "curves": [7, {"path": "", "property": "color.a", "keys": "x"}],
        "events": [{"time": "x", "method": "M"}]})), 0, ["FadeIn.anim", 'field "name" is not a text'], None),
]

SHOT_CASES = [
    # name, what to make at the target (in folder t), exit code, log texts, check
    ("screenshot onto a folder", lambda t: os.mkdir(os.path.join(t, "shot.png")), 1,
     ["Could not save the last frame"], lambda t: os.path.isdir(os.path.join(t, "shot.png"))),
    ("screenshot onto a link", lambda t: (write(os.path.join(t, "kept"), "kept"),
                                          os.symlink(os.path.join(t, "kept"), os.path.join(t, "shot.png"))), 1,
     ["not a regular file", "Could not save the last frame"],
     lambda t: os.path.islink(os.path.join(t, "shot.png")) and open(os.path.join(t, "kept")).read() == "kept"),
    ("screenshot into a missing folder", lambda t: None, 1, ["does not exist", "Could not save the last frame"],
     lambda t: not os.path.exists(os.path.join(t, "missing"))),
    ("screenshot over a regular file", lambda t: write(os.path.join(t, "shot.png"), "old"), 0,
     ["Saved the last frame"], lambda t: open(os.path.join(t, "shot.png"), "rb").read(4) == b"\x89PNG"),
]


def main():
    failures = []
    root = tempfile.mkdtemp(prefix="quillrun-hostile-")
    try:
        # A player with progress: booted once, progress added, booted again so that
        # the previous generation of the save holds it too.
        player = os.path.join(root, "player")
        rc, log = run(player)
        assert rc == 0, log
        put_progress(player)
        rc, log = run(player)
        assert rc == 0 and has_progress(save_path(player)), log
        for name, damage, code, texts, check in CASES:
            if ONLY not in name:
                continue
            case = os.path.join(root, name.replace(" ", "_").replace(",", ""))
            data, assets = os.path.join(case, "data"), os.path.join(case, "assets")
            shutil.copytree(player, data, symlinks=True)
            shutil.copytree(ASSETS, assets, symlinks=True)
            damage(data, assets)
            try:
                rc, log = run(data, assets)
            except subprocess.TimeoutExpired:
                failures.append(f"{name}: hung")
                continue
            problems = [f"exit {rc}, wanted {code}"] if rc != code else []
            problems += [f"no '{t}' in the log" for t in texts if t not in log]
            kept = check(data) if check else has_progress(save_path(data))
            if not kept:
                problems.append("the player's progress is not where it should be")
            if problems:
                failures.append(f"{name}: " + "; ".join(problems) + "\n" + log[-3000:])
            else:
                print(f"ok: {name}")
            shutil.rmtree(case, ignore_errors=True)
        for name, make, code, texts, check in SHOT_CASES:
            if ONLY not in name:
                continue
            target = os.path.join(root, "shots-" + name.replace(" ", "_"))
            os.mkdir(target)
            make(target)
            shot = os.path.join(target, "missing", "shot.png") if "missing" in name else os.path.join(target, "shot.png")
            rc, log = run(os.path.join(target, "data"), extra=["--screenshot", shot])
            problems = [f"exit {rc}, wanted {code}"] if rc != code else []
            problems += [f"no '{t}' in the log" for t in texts if t not in log]
            if not check(target):
                problems.append("the target was changed")
            if problems:
                failures.append(f"{name}: " + "; ".join(problems) + "\n" + log[-3000:])
            else:
                print(f"ok: {name}")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
