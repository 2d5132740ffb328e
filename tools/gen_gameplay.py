"""Writes content/scenes/GamePlay.json, the treasure-hunt level scene, and its prefabs
(content/prefabs/Th*.json).

The scene has these parts:
- the service fronts (kept across scene loads by their own code; a copy arriving from the menu
  removes itself), the play-state record, the level controller with its clock, the level music
  and the sound-effect player;
- the reef: a seabed with its heightfield collider under a water surface at y = 0, rocks and
  coral with colliders, kelp;
- the start pose at the surface, the twelve divers (character i is Divers/Diver<ii>), each with
  its swimmer controller, body, collider and guidance arrow;
- the camera rig MyMianCamera (the follow camera with two views), the four fixed viewpoints
  Cam1..Cam4 and the camera switch;
- the 30 route objects Levels/Level<nn>: a chain of checkpoints matching the level's objective
  text, each revealing the next, ending in a chest that opens its lid; only the first is active;
- the air-tank group PumpFuelObjects, and the Creatures group: a spawner of roaming sharks off to
  the side of the routes, whose touch ends a run;
- the canvas with the information, play, pause, fail, complete, pain and loading panels, driven
  by one animator with a parameter per panel, and the play HUD's touch controls.

Routes are laid out from a seeded walk so that every pickup lies in open water: well above the
seabed (whose heights this script computes exactly as the seabed model does) and below the
surface, and within reach of a diver at cruising speed in a fraction of the level's time.

Run `python3 tools/gen_gameplay.py` after a change and commit the output; `--check` compares.
"""

import math

from content_kit import binding, comp, obj, rect, run, stretch

CONTROLLER = "LevelController"
SOUNDS = "Sounds"
CANVAS = "Canvas"
HUD = f"{CANVAS}/PlayHud"

# Physics and kit component names.
SPHERE_COLLIDER = "SphereCollider"
BOX_COLLIDER = "BoxCollider"
CAPSULE_COLLIDER = "CapsuleCollider"
HEIGHTFIELD_COLLIDER = "HeightfieldCollider"
RIGID_BODY = "RigidBody"
SWIMMER = "SwimmerController"
UNDERWATER = "UnderwaterEffect"

# Physics layers.
LAYER_DIVER = 8
LAYER_SCENERY = 9
LAYER_PICKUP = 10
SCENERY_MASK = 1 << LAYER_SCENERY

# Palette.
CARD = "#0f3557f0"
BACKDROP = "#021221b8"
TEAL = "#1fa99b"
CORAL = "#f08a24"
RED = "#d64550"
STEEL = "#24507a"
GOLD = "#ffd166"
WHITE = "#ffffff"
MUTED = "#bfe3ff"

CHARACTERS = 12
LEVELS = 30

# The sea. The water surface lies at y = 0; the seabed model is the default seabed of its seed,
# moved down by SEABED_POSITION (scale 1).
SURFACE_Y = 0.0
SEABED_SEED = 3
SEABED_POSITION = (0.0, -28.0, 55.0)
SEABED_SIZE = 240.0
SEABED_CELLS = 96
SEABED_RELIEF = 5.0
SEABED_FEATURE = 40.0
SEABED_OCTAVES = 4
SEABED_RIM = 8.0

# Where routes run: within ROUTE_RADIUS of the reef's centre, between these depths.
REEF_CENTRE = (0.0, 55.0)
ROUTE_RADIUS = 52.0
PICKUP_TOP = -4.0
PICKUP_BOTTOM = -16.0
SEABED_CLEARANCE = 5.0  # pickups stay at least this far above the seabed

START_POSITION = [0.0, SURFACE_Y, 0.0]
CRUISE_SPEED = 6.0

