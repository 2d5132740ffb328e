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

Later levels spread their spawn sites further from the start, widen the creatures' beats and
refill the groups more slowly, and on the last levels a group gains at most one creature a tick,
so the diver swims further between kills and has to dodge more, whatever the seed.

Every level's kill target can be met: the groups keep refilling as fish are killed (a tick every
few seconds per spawner), and the first fish of each level appear 0.5 s after set-up.

Run `python3 tools/gen_shooter.py` after a change and commit the output; `--check` compares.
"""

import math

from content_kit import Lcg, binding, comp, music, obj, r3, rect, run, service_fronts, stretch
from level_panels import (HUD, air_bar, air_fields, coin_counter, complete_panel, dive_keys,
                          earnings, fail_cause, fail_panel, hint_card, hints, level_canvas,
                          panel_fields, pause_panel)
from seabed import Seabed
from ui_kit import (CANVAS, CORAL, GOLD, MUTED, RED, TEAL, Buttons, backdrop, bottom_centre,
                    bottom_right, card, centre, image, look_area, move_stick, panel, read_out,
                    text, top_centre, top_right)

CONTROLLER = "LevelController"
LEVEL_COUNT = 12
CHARACTERS = 12

# Physics layers.
LAYER_DIVER = 8
LAYER_SCENERY = 9
LAYER_PICKUP = 10
LAYER_CREATURE = 13

# The sea: the surface at y = 0, the seabed below it.
SURFACE_Y = 0.0
SEABED = Seabed(11, (0.0, -42.0, 20.0))

# The diver starts floating at the surface, its view just above the water, looking down at the
# reef; the air drains from Play, and the water volume takes over when the view goes under.
START_POSITION = [0.0, 0.3, -50.0]
START_ROTATION = [0, 0, 0]
START_PITCH = 20


# --- Controls and widgets ----------------------------------------------------------------------

def op(operation, argument=None):
    return binding(CONTROLLER, "MyShootingMannager", operation, argument)


BUTTONS = Buttons("button")
button, icon_button, key_button = BUTTONS.button, BUTTONS.icon_button, BUTTONS.key_button


# --- Panels ------------------------------------------------------------------------------------

def information_panel():
    # The caption and the objective are written by the controller at set-up.
    return panel("Information", [
        backdrop(),
        card((780, 460), [
            text("Caption", "", 44, top_centre((0, 28), (640, 60)), GOLD),
            text("Objective", "", 28, top_centre((0, 104), (680, 200)), MUTED, valign="Top"),
            button("Play", "HUNT", bottom_centre((0, -32), (300, 90)), [op("PlayBtnFunction")],
                   TEAL, 40, "play"),
        ]),
    ], active=True)


def crosshair():
    return obj("Crosshair", [centre((0, 0), (44, 44))], [
        image("Across", centre((0, 0), (44, 4)), "white", "#ffffffc0", touches=False),
        image("Down", centre((0, 0), (4, 44)), "white", "#ffffffc0", touches=False),
    ])


POPUPS = 4


def danger_edges():
    """The red edges a chase starts on its side, under the rest of the HUD."""
    return [image(f"Danger{side}", rect((x, 0), (x, 1), pivot=(x, 0.5), size=(110, 0)),
                  "white", "#e0202870", active=False, touches=False)
            for side, x in (("Left", 0), ("Right", 1))]


def kill_feedback():
    """The kill counter under the coins, and the kills' coins rising from the creatures (a small
    pool, placed by the HUD)."""
    popups = [text(f"Popup{i}", "+10", 36, rect((0, 0), size=(160, 50)), GOLD, active=False)
              for i in range(POPUPS)]
    return [read_out("Kills", "fire", (24, 92), "Amount", "0 / 0", width=220), *popups]


def play_hud():
    return panel("PlayHud", [
        look_area(),
        *danger_edges(),
        move_stick(),
        crosshair(),
        coin_counter(),
        *kill_feedback(),
        air_bar(),
        icon_button("Pause", "pause", top_right((-24, 20), (80, 80)), [op("PauseBtnFunction")]),
        key_button("Fire", "fire", "fire", bottom_right((-200, -60), (150, 150)), RED),
        *dive_keys(BUTTONS),
        hint_card(BUTTONS, CONTROLLER),
    ])


FIRST_HUNT_HINTS = [
    ("Drag on the screen to aim", "Look", None),
    ("Hold FIRE to shoot", "Key", "fire"),
    ("Creatures bite: keep your distance", "Seconds", 4.0),
]


def pain_overlay():
    return image("PainOverlay", stretch(), "white", "#b0102080", active=False, touches=False)


def canvas():
    second_chances = [button("SkipLevel", "SKIP LEVEL", top_centre((0, 170), (320, 84)),
                             [op("SkipLevelBtnFunction")], CORAL, 26, "play")]
    # Hunting levels have no clock, so no run of theirs fails by time.
    causes = fail_cause(out_of_time="",
                        out_of_air="Out of air! Grab a tank when the air bar runs low.",
                        caught="A creature caught you! Keep your distance and shoot first.")
    return level_canvas([
        play_hud(), pain_overlay(), information_panel(), pause_panel(BUTTONS, op),
        fail_panel(BUTTONS, op, "HUNT FAILED", causes, second_chances),
        complete_panel(BUTTONS, op, "HUNT COMPLETE!", "Every creature of the job is down."),
    ])


# --- The sea -----------------------------------------------------------------------------------

def mesh(kind, variant=0, color=None, rim=None):
    return comp("MeshRenderer", mesh=kind, variant=variant, color=color, rim=rim)


# A warm rim light on live creatures, so that they stand out from the water.
CREATURE_RIM = "#ffe2b0"


def water():
    # The volume's box is only its extent: its collider takes no part in physics.
    depth = SURFACE_Y - SEABED.position[1] + 20
    return obj("Water", [
        mesh("WaterSurface", color="#8fd3ffb0"),
        comp("BoxCollider", enabled=False, center=[0, -0.5 * depth, 0],
             size=[Seabed.SIZE, depth, Seabed.SIZE]),
        comp("WaterVolume"),
    ], position=[0, SURFACE_Y, SEABED.position[2]], active=False)


def scenery():
    rng = Lcg(13)
    items = [SEABED.scene_object(LAYER_SCENERY)]
    cx, cz = SEABED.position[0], SEABED.position[2]
    rocks, corals, kelp = [], [], []
    for i in range(30):
        a = 2 * math.pi * i / 30 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(20, 95)
        x, z = cx + d * math.sin(a), cz + d * math.cos(a)
        s = rng.uniform(2.0, 5.0)
        rocks.append(obj(f"Rock{i:02d}", [mesh("Rock", 400 + i), comp("SphereCollider", radius=0.9)],
                         layer=LAYER_SCENERY, position=r3((x, SEABED.height(x, z), z)),
                         rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s * 0.7, s))))
    for i in range(40):
        x, z = cx + rng.uniform(-95, 95), cz + rng.uniform(-95, 95)
        s = rng.uniform(1.2, 2.6)
        corals.append(obj(f"Coral{i:02d}", [mesh("Coral", 500 + i)],
                          position=r3((x, SEABED.height(x, z) - 0.1, z)),
                          rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s, s))))
    for i in range(36):
        x, z = cx + rng.uniform(-100, 100), cz + rng.uniform(-100, 100)
        kelp.append(obj(f"Kelp{i:02d}", [mesh("Kelp", 600 + i)],
                        position=r3((x, SEABED.height(x, z) - 0.2, z)),
                        scale=r3((1.6, rng.uniform(1.4, 2.6), 1.6))))
    return obj("Reef", children=items + [obj("Rocks", children=rocks),
                                         obj("Corals", children=corals),
                                         obj("Kelp", children=kelp)])


# --- Creatures ---------------------------------------------------------------------------------

class Kind:
    """A creature kind: its model (built `length` units long at the fish's own scale 1), health,
    chase step (units per frame), attack range (units at scale 1) and the tint of its model,
    warmer than the blue-green water so that the grey kinds do not melt into it. The range grows with the
    fish, up to 7 times; kept under 1.7 it stays within the physics grid's reach for one collider
    (a sphere of up to 24 units across), so that a crowd of creatures is not tested all against
    all."""

    def __init__(self, name, mesh_length, length, health, chase, reach, girth=0.32, tint=None):
        self.name = name
        self.tint = tint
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
    Kind("Shark", 3.0, 1.5, 100, 0.07, 1.4, tint="#fff0dc"),
    Kind("BigShark", 5.0, 2.5, 300, 0.08, 1.7, tint="#fff0dc"),
    Kind("BlueWhale", 18.0, 4.5, 500, 0.04, 1.7, girth=0.28),
    Kind("HumpbackWhale", 12.0, 3.6, 400, 0.045, 1.7, girth=0.3),
    Kind("Orca", 6.0, 2.4, 300, 0.075, 1.7),
    Kind("Dolphin", 2.4, 1.2, 100, 0.06, 1.4, girth=0.3, tint="#fff2e6"),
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
    ], [obj("Model", [mesh(kind.name, color=kind.tint, rim=CREATURE_RIM)], scale=[kind.model_scale] * 3)],
        layer=LAYER_CREATURE)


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
    [("North", [("Dolphin", 3, 5)]), ("East", [("BigShark", 3, 4)]),
     ("West", [("BlueWhale", 2, 3), ("HumpbackWhale", 2, 3)]), ("FarNorth", [("Orca", 2, 3)])],
]

SWIM_DEPTH = 16.0  # spawners sit this far above the seabed, well under the surface


# Later levels send the diver further: each site moves from its spot ahead of the start (level 1)
# out to its own edge of the reef (level 12), so the sites lie far from the start and far from
# one another; the creatures' beats widen, so there are more creatures swimming round the diver
# to dodge.
FAR_SITES = {
    "North": (0.0, 125.0),
    "West": (-105.0, 25.0),
    "East": (105.0, 35.0),
    "FarNorth": (70.0, 125.0),
    "NorthWest": (-95.0, 115.0),
    "NorthEast": (100.0, 110.0),
}
BEAT_RADIUS = 14.0
BEAT_GROWTH = 1.0  # units of beat radius per level
# And from level 3 on the groups refill more slowly, so that a cleared site stays empty longer.
SPAWN_PERIOD = 3.0
SPAWN_PERIOD_GROWTH = 1.1  # seconds per level
LAST_LEVELS_FROM = 9  # the level index from which a tick brings at most one creature a group


def live_at_most(most, index):
    """Fewer creatures out at a time on later levels: one less every third level, down to one,
    so that the diver has to go from site to site for its kills."""
    return max(1, most - index // 3)


def batch_at_most(bound, index):
    """On the last levels a tick brings at most one creature to a group, so a site cleared
    stays thin and the diver has to move on."""
    return min(bound, 2) if index >= LAST_LEVELS_FROM else bound


def site_position(site, index=0):
    t = index / (LEVEL_COUNT - 1)
    (nx, nz), (fx, fz) = SITES[site], FAR_SITES[site]
    x, z = nx + t * (fx - nx), nz + t * (fz - nz)
    return (x, min(SEABED.height(x, z) + SWIM_DEPTH, SURFACE_Y - 12.0), z)


def level(index):
    spawners = []
    for s, (site, groups) in enumerate(LEVELS[index]):
        names = [f"L{index + 1:02d}{site}{kind}s" for kind, _, _ in groups]
        spawners.append(spawner(
            f"Spawner{site}",
            site_position(site, index),
            [group(n, kind, live_at_most(most, index), batch_at_most(batch, index))
             for n, (kind, most, batch) in zip(names, groups)],
            ring(BEAT_RADIUS + BEAT_GROWTH * index, 5, 3.0, phase=0.4 * s + 0.3 * index),
            period=SPAWN_PERIOD + SPAWN_PERIOD_GROWTH * max(0, index - 2)))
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
        comp("FirstPersonShooter", moveSpeed=6, verticalSpeed=3.5, maxHeight=SURFACE_Y,
             painOverlay=f"{CANVAS}/PainOverlay",
             view="./View", viewModel="./View/Weapon", hitMarker="HitMarker"),
        comp("RigidBody"),
        comp("CapsuleCollider", radius=0.45, height=1.8),
    ], [
        obj("View", [comp("Camera", fieldOfView=62, nearClip=0.1, farClip=260,
                          clearColor="#0d5b86", fogEnabled=True, fogColor="#1b6f99",
                          fogDensity=0.018, underwater=False, seaSurface=True,
                          waterLevel=SURFACE_Y)], [
            obj("Weapon", [mesh("Speargun")], position=[0.12, -0.16, 0.45], scale=[0.3, 0.3, 0.3]),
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
        y = max(SEABED.height(x, z) + 4.0, START_POSITION[1] + rng.uniform(-6, 2))
        items.append(obj(f"Tank{i}", prefab="ThAirTank", position=r3((x, y, z))))
    return obj("PumpFuelObjects", children=items, active=False)


def controller():
    return obj(CONTROLLER, [comp(
        "MyShootingMannager",
        **panel_fields(),
        LoadingPannel=f"{CANVAS}/Loading",
        MyLevels=[f"Levels/Level{i + 1:02d}" for i in range(LEVEL_COUNT)],
        MyPlayer=[f"DiverTemplates/HunterDiver{i:02d}" for i in range(CHARACTERS)],
        MyPlayerIntailPos="StartPoint",
        MyInfOText=f"{CANVAS}/Information/Card/Objective",
        **air_fields("PumpFuelObjects"),
        TotalCoins=f"{HUD}/Coins/Amount",
        MyLeveltxt=f"{CANVAS}/Information/Card/Caption",
        MyMusicSlider=f"{CANVAS}/Pause/Card/MusicSlider",
        MySoundSlider=f"{CANVAS}/Pause/Card/SoundSlider",
        MyAudioSource="LevelMusic",
        DoubleYourCoinBtn=f"{CANVAS}/Complete/Card/DoubleCoins",
        MyWater="Water",
        MyShootingAnimator=CANVAS,
    ), comp(
        "HuntingHud",
        KillCounter=f"{HUD}/Kills/Amount",
        KillCounterFormat="{kills} / {target}",
        CoinPopups=[f"{HUD}/Popup{i}" for i in range(POPUPS)],
        CoinPopupFormat="+{}",
        DangerLeft=f"{HUD}/DangerLeft",
        DangerRight=f"{HUD}/DangerRight",
        Sounds=".",
        ShotClip="shot", HitClip="hit", KillClip="kill", BiteClip="bite", ClearClip="fanfare",
        DangerClip="danger",
    ), comp("AudioSource", volume=0.8), hints("HintsHuntingDone", FIRST_HUNT_HINTS), earnings()])


def scene():
    return {"objects": [
        *service_fronts(),
        music("LevelMusic", "music_level", 0.6),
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
