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
- the air-tank group PumpFuelObjects (tanks round the reef and spare ones beside the later
  routes), and the Creatures group: a spawner of roaming sharks in a far corner of the reef,
  whose touch ends a run;
- the canvas with the information, play, pause, fail, complete, pain and loading panels, driven
  by one animator with a parameter per panel, and the play HUD's touch controls.

Routes are laid out by tools/treasure_routes.py: every pickup lies in open water, well above
the seabed (whose heights tools/seabed.py computes as the seabed model does) and below the
surface; the later the level, the longer the swim, the more legs walled by rock and the more
sharks patrolling across them. Each route object holds its own rock and its sharks' spawners, so
they are out only while that level is played.

Run `python3 tools/gen_gameplay.py` after a change and commit the output; `--check` compares.
"""

import math

from content_kit import Lcg, binding, comp, music, obj, r3, run, service_fronts, stretch
from level_panels import (HUD, air_bar, air_fields, coin_counter, complete_panel, dive_keys,
                          earnings, fail_cause, fail_panel, hint_card, hints, level_canvas,
                          panel_fields, pause_panel, times_up_cue)
from seabed import Seabed
from reef_terrain import REACH
from treasure_routes import RouteLayout
from ui_kit import (CANVAS, CORAL, GOLD, MUTED, TEAL, Buttons, backdrop, bottom_centre, card,
                    image, look_area, move_stick, panel, read_out, text, top_centre,
                    top_right)

CONTROLLER = "LevelController"
SOUNDS = "Sounds"

# Physics and kit component names.
SPHERE_COLLIDER = "SphereCollider"
BOX_COLLIDER = "BoxCollider"
CAPSULE_COLLIDER = "CapsuleCollider"
RIGID_BODY = "RigidBody"
SWIMMER = "SwimmerController"
UNDERWATER = "UnderwaterEffect"

# Physics layers.
LAYER_DIVER = 8
LAYER_SCENERY = 9
LAYER_PICKUP = 10
SCENERY_MASK = 1 << LAYER_SCENERY

CHARACTERS = 12
LEVELS = 30

# The sea. The water surface lies at y = 0; the seabed lies below it, centred under the reef,
# stretched wide enough for the long swims of the last levels.
SURFACE_Y = 0.0
SEABED = Seabed(3, (0.0, -28.0, 55.0), (1.6, 1.3, 1.6))

# Where routes run: within ROUTE_HALF_WIDTH of the reef's centre along x and z, between these
# depths.
REEF_CENTRE = (0.0, 55.0)
ROUTE_HALF_WIDTH = 125.0
PICKUP_TOP = -4.0
PICKUP_BOTTOM = -16.0
SEABED_CLEARANCE = 5.0  # pickups stay at least this far above the seabed
SCATTER = 150.0  # rocks, coral and kelp lie within this of the reef's centre along x and z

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


# --- Controls and widgets ----------------------------------------------------------------------

def op(operation, argument=None):
    return binding(CONTROLLER, "CanvasMannager", operation, argument)


def sound(operation):
    return binding(SOUNDS, "MyGamePlayMusicMannager", operation)


BUTTONS = Buttons("button", click=sound("OnClickSoundBtnFunction"))
button, key_button = BUTTONS.button, BUTTONS.key_button


def on_show(*bindings):
    """Runs `bindings` each time the object is revealed during play."""
    return comp("RevealBindings", onReveal=list(bindings))


# --- Panels ------------------------------------------------------------------------------------

def information_panel():
    return panel("Information", [
        backdrop(),
        card((760, 440), [
            text("Title", "YOUR DIVE", 44, top_centre((0, 28), (640, 60))),
            text("Objective", "", 28, top_centre((0, 104), (660, 200)), MUTED, valign="Top"),
            button("Play", "DIVE", bottom_centre((0, -32), (300, 90)), [op("PlayBtnFunction")],
                   TEAL, 40, "play"),
        ]),
    ], active=True)


# The distance read-out: whole metres (world units) to the arrow's target.
DISTANCE_FORMAT = "{distance} m"


def play_hud():
    # The distance and the clock are hidden until Play shows them in level mode.
    return panel("PlayHud", [
        look_area(),
        move_stick(),
        coin_counter(),
        read_out("DistanceIcon", "distance", (24, 92), "Amount", DISTANCE_FORMAT.format(distance=0),
                 active=False),
        read_out("TimmerIcon", "clock", (24, 164), "Clock", "00:00", active=False),
        air_bar(),
        key_button("Pause", "P", "pause", top_right((-24, 20), (80, 80))),
        key_button("NextView", "L", "views", top_right((-120, 20), (80, 80))),
        key_button("SwitchCamera", "V", "camera", top_right((-216, 20), (80, 80)), TEAL),
        *dive_keys(BUTTONS),
        hint_card(BUTTONS, CONTROLLER),
    ])


FIRST_DIVE_HINTS = [
    ("Move with the stick", "Stick", None),
    ("Hold the down-arrow key to dive", "Key", "descend"),
    ("Follow the arrow from checkpoint to checkpoint, on to the chest", "Coins", None),
    ("Watch your air: it runs out under water, and tanks refill it", "Seconds", 5.0),
]


def second_chances():
    return [
        button("ExtraTime", "+40 SECONDS", top_centre((-165, 170), (300, 84)),
               [op("ExteraTimeBtnFunction")], CORAL, 26, "clock", active=False),
        button("SkipLevel", "SKIP LEVEL", top_centre((165, 170), (300, 84)),
               [op("SkipLevelBtnFunction")], CORAL, 26, "play"),
    ]


def pain_panel():
    return image("PainFade", stretch(), "white", "#b0102080", active=False, touches=False)


FAIL_CAUSES = fail_cause(
    out_of_time="Out of time! The clock ran down before you reached the chest.",
    out_of_air="Out of air! Grab a tank when the air bar runs low.",
    caught="A creature caught you! Keep clear of the sharks.")


def canvas():
    return level_canvas([
        play_hud(), pain_panel(), times_up_cue(), information_panel(), pause_panel(BUTTONS, op),
        fail_panel(BUTTONS, op, "DIVE FAILED", FAIL_CAUSES, second_chances(),
                   extra=[on_show(sound("GameOverSoundFunction"))]),
        complete_panel(BUTTONS, op, "TREASURE FOUND!", "The chest is yours.",
                       extra=[on_show(sound("GameCompleteSoundFunction"))]),
    ])


# --- The reef ----------------------------------------------------------------------------------

def mesh(kind, variant=0, color=None):
    return comp("MeshRenderer", mesh=kind, variant=variant, color=color)


def scenery():
    rng = Lcg(7)
    items = [
        SEABED.scene_object(LAYER_SCENERY),
        obj("WaterSurface", [mesh("WaterSurface", color="#8fd3ffb0")],
            position=[0, SURFACE_Y, 55]),
    ]
    rocks, corals, kelp = [], [], []
    for i in range(40):
        a = 2 * math.pi * i / 40 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(12, SCATTER - 10)
        x, z = REEF_CENTRE[0] + d * math.sin(a), REEF_CENTRE[1] + d * math.cos(a)
        s = rng.uniform(1.2, 3.0)
        y = SEABED.height(x, z)
        rocks.append(obj(f"Rock{i:02d}", [mesh("Rock", 100 + i),
                                          comp(SPHERE_COLLIDER, radius=0.9)],
                         layer=LAYER_SCENERY, position=r3((x, y, z)),
                         rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s * 0.7, s))))
    for i in range(64):
        x = REEF_CENTRE[0] + rng.uniform(-SCATTER, SCATTER)
        z = REEF_CENTRE[1] + rng.uniform(-SCATTER, SCATTER)
        s = rng.uniform(1.0, 2.2)
        corals.append(obj(f"Coral{i:02d}", [mesh("Coral", 200 + i),
                                            comp(SPHERE_COLLIDER, radius=0.6,
                                                 center=[0, 0.6, 0])],
                          layer=LAYER_SCENERY, position=r3((x, SEABED.height(x, z) - 0.1, z)),
                          rotation=[0, round(rng.uniform(0, 360), 1), 0], scale=r3((s, s, s))))
    for i in range(48):
        x = REEF_CENTRE[0] + rng.uniform(-SCATTER, SCATTER)
        z = REEF_CENTRE[1] + rng.uniform(-SCATTER, SCATTER)
        kelp.append(obj(f"Kelp{i:02d}", [mesh("Kelp", 300 + i)],
                        position=r3((x, SEABED.height(x, z) - 0.2, z)),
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


def beacon(color, width, height):
    """A soft column of light rising from the target, seen through the fog from afar."""
    return obj("Beacon", [comp("GlowRenderer", mesh="Beacon", color=color)],
               scale=[width, height, width])


def checkpoint_prefab():
    return obj("ThCheckpoint", [
        comp("NextPoint"),
        comp(SPHERE_COLLIDER, radius=1.6, isTrigger=True),
        comp("BusRotation", rotSpeed=45),
    ], [
        obj("Model", [mesh("Gem")], position=[0, -0.5, 0], scale=[2, 2, 2]),
        obj("Halo", [mesh("Ring", color="#7ff9ecb0")], scale=[2.6, 1, 2.6]),
        beacon("#7ff9ec", 2.4, 24),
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
        obj("Crown", [mesh("Ring", color="#ffd166c0")], position=[0, 2.6, 0], scale=[3, 1, 3]),
        beacon("#ffd166", 3.2, 28),
    ], tag="EndPoint", layer=LAYER_PICKUP)


def tank_prefab():
    return obj("ThAirTank", [
        comp("MyScubaTank"),
        comp(SPHERE_COLLIDER, radius=1.4, isTrigger=True),
        comp("BusRotation", rotSpeed=60),
    ], [
        obj("Model", [mesh("AirTank")], position=[0, -0.9, 0], scale=[2.6, 2.6, 2.6]),
        obj("Halo", [mesh("Ring", color="#5ff2e0b0")], scale=[2.4, 1, 2.4]),
        beacon("#5ff2e0a0", 1.8, 18),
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
    def view(name, **props):
        return obj(name, [comp("Camera", fieldOfView=62, nearClip=0.1, farClip=260,
                                clearColor="#5fb4e6", fogEnabled=True, fogColor="#8ccaf0",
                                fogDensity=0.004, seaSurface=True, waterLevel=SURFACE_Y),
                          comp(UNDERWATER, waterLevel=SURFACE_Y)], **props)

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
            y - SEABED.height(x, z) >= SEABED_CLEARANCE and
            abs(x - REEF_CENTRE[0]) <= ROUTE_HALF_WIDTH and
            abs(z - REEF_CENTRE[1]) <= ROUTE_HALF_WIDTH)


def layout(level):
    items, _ = ROUTES[level]
    return RouteLayout(level, sum(n for _, n in items), tuple(START_POSITION), in_open_water,
                       SEABED.height, LAYER_SCENERY)


LAYOUTS = [layout(n) for n in range(LEVELS)]
ROCK_SPOTS = [spot for plan in LAYOUTS for spot in plan.rock_spots()]
for plan in LAYOUTS:
    plan.place_tanks(in_open_water, ROCK_SPOTS)


def clear_of_rock(p):
    return all(math.dist(p, spot) >= REACH + 4 for spot in ROCK_SPOTS)


def kelp_forest(name, spot, seed):
    """Tall kelp round a formation's foot: it hides the rock until the diver is close."""
    rng = Lcg(seed)
    stalks = []
    for i in range(10):
        a = 2 * math.pi * i / 10 + rng.uniform(-0.2, 0.2)
        d = rng.uniform(10, 18)
        x, z = spot[0] + d * math.sin(a), spot[2] + d * math.cos(a)
        stalks.append(obj(f"Kelp{i}", [mesh("Kelp", seed + i)],
                          position=r3((x, SEABED.height(x, z) - 0.2, z)),
                          scale=r3((1.6, rng.uniform(2.6, 3.6), 1.6))))
    return obj(name, children=stalks)


