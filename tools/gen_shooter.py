"""Writes content/scenes/GamePlayShooter.json, the hunting level scene, and the creature prefabs
(content/prefabs/<Kind>.json, <Kind>Body.json and SharkSpawner.json).

The scene has these parts:
- the service fronts (kept across scene loads by their own code; a copy arriving from the menu
  removes itself), the play-state record, the hunting controller and the level music;
- the sea: the water (the controller's MyWater, with its water volume), a seabed with its
  heightfield collider, rocks with colliders, coral and kelp, and the light;
- the start marker and the twelve diver templates (character i is DiverTemplates/HunterDiver<ii>:
  a first-person shooter diver with its view camera, body and collider tagged "Player"), the
  shared hit marker, and a scene camera that shows the sea while no diver is in it;
- the twelve level objects Levels/Level<nn>, all hidden until set-up shows the current one, each
  with one or more spawners (FishAI): way points tagged "WayPoint" below each spawner and spawn
  groups whose templates are the creature kinds the level's objective names;
- the air-tank group PumpFuelObjects, shown by the controller when the air runs low;
- the canvas with the briefing, play HUD (air bar with its "Low" warning, coins, caption, touch
  controls: stick, look area, fire, ascend, descend, pause), the divers' pain overlay, pause,
  fail, complete and loading panels, driven by one animator with a parameter per panel.

Creature prefabs: Shark, BigShark, BlueWhale, HumpbackWhale, Orca and Dolphin, each on the
creature layer (13) with a solid body collider (what the weapons hit and what touches the diver;
the diver's kinematic body makes those pairs report, so creatures need none), an attack-range
trigger, MyHeathDemage (MyFish the creature itself, MyRagdoll
its dead body <Kind>Body with FishRagDolls) and FishAttack. The spawner grows every fish by up to
(7, 5, 5) times (AIMove), so the models are built small and the collider sizes are in the
creature's own units, scaling with it.

SharkSpawner.json is a self-contained spawner of roaming sharks for other scenes: drop an
instance anywhere in open water (its way points lie within 30 units of it; its group object is
"RoamingSharks", so use one instance per scene or give each its own group name).

Every level's kill target can be met: the groups keep refilling as fish are killed (a tick every
few seconds per spawner), and the first fish of each level appear 0.5 s after set-up.

Run `python3 tools/gen_shooter.py` after a change and commit the output; `--check` compares.
"""

import math

from content_kit import binding, comp, obj, rect, run, stretch

CONTROLLER = "LevelController"
CANVAS = "Canvas"
HUD = f"{CANVAS}/PlayHud"
LEVEL_COUNT = 12
CHARACTERS = 12

# Physics layers.
LAYER_DIVER = 8
LAYER_SCENERY = 9
LAYER_PICKUP = 10
LAYER_CREATURE = 13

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

# The sea: the surface at y = 0, the seabed model (the default seabed of its seed) moved down by
# SEABED_POSITION at scale 1.
SURFACE_Y = 0.0
SEABED_SEED = 11
SEABED_POSITION = (0.0, -42.0, 20.0)
SEABED_SIZE = 240.0
SEABED_CELLS = 96
SEABED_RELIEF = 5.0
SEABED_FEATURE = 40.0
SEABED_OCTAVES = 4
SEABED_RIM = 8.0

# The diver starts floating at the surface, its view just above the water, looking down at the
# reef; the air drains from Play, and the water volume takes over when the view goes under.
START_POSITION = [0.0, 0.3, -50.0]
START_ROTATION = [0, 0, 0]
START_PITCH = 20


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
    return binding(CONTROLLER, "MyShootingMannager", operation, argument)


def text(name, value, size, layout, color=WHITE, align="Center", valign="Middle", active=None):
    return obj(name, [layout, comp("Text", text=value, fontSize=size, color=color, alignment=align,
                                   verticalAlignment=valign)], active=active)


def image(name, layout, sprite="white", color=WHITE, children=(), active=None, touches=None):
    return obj(name, [layout, comp("Image", sprite=sprite, color=color, raycastTarget=touches)],
               children, active=active)