# Each level's pickups, in the order of its objective text, and its chest (0 wooden, 1 stone).
ROUTES = [
    ([], 0),
    ([("Map", 1)], 0),
    ([("Gem", 3)], 0),
    ([("Book", 5)], 1),
    ([("Necklace", 8)], 1),
    ([("Potion", 4)], 1),
    ([("Ingot", 4)], 1),
    ([("JewelleryBox", 2)], 0),
    ([("Bag", 3)], 0),
    ([("Sack", 3)], 0),
    ([("Necklace", 3)], 0),
    ([("Book", 2)], 0),
    ([("Sack", 3)], 0),
    ([("Gem", 3)], 0),
    ([("Potion", 4)], 0),
    ([("Potion", 2), ("Gem", 2), ("Sack", 2)], 0),
    ([("Bag", 2), ("Book", 2), ("Necklace", 1)], 0),
    ([("Gem", 3), ("Necklace", 2)], 0),
    ([("Ingot", 2)], 0),
    ([("Book", 2), ("Map", 1)], 0),
    ([("Ingot", 2), ("Potion", 2), ("Gem", 2)], 0),
    ([("Ingot", 4), ("Potion", 1), ("Sack", 2)], 0),
    ([("Ingot", 3), ("Bag", 1), ("Book", 2)], 0),
    ([("Ingot", 1), ("Bag", 1), ("Book", 1), ("Necklace", 2)], 0),
    ([("Ingot", 1), ("Potion", 1), ("Book", 1), ("Map", 1), ("Necklace", 2)], 0),
    ([("Sack", 3), ("Potion", 1), ("Book", 1), ("Gem", 1), ("Necklace", 1)], 0),
    ([("Sack", 1), ("Potion", 1), ("Book", 1), ("Gem", 1), ("Ingot", 1)], 0),
    ([("Sack", 1), ("Potion", 3), ("Ingot", 1), ("Gem", 1), ("Bag", 1), ("Book", 2)], 0),
    ([("Sack", 2), ("Book", 1), ("Map", 1), ("Necklace", 1), ("Gem", 1), ("Potion", 1)], 0),
    ([("Sack", 3), ("Book", 2), ("Map", 1), ("Necklace", 1)], 0),
]
# The first two levels ask for a golden box: their chest is tinted gold.
GOLDEN_CHEST_LEVELS = {0, 1}
COLOURWAYS = {"Gem": 6, "Map": 2, "Book": 3, "Necklace": 3, "Potion": 4, "Ingot": 3, "Bag": 3,
              "Sack": 2, "JewelleryBox": 3}

CHEST_SCALE = 2.0
CHEST_SIZE = (1.0, 0.55, 0.7)  # the chest model's body, before scaling
LID_OPEN_DEGREES = -105.0


def r3(v):
    return [round(float(x), 3) for x in v]


class Lcg:
    """A small deterministic generator (the same numbers on every Python)."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()


# --- The seabed's heights, as the seabed model computes them -----------------------------------

def _mix(h):
    h &= 0xFFFFFFFF
    h ^= h >> 16
    h = (h * 0x7FEB352D) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 0x846CA68B) & 0xFFFFFFFF
    h ^= h >> 16
    return h


def _hash_lattice(x, y, z, seed):
    h = _mix(seed ^ 0x68E31DA4)
    h = _mix(h ^ (x & 0xFFFFFFFF))
    h = _mix(h ^ ((y & 0xFFFFFFFF) * 0x27D4EB2F & 0xFFFFFFFF))
    return _mix(h ^ ((z & 0xFFFFFFFF) * 0x165667B1 & 0xFFFFFFFF))


_DIAGONAL = 0.70710678
_DIRECTIONS = [(1, 0), (-1, 0), (0, 1), (0, -1), (_DIAGONAL, _DIAGONAL), (-_DIAGONAL, _DIAGONAL),
               (_DIAGONAL, -_DIAGONAL), (-_DIAGONAL, -_DIAGONAL)]


def _fade(t):
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0)


def _gradient_noise(px, py, seed):
    cx, cy = math.floor(px), math.floor(py)
    fx, fy = px - cx, py - cy

    def corner(dx, dy):
        gx, gy = _DIRECTIONS[_hash_lattice(cx + dx, cy + dy, 0, seed) & 7]
        return gx * (fx - dx) + gy * (fy - dy)

    u, v = _fade(fx), _fade(fy)
    bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u
    top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u
    return 1.4142 * (bottom + (top - bottom) * v)


def _fractal_noise(px, py, seed, octaves):
    total_sum, amplitude, total = 0.0, 1.0, 0.0
    for octave in range(octaves):
        total_sum += amplitude * _gradient_noise(px, py, (seed + octave * 0x9E3779B9) & 0xFFFFFFFF)
        total += amplitude
        amplitude *= 0.5
        px, py = px * 2.0, py * 2.0
    return total_sum / total


def _smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def _ground_height(lx, lz):
    hills = SEABED_RELIEF * _fractal_noise(lx / SEABED_FEATURE, lz / SEABED_FEATURE, SEABED_SEED,
                                           SEABED_OCTAVES)
    edge = math.hypot(lx / (0.5 * SEABED_SIZE), lz / (0.5 * SEABED_SIZE))
    return hills + SEABED_RIM * _smoothstep(0.6, 1.3, edge)


_CELL = SEABED_SIZE / SEABED_CELLS
_SAMPLES = {}


def _sample(c, r):
    if (c, r) not in _SAMPLES:
        _SAMPLES[(c, r)] = _ground_height(c * _CELL - 0.5 * SEABED_SIZE, r * _CELL - 0.5 * SEABED_SIZE)
    return _SAMPLES[(c, r)]


def seabed_height(x, z):
    """World height of the seabed's triangulated surface above (x, z)."""
    ox = SEABED_POSITION[0] - 0.5 * SEABED_SIZE
    oz = SEABED_POSITION[2] - 0.5 * SEABED_SIZE
    last = SEABED_CELLS
    u = min(max((x - ox) / _CELL, 0.0), float(last))
    v = min(max((z - oz) / _CELL, 0.0), float(last))
    c, r = min(int(u), last - 1), min(int(v), last - 1)
    fu, fv = u - c, v - r
    h00, h11 = _sample(c, r), _sample(c + 1, r + 1)
    if fv >= fu:
        h = h00 + fv * (_sample(c, r + 1) - h00) + fu * (h11 - _sample(c, r + 1))
    else:
        h = h00 + fu * (_sample(c + 1, r) - h00) + fv * (h11 - _sample(c + 1, r))
    return SEABED_POSITION[1] + h