def shark_patrol(name, group, den, beat):
    """A den of roaming sharks beside a leg, beating across it between its way points."""
    return obj(name, [comp("FishAI", m_spwantimmer=4.0, m_spwanArea=[6, 3, 6], AIObject=[{
        "m_aigroupname": group, "m_perfebs": "Shark", "m_maxAi": 2, "m_spawnrate": 1,
        "m_aiAmount": 3, "m_enablespwaner": True, "m_randmizestats": False}])],
        [obj(f"WayPoint{i}", tag="WayPoint", position=r3(tuple(p[k] - den[k] for k in range(3))))
         for i, p in enumerate(beat)], position=r3(den))


def route(level):
    items, chest_look = ROUTES[level]
    plan = LAYOUTS[level]
    kinds = [kind for kind, n in items for _ in range(n)]
    points = plan.points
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
    ground = SEABED.height(cx, cz)
    pillar_height = cy - ground + 2.0
    children.append(obj("Pillar", [mesh("Cylinder", color="#8a8f7a"),
                                   comp(BOX_COLLIDER, size=[1, 1, 1])],
                        layer=LAYER_SCENERY,
                        position=r3((cx, ground - 2.0 + 0.5 * pillar_height, cz)),
                        scale=r3((3.2, pillar_height, 3.2))))
    for k, formation in plan.formations:
        children.append(formation.scene_object(f"Rock{k + 1}"))
        children.append(kelp_forest(f"KelpForest{k + 1}", formation.spot, 700 + 10 * level + k))
    for p, (den, beat) in enumerate(plan.patrols):
        children.append(shark_patrol(f"Sharks{p + 1}", f"L{level + 1:02d}Sharks{p + 1}", den, beat))
    return obj(f"Level{level + 1:02d}", children=children, active=False)