def icon(name, sprite, size, pos, anchor=(0.5, 0.5), color=WHITE):
    return image(name, rect(anchor, pivot=(0.5, 0.5), size=(size, size), pos=pos), sprite, color,
                 touches=False)


def button(name, label, layout, ops, color=TEAL, font=30, sprite_icon=None, active=None):
    """A button with a label (and an icon on its left) that runs `ops`."""
    children = []
    if sprite_icon:
        children.append(icon("Icon", sprite_icon, 40, (34, 0), anchor=(0, 0.5)))
        children.append(text("Label", label, font,
                             comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                  pivot=[0.5, 0.5], sizeDelta=[-68, 0], anchoredPosition=[26, 0])))
    else:
        children.append(text("Label", label, font, stretch()))
    return obj(name, [layout, comp("Image", sprite="button", color=color),
                      comp("Button", onClick=ops)], children, active=active)


def icon_button(name, sprite, layout, ops, color=STEEL):
    return obj(name, [layout, comp("Image", sprite="button", color=color),
                      comp("Button", onClick=ops)], [icon("Icon", sprite, 44, (0, 0))])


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


def panel(name, children, active=False):
    return obj(name, [stretch()], children, active=active)


def card(size, children):
    return obj("Card", [centre((0, 0), size), comp("Image", sprite="panel", color=CARD)], children)


# --- Panels ------------------------------------------------------------------------------------

def information_panel():
    # The caption and the objective are written by the controller at set-up.
    return panel("Information", [
        image("Backdrop", stretch(), "white", BACKDROP),
        card((780, 460), [
            text("Caption", "", 44, top_centre((0, 28), (640, 60)), GOLD),
            text("Objective", "", 28, top_centre((0, 104), (680, 200)), MUTED, valign="Top"),
            button("Play", "HUNT", bottom_centre((0, -32), (300, 90)), [op("PlayBtnFunction")],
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


def air_bar():
    fill = obj("FuelBar", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                pivot=[0.5, 0.5], sizeDelta=[-12, -12], anchoredPosition=[0, 0]),
                           comp("Image", sprite="bar_fill", color="#5ff2e0",
                                fillMethod="Horizontal", raycastTarget=False)])
    warning = comp("Animator", parameters=[{"name": "Low", "default": False}],
                   pulses=[{"parameter": "Low", "target": "./Warning"}], pulsePeriod=0.6)
    return obj("MainFuelBar", [top_centre((0, 22), (380, 40)),
                               comp("Image", sprite="bar_frame", color=MUTED, raycastTarget=False),
                               warning], [
        fill,
        image("Warning", stretch(), "bar_frame", RED, touches=False),
        text("Label", "AIR", 22, rect((0, 0.5), pivot=(1, 0.5), size=(60, 40), pos=(-10, 0)),
             align="Right"),
    ])


def crosshair():
    return obj("Crosshair", [centre((0, 0), (44, 44))], [
        image("Across", centre((0, 0), (44, 4)), "white", "#ffffffc0", touches=False),
        image("Down", centre((0, 0), (4, 44)), "white", "#ffffffc0", touches=False),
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
        crosshair(),
        coin_counter(),
        air_bar(),
        icon_button("Pause", "pause", top_right((-24, 20), (80, 80)), [op("PauseBtnFunction")]),
        key_button("Fire", "fire", "fire", bottom_right((-200, -60), (150, 150)), RED),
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
            text("Title", "HUNT FAILED", 48, top_centre((0, 26), (560, 64))),
            text("Message", "Out of air, or a creature got you. Try again?", 26,
                 top_centre((0, 96), (620, 40)), MUTED),
            button("SkipLevel", "SKIP LEVEL", top_centre((0, 160), (320, 84)),
                   [op("SkipLevelBtnFunction")], CORAL, 26, "play"),
            button("Restart", "RESTART", bottom_centre((-150, -32), (260, 80)),
                   [op("RestartBtnFunction")], TEAL, 28),
            button("Home", "HOME", bottom_centre((150, -32), (260, 80)), [op("HomeBtnFunction")],
                   STEEL, 28, "back"),
        ]),
    ])


def complete_panel():
    return panel("Complete", [
        image("Backdrop", stretch(), "white", BACKDROP),
        card((700, 460), [
            text("Title", "HUNT COMPLETE!", 48, top_centre((0, 26), (600, 64))),
            text("Message", "Every creature of the job is down.", 26,
                 top_centre((0, 96), (600, 40)), MUTED),
            button("Next", "NEXT", top_centre((-165, 180), (300, 84)), [op("NextBtnFunction")],
                   TEAL, 34, "play"),
            button("DoubleCoins", "DOUBLE COINS", top_centre((165, 180), (300, 84)),
                   [op("DoubleYourCoinsBtnFunction")], CORAL, 26, "coin"),
            button("Restart", "RESTART", bottom_centre((-150, -32), (260, 80)),
                   [op("RestartBtnFunction")], STEEL, 28),
            button("Home", "HOME", bottom_centre((150, -32), (260, 80)), [op("HomeBtnFunction")],
                   STEEL, 28, "back"),
        ]),
    ])


def pain_overlay():
    return image("PainOverlay", stretch(), "white", "#b0102080", active=False, touches=False)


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
        play_hud(), pain_overlay(), information_panel(), pause_panel(), fail_panel(),
        complete_panel(), loading_panel(),
    ])