# --- Controls and widgets ----------------------------------------------------------------------

def op(operation, argument=None):
    return binding(CONTROLLER, "CanvasMannager", operation, argument)


def sound(operation):
    return binding(SOUNDS, "MyGamePlayMusicMannager", operation)


def click():
    return sound("OnClickSoundBtnFunction")


def text(name, value, size, layout, color=WHITE, align="Center", valign="Middle", active=None):
    return obj(name, [layout, comp("Text", text=value, fontSize=size, color=color, alignment=align,
                                   verticalAlignment=valign)], active=active)


def image(name, layout, sprite="white", color=WHITE, children=(), active=None, touches=None,
          extra=()):
    return obj(name, [layout, comp("Image", sprite=sprite, color=color, raycastTarget=touches),
                      *extra], children, active=active)


def icon(name, sprite, size, pos, anchor=(0.5, 0.5), color=WHITE):
    return image(name, rect(anchor, pivot=(0.5, 0.5), size=(size, size), pos=pos), sprite, color,
                 touches=False)


def button(name, label, layout, ops, color=TEAL, font=30, sprite_icon=None, active=None):
    """A button with a label (and an icon on its left); it clicks, then runs `ops`."""
    children = []
    if sprite_icon:
        children.append(icon("Icon", sprite_icon, 40, (34, 0), anchor=(0, 0.5)))
        children.append(text("Label", label, font,
                             comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                  pivot=[0.5, 0.5], sizeDelta=[-68, 0], anchoredPosition=[26, 0])))
    else:
        children.append(text("Label", label, font, stretch()))
    return obj(name, [layout, comp("Image", sprite="button", color=color),
                      comp("Button", onClick=[click()] + ops)], children, active=active)


def key_button(name, key, sprite, layout, color=STEEL):
    """An on-screen key of the touch-input layer, held while touched."""
    return obj(name, [layout, comp("Image", sprite="button", color=color),
                      comp("TouchKeyButton", key=key)], [icon("Icon", sprite, 44, (0, 0))])


def top_left(pos, size):
    return rect((0, 0), pivot=(0, 0), size=size, pos=pos)


def top_right(pos, size):
    return rect((1, 0), pivot=(1, 0), size=size, pos=pos)


def top_centre(pos, size):
    return rect((0.5, 0), pivot=(0.5, 0), size=size, pos=pos)


def bottom_left(pos, size):
    return rect((0, 1), pivot=(0, 1), size=size, pos=pos)


def bottom_right(pos, size):
    return rect((1, 1), pivot=(1, 1), size=size, pos=pos)


def bottom_centre(pos, size):
    return rect((0.5, 1), pivot=(0.5, 1), size=size, pos=pos)


def centre(pos, size):
    return rect((0.5, 0.5), pivot=(0.5, 0.5), size=size, pos=pos)


def panel(name, children, active=False, extra=()):
    return obj(name, [stretch(), *extra], children, active=active)


def card(size, children):
    return obj("Card", [centre((0, 0), size), comp("Image", sprite="panel", color=CARD)], children)


def on_show(*bindings):
    """Runs `bindings` each time the object is revealed during play."""
    return comp("RevealBindings", onReveal=list(bindings))


# --- Panels ------------------------------------------------------------------------------------

def information_panel():
    return panel("Information", [
        image("Backdrop", stretch(), "white", BACKDROP),
        card((760, 440), [
            text("Title", "YOUR DIVE", 44, top_centre((0, 28), (640, 60))),
            text("Objective", "", 28, top_centre((0, 104), (660, 200)), MUTED, valign="Top"),
            button("Play", "DIVE", bottom_centre((0, -32), (300, 90)), [op("PlayBtnFunction")],
                   TEAL, 40, "play"),
        ]),
    ], active=True)


def coin_counter():
    return obj("Coins", [top_left((24, 20), (210, 60)),
                         comp("Image", sprite="panel", color="#0b2540d0", raycastTarget=False)], [
        icon("Icon", "coin", 40, (32, 0), anchor=(0, 0.5)),
        text("Amount", "0", 30, comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                     pivot=[0.5, 0.5], sizeDelta=[-80, 0],
                                     anchoredPosition=[28, 0]), GOLD, align="Right"),
    ])


