"""Helpers for the generators that write the game's scene and prefab files.

Each generator builds plain dicts and lists with these helpers and writes them with write_json,
which gives the same bytes for the same input (key order as built, two-space indent), so that
rerunning a generator reproduces the committed files. `python3 tools/<generator>.py --check`
compares instead of writing and exits 1 when a file would change.

Object and component dicts follow the content format of src/platform/content/content_library.h:
object keys "name", "id", "tag", "layer", "active", "position", "rotation" (Euler degrees),
"scale", "components", "children", "prefab", "set"; components are {"type": ..., fields...};
references are paths from a root ("Canvas/Home/Play"), "./child", "../sibling" or "#id".
UI rectangles use the canvas frame: x right, y down, (0, 0) the top-left corner.

Beside the object helpers: r3 rounds the numbers written to the files, Lcg gives seeded layouts
the same numbers everywhere, and service_fronts and music make objects every scene has. Next to
this module, seabed.py gives a seabed's heights, ui_kit.py the canvas widgets and layouts, and
level_panels.py the canvas parts both level scenes share.
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"


def obj(name, components=(), children=(), **props):
    """A scene object. Keyword props: id, tag, layer, active, position, rotation, scale, prefab, set."""
    o = {"name": name}
    for key in ("id", "prefab", "tag", "layer", "active", "position", "rotation", "scale", "set"):
        if key in props and props[key] is not None:
            o[key] = props[key]
    unknown = set(props) - {"id", "prefab", "tag", "layer", "active", "position", "rotation", "scale", "set"}
    if unknown:
        raise ValueError(f"unknown object keys {sorted(unknown)} on {name}")
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    """A component of the given type with its field values (None values are left out)."""
    c = {"type": type_name}
    for key, value in fields.items():
        if value is not None:
            c[key] = value
    return c


def binding(target, component, operation, argument=None):
    """A control binding: on use, call `operation` of `component` on the object at `target`."""
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    """A RectTransform. anchor_max defaults to anchor_min (a point anchor)."""
    if anchor_max is None:
        anchor_max = anchor_min
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                pivot=list(pivot), sizeDelta=list(size), anchoredPosition=list(pos))


def stretch(inset=0):
    """A RectTransform that fills its parent, `inset` canvas units in from each edge."""
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                sizeDelta=[-2 * inset, -2 * inset], anchoredPosition=[0, 0])


def r3(v, places=3):
    """A position, rotation or scale as a list of floats rounded to `places` decimals."""
    return [round(float(x), places) for x in v]


class Lcg:
    """A small deterministic generator (the same numbers on every Python)."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()


def service_fronts():
    """The service fronts every scene holds; each keeps itself across scene loads (a copy arriving
    with the next scene removes itself)."""
    return [
        obj("PlayState", [comp("MyStaticMannager")]),
        obj("AdsManager", [comp("Ads_Manager")]),
        obj("NetworkAAdsManager", [comp("MyAdmobAds_Manager")]),
        obj("NetworkBAdsManager", [comp("MyFaceBookAdMannager")]),
        obj("Analytics", [comp("MyAnalaytic")]),
    ]


def music(name, clip, volume):
    """A music player that plays `clip` over and over from the scene's start."""
    return obj(name, [comp("AudioSource", clip=clip, volume=volume, loop=True, playOnStart=True)])


def write_json(path, data, check=False):
    """Writes `data` to `path` (relative to content/ when not absolute); with check, compares."""
    path = pathlib.Path(path)
    if not path.is_absolute():
        path = CONTENT / path
    text = json.dumps(data, indent=2, ensure_ascii=False) + "\n"
    if check:
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            print(f"{path.relative_to(ROOT)} is out of date: rerun the generator", file=sys.stderr)
            return False
        return True
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")
    return True


def run(files):
    """Main for a generator: `files` maps content paths to data. --check compares instead."""
    check = "--check" in sys.argv[1:]
    ok = all([write_json(path, data, check) for path, data in files.items()])
    sys.exit(0 if ok else 1)