# --- The sea -----------------------------------------------------------------------------------

def mesh(kind, variant=0, color=None):
    return comp("MeshRenderer", mesh=kind, variant=variant, color=color)


def water():
    # The volume's box is only its extent: its collider takes no part in physics.
    depth = SURFACE_Y - SEABED_POSITION[1] + 20
    return obj("Water", [
        mesh("WaterSurface", color="#8fd3ffb0"),
        comp("BoxCollider", enabled=False, center=[0, -0.5 * depth, 0],
             size=[SEABED_SIZE, depth, SEABED_SIZE]),
        comp("WaterVolume"),
    ], position=[0, SURFACE_Y, SEABED_POSITION[2]], active=False)


def scenery():
    rng = Lcg(13)
    items = [obj("Seabed", [mesh("Seabed", SEABED_SEED), comp("HeightfieldCollider", seed=SEABED_SEED)],
                 layer=LAYER_SCENERY, position=r3(SEABED_POSITION))]
    cx, cz = SEABED_POSITION[0], SEABED_POSITION[2]
    rocks, corals, kelp = [], [], []
    for i in range(30):
        a = 2 * math.pi * i / 30 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(20, 95)
        x, z = cx + d * math.sin(a), cz + d * math.cos(a)
        s = rng.uniform(2.0, 5.0)
        rocks.append(obj(f"Rock{i:02d}", [mesh("Rock", 400 + i), comp("SphereCollider", radius=0.9)],
                         layer=LAYER_SCENERY, position=r3((x, seabed_height(x, z), z)),
                         rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s * 0.7, s))))
    for i in range(40):
        x, z = cx + rng.uniform(-95, 95), cz + rng.uniform(-95, 95)
        s = rng.uniform(1.2, 2.6)
        corals.append(obj(f"Coral{i:02d}", [mesh("Coral", 500 + i)],
                          position=r3((x, seabed_height(x, z) - 0.1, z)),
                          rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s, s))))
    for i in range(36):
        x, z = cx + rng.uniform(-100, 100), cz + rng.uniform(-100, 100)
        kelp.append(obj(f"Kelp{i:02d}", [mesh("Kelp", 600 + i)],
                        position=r3((x, seabed_height(x, z) - 0.2, z)),
                        scale=r3((1.6, rng.uniform(1.4, 2.6), 1.6))))
    return obj("Reef", children=items + [obj("Rocks", children=rocks),
                                         obj("Corals", children=corals),
                                         obj("Kelp", children=kelp)])


# --- Creatures ---------------------------------------------------------------------------------

class Kind:
    """A creature kind: its model (built `length` units long at the fish's own scale 1), health,
    chase step (units per frame) and attack range (units at scale 1). The range grows with the
    fish, up to 7 times; kept under 1.7 it stays within the physics grid's reach for one collider
    (a sphere of up to 24 units across), so that a crowd of creatures is not tested all against
    all."""

    def __init__(self, name, mesh_length, length, health, chase, reach, girth=0.32):
        self.name = name
        self.mesh_length = mesh_length
        self.length = length
        self.health = health
        self.chase = chase
        self.reach = reach
        self.girth = girth

    @property
    def model_scale(self):
        return round(self.length / self.mesh_length, 4)

    @property
    def body(self):
        return f"{self.name}Body"