def read_out(name, sprite, pos, text_name, value):
    """An icon with its read-out; hidden until Play shows it in level mode."""
    return obj(name, [top_left(pos, (210, 60)),
                      comp("Image", sprite="panel", color="#0b2540d0", raycastTarget=False)], [
        icon("Icon", sprite, 40, (32, 0), anchor=(0, 0.5)),
        text(text_name, value, 30,
             comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                  sizeDelta=[-80, 0], anchoredPosition=[28, 0]), WHITE, align="Right"),
    ], active=False)


def air_bar():
    fill = obj("FuelBar", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                pivot=[0.5, 0.5], sizeDelta=[-12, -12], anchoredPosition=[0, 0]),
                           comp("Image", sprite="bar_fill", color="#5ff2e0",
                                fillMethod="Horizontal", raycastTarget=False)])
    # "Low" blinks the whole bar in the warning colour.
    warning = comp("Animator", parameters=[{"name": "Low", "default": False}],
                   pulses=[{"parameter": "Low", "target": "."}], pulsePeriod=0.6)
    return obj("MainFuelBar", [top_centre((0, 22), (380, 40)),
                               comp("Image", sprite="bar_frame", color=MUTED, raycastTarget=False),
                               warning], [
        fill,
        text("Label", "AIR", 22, rect((0, 0.5), pivot=(1, 0.5), size=(60, 40), pos=(-10, 0)),
             align="Right"),
    ])


def play_hud():
    return panel("PlayHud", [
        # The look area lies under every other control of the HUD.
        obj("Look", [rect((0.5, 0), (1, 1), pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)),
                     comp("TouchLookArea", degreesPerUnit=0.25)]),
        obj("Stick", [bottom_left((24, -24), (300, 300)),
                      comp("Image", sprite="stick_base", color="#ffffff60"),
                      comp("TouchStick", radius=90)],
            [icon("Knob", "stick_knob", 110, (0, 0), color="#ffffffa0")]),
        coin_counter(),
        read_out("DistanceIcon", "distance", (24, 92), "Amount", "0"),
        read_out("TimmerIcon", "clock", (24, 164), "Clock", "00:00"),
        air_bar(),
        key_button("Pause", "P", "pause", top_right((-24, 20), (80, 80))),
        key_button("NextView", "L", "camera", top_right((-120, 20), (80, 80))),
        key_button("SwitchCamera", "V", "camera", top_right((-216, 20), (80, 80)), TEAL),
        key_button("Ascend", "ascend", "ascend", bottom_right((-40, -176), (120, 120))),
        key_button("Descend", "descend", "descend", bottom_right((-40, -36), (120, 120))),
    ])


def slider_row(name, label, y, value, operation):
    return [
        text(name + "Label", label, 28, rect((0, 0), pivot=(0, 0.5), size=(150, 40), pos=(50, y)),
             align="Left"),
        obj(name + "Slider", [rect((0, 0), pivot=(0, 0.5), size=(360, 36), pos=(210, y)),
                              comp("Image", sprite="bar_frame", color=MUTED),
                              comp("Slider", minValue=0, maxValue=1, value=value,
                                   onValueChanged=[op(operation)])]),
    ]


def pause_panel():
    return panel("Pause", [
        image("Backdrop", stretch(), "white", BACKDROP),
        card((640, 500), [
            text("Title", "PAUSED", 48, top_centre((0, 26), (500, 64))),
            *slider_row("Sound", "Sound", 140, 1.0, "SoundSliderBtnFuntion"),
            *slider_row("Music", "Music", 210, 0.6, "MusicSliderBtnFunction"),
            button("Resume", "RESUME", bottom_centre((0, -130), (320, 84)),
                   [op("ResumeBtnFunction")], TEAL, 36, "play"),
            button("Restart", "RESTART", bottom_centre((-150, -28), (260, 80)),
                   [op("RestartBtnFunction")], STEEL, 28),
            button("Home", "HOME", bottom_centre((150, -28), (260, 80)), [op("HomeBtnFunction")],
                   STEEL, 28, "back"),
        ]),
    ])