def tanks():
    spots = []
    rng = Lcg(99)
    for k in range(10):
        a = 2 * math.pi * k / 10
        d = 14 + 30 * ((k * 7) % 10) / 10
        height = rng.uniform(-12, -5)
        # Out along its bearing until clear of every level's rock.
        for step in range(40):
            x, z = REEF_CENTRE[0] + d * math.sin(a), REEF_CENTRE[1] + d * math.cos(a)
            y = max(height, SEABED.height(x, z) + SEABED_CLEARANCE)
            if clear_of_rock((x, y, z)):
                break
            d += 3.0
        else:
            raise SystemExit(f"tank {k + 1}: no spot clear of rock")
        spots.append((x, y, z))
    spares = [obj(f"Level{n + 1:02d}Tank{k + 1}", prefab="ThAirTank", position=r3(p))
              for n, plan in enumerate(LAYOUTS) for k, p in enumerate(plan.tanks)]
    return obj("PumpFuelObjects", children=[
        obj(f"Tank{k + 1:02d}", prefab="ThAirTank", position=r3(p)) for k, p in enumerate(spots)]
        + spares, active=False)


# --- The scene ---------------------------------------------------------------------------------

def controller():
    def divers_list(child=None):
        return [f"Divers/Diver{i:02d}" + (f"/{child}" if child else "") for i in range(CHARACTERS)]

    return obj(CONTROLLER, [comp(
        "CanvasMannager",
        **panel_fields(),
        PainFadePannel=f"{CANVAS}/PainFade",
        LoadingPannel=f"{CANVAS}/Loading",
        MyLevels=[f"Levels/Level{n + 1:02d}" for n in range(LEVELS)],
        MyPlayer=divers_list(),
        MyPlayerIntailPos="StartPose",
        MyMianCamera="MyMianCamera",
        MyInfOText=f"{CANVAS}/Information/Card/Objective",
        **air_fields("PumpFuelObjects"),
        TotalCoins=f"{HUD}/Coins/Amount",
        MyDistance=f"{HUD}/DistanceIcon/Amount",
        DistanceFormat=DISTANCE_FORMAT,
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
        TimesUpNotice=f"{CANVAS}/TimesUp",
    ), comp("Timer", timertext=f"{HUD}/TimmerIcon/Clock"), earnings(),
        hints("HintsTreasureDone", FIRST_DIVE_HINTS)])


def scene():
    return {"objects": [
        *service_fronts(),
        controller(),
        music("LevelMusic", "music_level", 0.6),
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
            # In a far corner of the reef, beyond every route, in open water over the rim.
            obj("SharkSpawner", prefab="SharkSpawner", position=[-140.0, -9.0, 190.0],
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