KINDS = {k.name: k for k in [
    Kind("Shark", 3.0, 1.5, 100, 0.07, 1.4),
    Kind("BigShark", 5.0, 2.5, 300, 0.08, 1.7),
    Kind("BlueWhale", 18.0, 4.5, 500, 0.04, 1.7, girth=0.28),
    Kind("HumpbackWhale", 12.0, 3.6, 400, 0.045, 1.7, girth=0.3),
    Kind("Orca", 6.0, 2.4, 300, 0.075, 1.7),
    Kind("Dolphin", 2.4, 1.2, 100, 0.06, 1.4, girth=0.3),
]}


def creature_prefab(kind):
    side = round(kind.length * kind.girth, 3)
    # No body of its own: the diver's body is what makes a creature's pairs report, and creatures
    # overlapping one another then cost the physics step nothing.
    return obj(kind.name, [
        comp("BoxCollider", size=[side, side, kind.length]),
        comp("SphereCollider", radius=kind.reach, isTrigger=True),
        comp("MyHeathDemage", MyFish=".", health=kind.health, MyRagdoll=kind.body),
        comp("FishAttack", speed=kind.chase),
    ], [obj("Model", [mesh(kind.name)], scale=[kind.model_scale] * 3)], layer=LAYER_CREATURE)


def body_prefab(kind):
    # Belly up and greyed; it removes itself after a few seconds.
    return obj(kind.body, [comp("FishRagDolls")], [
        obj("Model", [mesh(kind.name, color="#8a9299")], rotation=[0, 0, 180],
            scale=[kind.model_scale] * 3),
    ])


def way_point(name, position):
    return obj(name, tag="WayPoint", position=r3(position))


def group(name, kind, max_ai, amount):
    return {"m_aigroupname": name, "m_perfebs": kind, "m_maxAi": max_ai, "m_spawnrate": 1,
            "m_aiAmount": amount, "m_enablespwaner": True, "m_randmizestats": False}


def spawner(name, position, groups, way_points, period=3.0, area=(30, 8, 30)):
    """A FishAI at `position` with its way points (offsets from it) and groups."""
    return obj(name, [comp("FishAI", m_spwantimmer=period, m_spwanArea=list(area), AIObject=groups)],
               [way_point(f"WayPoint{i}", p) for i, p in enumerate(way_points)],
               position=r3(position))


def ring(radius, count, rise, phase=0.0):
    """Way-point offsets round a spawner: `count` points on a ring, alternately `rise` up and down."""
    return [(radius * math.sin(phase + 2 * math.pi * i / count),
             rise if i % 2 == 0 else -rise,
             radius * math.cos(phase + 2 * math.pi * i / count)) for i in range(count)]


# Spawn sites in open water ahead of the start, (x, z); the height is set from the seabed.
SITES = {
    "North": (0.0, 10.0),
    "West": (-38.0, -8.0),
    "East": (38.0, -4.0),
    "FarNorth": (0.0, 48.0),
    "NorthWest": (-34.0, 36.0),
    "NorthEast": (34.0, 40.0),
}