def fail_panel():
    return panel("Fail", [
        image("Backdrop", stretch(), "white", BACKDROP),
        card((700, 460), [
            text("Title", "DIVE FAILED", 48, top_centre((0, 26), (560, 64))),
            text("Message", "Out of time or out of air. Try again?", 26,
                 top_centre((0, 96), (600, 40)), MUTED),
            button("ExtraTime", "+40 SECONDS", top_centre((-165, 160), (300, 84)),
                   [op("ExteraTimeBtnFunction")], CORAL, 26, "clock", active=False),
            button("SkipLevel", "SKIP LEVEL", top_centre((165, 160), (300, 84)),
                   [op("SkipLevelBtnFunction")], CORAL, 26, "play"),
            button("Restart", "RESTART", bottom_centre((-150, -32), (260, 80)),
                   [op("RestartBtnFunction")], TEAL, 28),
            button("Home", "HOME", bottom_centre((150, -32), (260, 80)), [op("HomeBtnFunction")],
                   STEEL, 28, "back"),
        ]),
    ], extra=[on_show(sound("GameOverSoundFunction"))])


def complete_panel():
    return panel("Complete", [
        image("Backdrop", stretch(), "white", BACKDROP),
        card((700, 460), [
            text("Title", "TREASURE FOUND!", 48, top_centre((0, 26), (600, 64))),
            obj("Coins", [top_centre((0, 100), (300, 56)),
                          comp("Image", sprite="panel", color="#0b2540e0", raycastTarget=False)], [
                icon("Coin", "coin", 40, (34, 0), anchor=(0, 0.5)),
                text("Label", "COINS EARNED", 22, comp("RectTransform", anchorMin=[0, 0],
                                                       anchorMax=[1, 1], pivot=[0.5, 0.5],
                                                       sizeDelta=[-76, 0],
                                                       anchoredPosition=[26, 0]), GOLD),
            ]),
            button("Next", "NEXT", top_centre((-165, 180), (300, 84)), [op("NextBtnFunction")],
                   TEAL, 34, "play"),
            button("DoubleCoins", "DOUBLE COINS", top_centre((165, 180), (300, 84)),
                   [op("DoubleYourCoinsBtnFunction")], CORAL, 26, "coin"),
            button("Restart", "RESTART", bottom_centre((-150, -32), (260, 80)),
                   [op("RestartBtnFunction")], STEEL, 28),
            button("Home", "HOME", bottom_centre((150, -32), (260, 80)), [op("HomeBtnFunction")],
                   STEEL, 28, "back"),
        ]),
    ], extra=[on_show(sound("GameCompleteSoundFunction"))])


def pain_panel():
    return image("PainFade", stretch(), "white", "#b0102080", active=False, touches=False)


def loading_panel():
    return image("Loading", stretch(), "white", "#06203a", [
        text("Title", "LOADING...", 56, centre((0, -20), (600, 80))),
        text("Tip", "Tip: air tanks appear when your air runs low.", 24,
             centre((0, 50), (700, 40)), MUTED),
    ], active=False)


PANELS = [
    # (object, animator parameter)
    ("Information", "InformationPannel"),
    ("PlayHud", "GamePlayPannel"),
    ("Fail", "GameFailPannel"),
    ("Complete", "GameCompletePannel"),
    ("Pause", "PausePannel"),
]


def canvas():
    animator = comp(
        "Animator",
        parameters=[{"name": p, "default": False} for _, p in PANELS],
        panels=[{"parameter": p, "panel": f"./{o}"} for o, p in PANELS],
        pulses=[{"parameter": "GameCompletePannel", "target": "./Complete/Card/DoubleCoins"}],
        transitionTime=0.3, pulsePeriod=1.2)
    return obj(CANVAS, [comp("Canvas", referenceResolution=[1280, 720], scaleMode="ScaleToFit"),
                        animator], [
        play_hud(), pain_panel(), information_panel(), pause_panel(), fail_panel(),
        complete_panel(), loading_panel(),
    ])


# --- The reef ----------------------------------------------------------------------------------

def mesh(kind, variant=0, color=None):
    return comp("MeshRenderer", mesh=kind, variant=variant, color=color)


def scenery():
    rng = Lcg(7)
    items = [
        obj("Seabed", [mesh("Seabed", SEABED_SEED), comp(HEIGHTFIELD_COLLIDER, seed=SEABED_SEED)],
            layer=LAYER_SCENERY, position=r3(SEABED_POSITION)),
        obj("WaterSurface", [mesh("WaterSurface", color="#8fd3ffb0")],
            position=[0, SURFACE_Y, 55]),
    ]
    rocks, corals, kelp = [], [], []
    for i in range(26):
        a = 2 * math.pi * i / 26 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(12, 62)
        x, z = REEF_CENTRE[0] + d * math.sin(a), REEF_CENTRE[1] + d * math.cos(a)
        s = rng.uniform(1.2, 3.0)
        y = seabed_height(x, z)
        rocks.append(obj(f"Rock{i:02d}", [mesh("Rock", 100 + i),
                                          comp(SPHERE_COLLIDER, radius=0.9)],
                         layer=LAYER_SCENERY, position=r3((x, y, z)),
                         rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s * 0.7, s))))
    for i in range(40):
        x = REEF_CENTRE[0] + rng.uniform(-58, 58)
        z = REEF_CENTRE[1] + rng.uniform(-58, 58)
        s = rng.uniform(1.0, 2.2)
        corals.append(obj(f"Coral{i:02d}", [mesh("Coral", 200 + i),
                                            comp(SPHERE_COLLIDER, radius=0.6,
                                                 center=[0, 0.6, 0])],
                          layer=LAYER_SCENERY, position=r3((x, seabed_height(x, z) - 0.1, z)),
                          rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s, s))))
    for i in range(30):
        x = REEF_CENTRE[0] + rng.uniform(-60, 60)
        z = REEF_CENTRE[1] + rng.uniform(-60, 60)
        kelp.append(obj(f"Kelp{i:02d}", [mesh("Kelp", 300 + i)],
                        position=r3((x, seabed_height(x, z) - 0.2, z)),
                        scale=r3((1.4, rng.uniform(1.2, 2.0), 1.4))))
    return obj("Reef", children=items + [obj("Rocks", children=rocks),
                                         obj("Corals", children=corals),
                                         obj("Kelp", children=kelp)])


# --- Prefabs -----------------------------------------------------------------------------------

def diver_prefab():
    arrow = obj("Arrow", [comp("MyArrow"), mesh("GuidanceArrow", color="#ffd166")],
                position=[0, 1.5, 0], active=False)
    return obj("ThDiver", [
        comp(SWIMMER, speed=CRUISE_SPEED, verticalSpeed=3,
             maxHeight=SURFACE_Y, solidLayers=SCENERY_MASK),
        comp(RIGID_BODY),
        comp(CAPSULE_COLLIDER, radius=0.45, height=1.8),
    ], [obj("Model", [mesh("Diver")]), arrow], tag="Player", layer=LAYER_DIVER)


def checkpoint_prefab():
    return obj("ThCheckpoint", [
        comp("NextPoint"),
        comp(SPHERE_COLLIDER, radius=1.6, isTrigger=True),
        comp("BusRotation", rotSpeed=45),
    ], [
        obj("Model", [mesh("Gem")], position=[0, -0.5, 0], scale=[2, 2, 2]),
        obj("Halo", [mesh("Ring", color="#7ff9ecb0")], scale=[2.6, 1, 2.6]),
    ], tag="EndPoint", layer=LAYER_PICKUP)


def chest_prefab():
    _, sy, sz = (CHEST_SCALE * v for v in CHEST_SIZE)
    lid_open = {"tracks": [{"target": "./Lid", "keys": [
        {"time": 0, "rotation": [0, 0, 0]},
        {"time": 1.2, "rotation": [LID_OPEN_DEGREES, 0, 0]},
    ]}]}
    return obj("ThChest", [
        comp("FinalPoint"),
        comp(SPHERE_COLLIDER, radius=2.2, center=[0, 0.8, 0], isTrigger=True),
        comp("AnimationPlayer", clip=lid_open),
    ], [
        obj("Body", [mesh("ChestBody")], scale=[CHEST_SCALE] * 3),
        obj("Lid", [mesh("ChestLid")], position=r3((0, sy, -0.5 * sz)), scale=[CHEST_SCALE] * 3),
        obj("Beacon", [mesh("Ring", color="#ffd166c0")], position=[0, 2.6, 0], scale=[3, 1, 3]),
    ], tag="EndPoint", layer=LAYER_PICKUP)


def tank_prefab():
    return obj("ThAirTank", [
        comp("MyScubaTank"),
        comp(SPHERE_COLLIDER, radius=1.4, isTrigger=True),
        comp("BusRotation", rotSpeed=60),
    ], [
        obj("Model", [mesh("AirTank")], position=[0, -0.9, 0], scale=[2.6, 2.6, 2.6]),
        obj("Halo", [mesh("Ring", color="#5ff2e0b0")], scale=[2.4, 1, 2.4]),
    ], layer=LAYER_PICKUP)


# --- Divers, cameras, routes, tanks -------------------------------------------------------------

def divers():
    return obj("Divers", children=[
        obj(f"Diver{i:02d}", prefab="ThDiver", position=START_POSITION, active=False,
            set={"SwimmerController.steeringSource": "CameraSwitch",
                 "Model:MeshRenderer.variant": i}) for i in range(CHARACTERS)])


def look_rotation(frm, to):
    dx, dy, dz = (to[k] - frm[k] for k in range(3))
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz))) % 360
    return [round(pitch, 2), round(yaw, 2), 0]