# Each level: its spawners as (site, [(kind, most live, batch bound)]), matching its objective.
LEVELS = [
    [("North", [("BigShark", 3, 3)])],
    [("North", [("HumpbackWhale", 2, 3)]), ("West", [("Dolphin", 3, 4)])],
    [("North", [("BlueWhale", 2, 3)]), ("West", [("HumpbackWhale", 2, 3)]),
     ("East", [("Orca", 2, 3)])],
    [("North", [("HumpbackWhale", 2, 3), ("Orca", 2, 3)]), ("West", [("Shark", 3, 4)]),
     ("East", [("Dolphin", 3, 4)])],
    [("West", [("Shark", 3, 4)]), ("East", [("Dolphin", 3, 4)]),
     ("FarNorth", [("BlueWhale", 2, 3), ("HumpbackWhale", 2, 3)])],
    [("East", [("Dolphin", 3, 4)]), ("West", [("Shark", 3, 4)]),
     ("North", [("Orca", 2, 3), ("BlueWhale", 2, 3)])],
    [("North", [("Dolphin", 5, 5)]), ("West", [("HumpbackWhale", 2, 3), ("Orca", 2, 3)]),
     ("East", [("BigShark", 2, 3)])],
    [("North", [("Dolphin", 4, 4)]), ("NorthWest", [("BlueWhale", 2, 3)]),
     ("NorthEast", [("Orca", 2, 3)])],
    [("West", [("Dolphin", 3, 4)]), ("East", [("BigShark", 3, 4)]),
     ("North", [("HumpbackWhale", 2, 3)]), ("FarNorth", [("BlueWhale", 2, 3)])],
    [("North", [("Dolphin", 3, 4)]), ("East", [("BigShark", 2, 3)]),
     ("West", [("BlueWhale", 2, 3), ("HumpbackWhale", 2, 3)]), ("FarNorth", [("Orca", 2, 3)])],
    [("West", [("Dolphin", 3, 4)]), ("North", [("BigShark", 3, 4)]),
     ("East", [("HumpbackWhale", 2, 3)])],
    [("North", [("Dolphin", 5, 5)]), ("East", [("BigShark", 3, 4)]),
     ("West", [("BlueWhale", 2, 3), ("HumpbackWhale", 2, 3)]), ("FarNorth", [("Orca", 2, 3)])],
]

SWIM_DEPTH = 16.0  # spawners sit this far above the seabed, well under the surface


def site_position(site):
    x, z = SITES[site]
    return (x, min(seabed_height(x, z) + SWIM_DEPTH, SURFACE_Y - 12.0), z)


def level(index):
    spawners = []
    for s, (site, groups) in enumerate(LEVELS[index]):
        names = [f"L{index + 1:02d}{site}{kind}s" for kind, _, _ in groups]
        spawners.append(spawner(
            f"Spawner{site}",
            site_position(site),
            [group(n, kind, most, batch) for n, (kind, most, batch) in zip(names, groups)],
            ring(14.0, 5, 3.0, phase=0.4 * s + 0.3 * index)))
    return obj(f"Level{index + 1:02d}", children=spawners, active=False)


def shark_spawner_prefab():
    return obj("SharkSpawner", [comp("FishAI", m_spwantimmer=4.0, m_spwanArea=[40, 6, 40],
                                     AIObject=[group("RoamingSharks", "Shark", 4, 3)])],
               [way_point(f"WayPoint{i}", p) for i, p in enumerate(ring(28.0, 6, 2.0))])


# --- Divers, tanks, the controller -------------------------------------------------------------

def diver(i):
    """Character i: the first-person diver with its view camera and weapon model, a body and a
    collider tagged "Player". Its pain overlay is the canvas's, so that it stays up when the
    diver is taken away."""
    return obj(f"HunterDiver{i:02d}", [
        comp("FirstPersonShooter", moveSpeed=6, verticalSpeed=3.5, painOverlay=f"{CANVAS}/PainOverlay",
             view="./View", viewModel="./View/Weapon", hitMarker="HitMarker"),
        comp("RigidBody"),
        comp("CapsuleCollider", radius=0.45, height=1.8),
    ], [
        obj("View", [comp("Camera", fieldOfView=62, nearClip=0.1, farClip=260,
                          clearColor="#0d5b86", fogEnabled=True, fogColor="#1b6f99",
                          fogDensity=0.018, underwater=False, seaSurface=True,
                          waterLevel=SURFACE_Y)], [
            obj("Weapon", [mesh("Speargun")], position=[0.22, -0.2, 0.45], scale=[0.25, 0.25, 0.25]),
        ], position=[0, 0.6, 0], rotation=[START_PITCH, 0, 0]),
        # Seen from inside, the body would fill the view; it is drawn only for others.
        obj("Model", [mesh("Diver", i)], active=False),
    ], tag="Player", layer=LAYER_DIVER)