def cameras():
    def view(name, extra=(), **props):
        return obj(name, [comp("Camera", fieldOfView=62, nearClip=0.1, farClip=260,
                                clearColor="#5fb4e6", fogEnabled=True, fogColor="#8ccaf0",
                                fogDensity=0.004, seaSurface=True, waterLevel=SURFACE_Y),
                          comp(UNDERWATER, waterLevel=SURFACE_Y), *extra], **props)

    rig = obj("MyMianCamera", [comp(
        "VehicleCamera",
        MyPlayer=[f"Divers/Diver{i:02d}" for i in range(CHARACTERS)],
        smooth=0.3, distance=6, height=1.2, Angle=15, lineOfSightMask=SCENERY_MASK)], [
        view("MainView"),
        view("WideView", position=[0, 2.5, -5], rotation=[14, 0, 0]),
    ], position=[0, 3, -6])
    focus = (REEF_CENTRE[0], -12.0, REEF_CENTRE[1])
    spots = [(-42.0, -5.0, 18.0), (44.0, -8.0, 26.0), (40.0, -6.0, 96.0), (-38.0, -3.0, 92.0)]
    viewpoints = [obj(f"Cam{k + 1}", position=r3(p), rotation=look_rotation(p, focus))
                  for k, p in enumerate(spots)]
    switch = obj("CameraSwitch", [comp(
        "CameraManager", primaryCamera="MyMianCamera/WideView",
        secondaryCamera="MyMianCamera/MainView", playerController="Divers/Diver00",
        currentCameraInput="ThirdPersonCamera")])
    return [rig, *viewpoints, switch]


def in_open_water(p):
    x, y, z = p
    return (PICKUP_BOTTOM <= y <= PICKUP_TOP and
            y - seabed_height(x, z) >= SEABED_CLEARANCE and
            math.hypot(x - REEF_CENTRE[0], z - REEF_CENTRE[1]) <= ROUTE_RADIUS)


def route_points(level, count):
    """A seeded swim from the start pose: `count` pickups, then the chest's spot."""
    rng = Lcg(1000 + level)
    heading = rng.uniform(-30, 30)
    x, y, z = START_POSITION
    points = []
    while len(points) < count + 1:
        step = rng.uniform(22, 34) if points else rng.uniform(20, 28)
        turn = rng.uniform(-55, 55)
        for attempt in range(24):
            h = math.radians(heading + turn)
            cand = (x + step * math.sin(h), rng.uniform(PICKUP_BOTTOM + 1, PICKUP_TOP - 1),
                    z + step * math.cos(h))
            if not points:
                cand = (cand[0], rng.uniform(-7, -5), max(cand[2], 12.0))
            if len(points) == count:
                # The chest sits no lower than the way in, so the pillar under it is never in
                # the way.
                cand = (cand[0], min(y + rng.uniform(0, 3), PICKUP_TOP - 1), cand[2])
            if in_open_water(cand):
                break
            # Turn back towards the reef's centre and try again.
            to_centre = math.degrees(math.atan2(REEF_CENTRE[0] - x, REEF_CENTRE[1] - z))
            heading = to_centre
            turn = rng.uniform(-40, 40)
        else:
            raise SystemExit(f"level {level}: no open water for pickup {len(points)}")
        heading += turn
        x, y, z = cand
        points.append((x, y, z))
    return points


def route(level):
    items, chest_look = ROUTES[level]
    kinds = [kind for kind, n in items for _ in range(n)]
    points = route_points(level, len(kinds))
    names = [f"{kind}{k + 1}" for k, kind in enumerate(kinds)] + ["Chest"]
    children = []
    for k, kind in enumerate(kinds):
        children.append(obj(
            names[k], prefab="ThCheckpoint", position=r3(points[k]), active=(k == 0),
            components=[] if k == 0 else [on_show(sound("GameCheckPointSoundFunction"))],
            set={"NextPoint.NextEndPoint": f"../{names[k + 1]}",
                 "Model:MeshRenderer.mesh": kind,
                 "Model:MeshRenderer.variant": (level + k) % COLOURWAYS[kind]}))
    cx, cy, cz = points[-1]
    chest_set = {"Body:MeshRenderer.variant": chest_look, "Lid:MeshRenderer.variant": chest_look}
    if level in GOLDEN_CHEST_LEVELS:
        chest_set["Body:MeshRenderer.color"] = GOLD
        chest_set["Lid:MeshRenderer.color"] = GOLD
    children.append(obj("Chest", prefab="ThChest", position=r3(points[-1]), active=not kinds,
                        components=[on_show(sound("GameCheckPointSoundFunction"))] if kinds else [],
                        set=chest_set))
    # The chest rests on a ruined pillar rising from the seabed.
    ground = seabed_height(cx, cz)
    pillar_height = cy - ground + 2.0
    children.append(obj("Pillar", [mesh("Cylinder", color="#8a8f7a"),
                                   comp(BOX_COLLIDER, size=[1, 1, 1])],
                        layer=LAYER_SCENERY,
                        position=r3((cx, ground - 2.0 + 0.5 * pillar_height, cz)),
                        scale=r3((3.2, pillar_height, 3.2))))
    return obj(f"Level{level + 1:02d}", children=children, active=False)