def diver_templates():
    return obj("DiverTemplates", children=[diver(i) for i in range(CHARACTERS)], active=False)


def tanks():
    rng = Lcg(29)
    items = []
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        x, z = START_POSITION[0] + 18 * math.sin(a), START_POSITION[2] + 30 + 18 * math.cos(a)
        y = max(seabed_height(x, z) + 4.0, START_POSITION[1] + rng.uniform(-6, 2))
        items.append(obj(f"Tank{i}", prefab="ThAirTank", position=r3((x, y, z))))
    return obj("PumpFuelObjects", children=items, active=False)


def controller():
    return obj(CONTROLLER, [comp(
        "MyShootingMannager",
        GamePlayPannel=HUD,
        PausePanel=f"{CANVAS}/Pause",
        CompletePanel=f"{CANVAS}/Complete",
        GameFailPanel=f"{CANVAS}/Fail",
        InformationPannel=f"{CANVAS}/Information",
        LoadingPannel=f"{CANVAS}/Loading",
        MyLevels=[f"Levels/Level{i + 1:02d}" for i in range(LEVEL_COUNT)],
        MyPlayer=[f"DiverTemplates/HunterDiver{i:02d}" for i in range(CHARACTERS)],
        MyPlayerIntailPos="StartPoint",
        MyInfOText=f"{CANVAS}/Information/Card/Objective",
        PumpFuelObjects="PumpFuelObjects",
        FuelBar=f"{HUD}/MainFuelBar/FuelBar",
        MainFuelBar=f"{HUD}/MainFuelBar",
        FuelValues=1.0,
        TotalCoins=f"{HUD}/Coins/Amount",
        MyLeveltxt=f"{CANVAS}/Information/Card/Caption",
        MyMusicSlider=f"{CANVAS}/Pause/Card/MusicSlider",
        MySoundSlider=f"{CANVAS}/Pause/Card/SoundSlider",
        MyAudioSource="LevelMusic",
        DoubleYourCoinBtn=f"{CANVAS}/Complete/Card/DoubleCoins",
        MyWater="Water",
        MyShootingAnimator=CANVAS,
    )])


def scene():
    return {"objects": [
        obj("PlayState", [comp("MyStaticMannager")]),
        obj("AdsManager", [comp("Ads_Manager")]),
        obj("AdmobAdsManager", [comp("MyAdmobAds_Manager")]),
        obj("FaceBookAdManager", [comp("MyFaceBookAdMannager")]),
        obj("Analytics", [comp("MyAnalaytic")]),
        obj("LevelMusic", [comp("AudioSource", clip="music_level", volume=0.6, loop=True,
                                playOnStart=True)]),
        obj("Sun", [comp("Light", color="#e8f6ff", intensity=0.9, ambient="#2f5d7a")],
            rotation=[62, -25, 0]),
        water(),
        scenery(),
        obj("StartPoint", position=START_POSITION, rotation=START_ROTATION),
        # Seen while no diver is in the water (after a creature took it).
        obj("SceneCamera", [comp("Camera", depth=-10, fieldOfView=62, nearClip=0.1, farClip=260,
                                 clearColor="#0d5b86", fogEnabled=True, fogColor="#1b6f99",
                                 fogDensity=0.018, underwater=False, seaSurface=True,
                                 waterLevel=SURFACE_Y)],
            position=r3((START_POSITION[0], START_POSITION[1] + 0.6, START_POSITION[2])),
            rotation=[START_PITCH, 0, 0]),
        diver_templates(),
        obj("HitMarker", [mesh("Sphere", color="#ffd166")], scale=[0.4, 0.4, 0.4], active=False),
        obj("Levels", children=[level(i) for i in range(LEVEL_COUNT)]),
        tanks(),
        controller(),
        canvas(),
    ]}


def files():
    out = {"scenes/GamePlayShooter.json": scene(), "prefabs/SharkSpawner.json": shark_spawner_prefab()}
    for kind in KINDS.values():
        out[f"prefabs/{kind.name}.json"] = creature_prefab(kind)
        out[f"prefabs/{kind.body}.json"] = body_prefab(kind)
    return out


if __name__ == "__main__":
    run(files())