def tanks():
    spots = []
    rng = Lcg(99)
    for k in range(10):
        a = 2 * math.pi * k / 10
        d = 14 + 30 * ((k * 7) % 10) / 10
        x, z = REEF_CENTRE[0] + d * math.sin(a), REEF_CENTRE[1] + d * math.cos(a)
        y = max(rng.uniform(-12, -5), seabed_height(x, z) + SEABED_CLEARANCE)
        spots.append((x, y, z))
    return obj("PumpFuelObjects", children=[
        obj(f"Tank{k + 1:02d}", prefab="ThAirTank", position=r3(p)) for k, p in enumerate(spots)],
        active=False)


# --- The scene ---------------------------------------------------------------------------------

def controller():
    def divers_list(child=None):
        return [f"Divers/Diver{i:02d}" + (f"/{child}" if child else "") for i in range(CHARACTERS)]

    return obj(CONTROLLER, [comp(
        "CanvasMannager",
        GamePlayPannel=HUD,
        PausePanel=f"{CANVAS}/Pause",
        CompletePanel=f"{CANVAS}/Complete",
        GameFailPanel=f"{CANVAS}/Fail",
        InformationPannel=f"{CANVAS}/Information",
        PainFadePannel=f"{CANVAS}/PainFade",
        LoadingPannel=f"{CANVAS}/Loading",
        MyLevels=[f"Levels/Level{n + 1:02d}" for n in range(LEVELS)],
        MyPlayer=divers_list(),
        MyPlayerIntailPos="StartPose",
        MyMianCamera="MyMianCamera",
        MyInfOText=f"{CANVAS}/Information/Card/Objective",
        PumpFuelObjects="PumpFuelObjects",
        FuelBar=f"{HUD}/MainFuelBar/FuelBar",
        MainFuelBar=f"{HUD}/MainFuelBar",
        FuelValues=1.0,
        TotalCoins=f"{HUD}/Coins/Amount",
        MyDistance=f"{HUD}/DistanceIcon/Amount",
        TimmerIcon=f"{HUD}/TimmerIcon",
        DistanceIcon=f"{HUD}/DistanceIcon",
        MyPlayerArrow=divers_list("Arrow"),
        MyMusicSlider=f"{CANVAS}/Pause/Card/MusicSlider",
        MySoundSlider=f"{CANVAS}/Pause/Card/SoundSlider",
        MyAudioSource="LevelMusic",
        DoubleYourCoinBtn=f"{CANVAS}/Complete/Card/DoubleCoins",
        ExteraTimmerBtn=f"{CANVAS}/Fail/Card/ExtraTime",
        SkipLevelBtn=f"{CANVAS}/Fail/Card/SkipLevel",
        MyCanvasAnimator=CANVAS,
    ), comp("Timer", timertext=f"{HUD}/TimmerIcon/Clock")])


def scene():
    return {"objects": [
        obj("PlayState", [comp("MyStaticMannager")]),
        obj("AdsManager", [comp("Ads_Manager")]),
        obj("AdmobAdsManager", [comp("MyAdmobAds_Manager")]),
        obj("FaceBookAdManager", [comp("MyFaceBookAdMannager")]),
        obj("Analytics", [comp("MyAnalaytic")]),
        controller(),
        obj("LevelMusic", [comp("AudioSource", clip="music_level", volume=0.6, loop=True,
                                playOnStart=True)]),
        obj(SOUNDS, [comp("AudioSource", volume=0.9),
                     comp("MyGamePlayMusicMannager", MyClickSound="click",
                          MySounds=["fanfare", "game_over", "chimes"])]),
        obj("Sun", [comp("Light", color="#fff4e0", intensity=1.1, ambient="#3f6482")],
            rotation=[60, -30, 0]),
        scenery(),
        obj("StartPose", position=START_POSITION, rotation=[0, 0, 0]),
        divers(),
        *cameras(),
        obj("Levels", children=[route(n) for n in range(LEVELS)]),
        tanks(),
        obj("Creatures", children=[
            # Off the routes' side of the reef, in open water well above the seabed's rim.
            obj("SharkSpawner", prefab="SharkSpawner", position=[80.0, -13.0, 60.0],
                scale=[0.8, 1.0, 0.8]),
        ]),
        canvas(),
    ]}


if __name__ == "__main__":
    run({
        "scenes/GamePlay.json": scene(),
        "prefabs/ThDiver.json": diver_prefab(),
        "prefabs/ThCheckpoint.json": checkpoint_prefab(),
        "prefabs/ThChest.json": chest_prefab(),
        "prefabs/ThAirTank.json": tank_prefab(),
    })
