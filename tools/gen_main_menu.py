"""Writes content/scenes/MainMenu.json: the main menu scene.

The scene has four parts:
- the service fronts (one object each, kept across scene loads by their own code), the menu
  controller, the menu music and the click-sound player;
- the 3D showcase seen by the menu camera: twelve divers standing on twelve places of a ring
  (place 0 nearest the camera, on a turning podium), each diver with its character-shop spotlight
  (the BikeArray entry, whose object name is the ownership key), the weapon stand with the six
  shop weapons, and the reef around them;
- the canvas (1280x720 reference, scaled to fit) with the nine panels, driven by one animator
  with a parameter per panel, the coin bar and the loading picture;
- the bindings of every control, each of which also plays the click sound first.

Run `python3 tools/gen_main_menu.py` after a change and commit the output; `--check` only
compares.
"""

import math

from content_kit import binding, comp, music, obj, r3, run, service_fronts, stretch
from ui_kit import (CANVAS, CORAL, GOLD, MUTED, RED, STEEL, TEAL, WHITE, Buttons, backdrop,
                    beside_icon, bottom_centre, bottom_left, bottom_right, card, centre, icon,
                    image, loading_screen, middle_left, middle_right, no_video_notice, notice,
                    panel, panel_canvas,
                    slider_row, text, top_centre, top_left, top_right)

CONTROLLER = "MenuController"
CLICK = "ClickSound"

# Colours beside the shared palette.
LOCKED = "#16283bf0"
CARD_TINT = WHITE  # the panel sprite carries its own colours
# Buttons are flat rounded shapes of one colour (a white sprite, tinted).
FLAT = "bar_fill"

CHARACTERS = [
    "DiverReefScout", "DiverCoralRunner", "DiverKelpRanger", "DiverTideSeeker",
    "DiverWreckHunter", "DiverPearlFinder", "DiverDeepWarden", "DiverSharkTamer",
    "DiverLagoonGuide", "DiverAbyssWalker", "DiverStormFin", "DiverGoldRay",
]
# Shop weapon j, its model, and the label on its tab. The hunting scene's first-person list holds
# the same weapons at slots 2, 4, 3, 7, 6, 5.
WEAPONS = [
    ("WeaponSpeargun", "Speargun", "SPEARGUN"),
    ("WeaponHarpoon", "Harpoon", "HARPOON"),
    ("WeaponCrossbow", "Crossbow", "CROSSBOW"),
    ("WeaponRifle", "Rifle", "REEF RIFLE"),
    ("WeaponShotgun", "Shotgun", "SCATTER GUN"),
    ("WeaponBlaster", "Blaster", "PULSE BLASTER"),
]
TREASURE_LEVELS = 30
HUNTING_LEVELS = 12

# The showcase ring: place i at angle 30 i degrees round the centre, place 0 nearest the camera.
RING_CENTRE = (0.0, 0.0, 7.5)
RING_RADIUS = 6.0
FEET = -0.9  # the divers' feet, below their centre
SHOWCASE_SPEED = 5.0


def place_position(i):
    a = math.radians(30 * i)
    cx, cy, cz = RING_CENTRE
    return r3((cx + RING_RADIUS * math.sin(a), cy, cz - RING_RADIUS * math.cos(a)), 4)


# --- Controls ---------------------------------------------------------------------------------

def op(operation, argument=None):
    return binding(CONTROLLER, "MainMenuMannager", operation, argument)


def click():
    return binding(CLICK, "MyMusicMannager", "OnClickSoundBtnFunction")


BUTTONS = Buttons(FLAT, click=click())
button, icon_button = BUTTONS.button, BUTTONS.icon_button


def header(title, back_number, subtitle=None):
    """The back control and the title of a panel, top left."""
    items = [
        icon_button("Back", "back", top_left((24, 20), (72, 72)), [op("BackForAllBtn", back_number)]),
        text("Title", title, 44, top_left((116, 20), (720, 72)), align="Left"),
    ]
    if subtitle:
        items.append(text("Subtitle", subtitle, 22, top_left((118, 92), (820, 32)), MUTED,
                          align="Left"))
    return items


def steps(glow_on_second):
    """The two steps of the play flow, diver then weapon, with the highlight of this panel's."""
    glow_x = 200 if glow_on_second else 0
    return obj("Steps", [top_left((118, 96), (380, 44))], [
        image("Glow", top_left((glow_x - 6, -6), (192, 56)), FLAT, GOLD, active=False,
              touches=False),
        image("Diver", top_left((0, 0), (180, 44)), FLAT, STEEL,
              [text("Label", "1  DIVER", 22, stretch())], touches=False),
        image("Weapon", top_left((200, 0), (180, 44)), FLAT, STEEL,
              [text("Label", "2  WEAPON", 22, stretch())], touches=False),
    ])


def coin_plate(name, layout, amount, active=None):
    """A coin and an amount on a plate."""
    return image(name, layout, "panel", WHITE, [
        icon("Coin", "coin", 40, (34, 0), anchor=(0, 0.5)),
        text("Amount", amount, 34, beside_icon(76, 26), GOLD),
    ], active=active, touches=False)


def display_name(key):
    """"DiverReefScout" -> "REEF SCOUT": the name the shop shows for a diver."""
    words, word = [], ""
    for ch in key[len("Diver"):]:
        if ch.isupper() and word:
            words.append(word)
            word = ""
        word += ch
    return " ".join([*words, word]).upper()


def shop_notice(name, y, message):
    """A notice just above a shop's buy control, hidden until the shop has something to say;
    while it shows, the coin balance blinks."""
    return notice(name, bottom_centre((0, y), (620, 56)), message, flash=[f"{CANVAS}/CoinBar"])


def shop_caption(name, value, y):
    """A line of the shop about the item shown (its name, its figures), over the price."""
    return text(name, value, 30, bottom_centre((0, y), (680, 44)))


NOT_ENOUGH_COINS = "NOT ENOUGH COINS: {} MORE NEEDED"
GUN_STATS = "DAMAGE {damage}   {rate} SHOTS/S   RANGE {range} m"


def price_tag(amount):
    return coin_plate("Price", bottom_centre((0, -146), (260, 56)), amount, active=False)


# --- Panels -----------------------------------------------------------------------------------

def home_panel():
    return panel("Home", [
        text("Title", "DEEP REEF", 84, top_centre((0, 30), (760, 100))),
        text("Tagline", "Dive the reef. Find the treasure. Hunt the deep.", 26,
             top_centre((0, 128), (760, 40)), MUTED),
        icon_button("Settings", "settings", top_left((24, 20), (72, 72)),
                    [op("SettingBtnFunction")]),
        button("FreeCoins", "FREE +500", top_right((-24, 100), (230, 60)),
               [op("GetFreeCoinsBtn")], CORAL, 24, "play"),
        button("Play", "PLAY", bottom_centre((0, -36), (340, 100)), [op("PlayBtnFunction")], TEAL,
               48, "play"),
        button("Quit", "QUIT", bottom_left((24, -24), (150, 60)), [op("ExitBtnFunction")], RED, 26),
        obj("MoreGames", [middle_left((24, 0), (212, 300))], [
            text("Title", "MORE GAMES", 22, top_left((0, 0), (212, 32)), MUTED, align="Left"),
            obj("GameOne", [top_left((0, 40), (212, 106)),
                            comp("Image", sprite="promo_game_one"),
                            comp("Button", onClick=[click(), op("LinksBtnFunction", 0)])]),
            obj("GameTwo", [top_left((0, 162), (212, 106)),
                            comp("Image", sprite="promo_game_two"),
                            comp("Button", onClick=[click(), op("LinksBtnFunction", 1)])]),
        ]),
        button("Privacy", "PRIVACY", bottom_right((-214, -24), (170, 52)),
               [op("LinksBtnFunction", 3)], STEEL, 22),
        button("Developer", "DEVELOPER", bottom_right((-24, -24), (170, 52)),
               [op("LinksBtnFunction", 2)], STEEL, 22),
    ], active=True)


def setting_row(name, label, y, value, operation):
    return slider_row(name, label, y, value, op(operation), font=30, label_x=56, label_width=160,
                      slider_x=224)


def settings_panel():
    content = card((640, 420), color=CARD_TINT, children=[
        icon_button("Back", "back", top_left((20, 20), (64, 64)), [op("BackForAllBtn", 1)]),
        text("Title", "SETTINGS", 44, top_centre((0, 24), (420, 64))),
        *setting_row("Sound", "Sound", 170, 1.0, "SoundSliderBtnFuntion"),
        *setting_row("Music", "Music", 260, 0.8, "MusicSliderBtnFunction"),
        text("Hint", "Sound: every sound of the game. Music: the menu music.", 20,
             bottom_centre((0, -28), (560, 40)), MUTED),
    ])
    return panel("Settings", [backdrop(), content])


def quit_panel():
    content = card((560, 300), color=CARD_TINT, children=[
        text("Title", "LEAVE THE REEF?", 40, top_centre((0, 32), (500, 56))),
        text("Message", "Your coins, divers and levels are kept.", 24,
             top_centre((0, 100), (500, 40)), MUTED),
        button("Yes", "YES", bottom_centre((-130, -32), (220, 80)), [op("YesBtnFunction")], RED,
               34),
        button("No", "NO", bottom_centre((130, -32), (220, 80)), [op("BackForAllBtn", 0)], TEAL,
               34),
    ])
    return panel("Quit", [backdrop(), content])


def character_shop_panel():
    return panel("CharacterShop", [
        *header("CHOOSE YOUR DIVER", 2),
        steps(glow_on_second=False),
        icon_button("Left", "previous", middle_left((40, 0), (96, 96)), [op("LeftBtnFuntion")]),
        icon_button("Right", "play", middle_right((-40, 0), (96, 96)), [op("RightBtnFunction")]),
        shop_caption("Name", display_name(CHARACTERS[0]), -214),
        price_tag("5000"),
        shop_notice("NotEnoughCoins", -262, NOT_ENOUGH_COINS),
        button("BuyButton", "BUY", bottom_centre((0, -36), (300, 90)), [op("BuyBtnFunction")],
               CORAL, 40, active=False),
        button("SelectButton", "SELECT", bottom_centre((0, -36), (300, 90)),
               [op("SelectPlayerBtnFunction")], TEAL, 40),
    ])


MODES = [
    ("FreeDive", "FREE DIVE", "distance",
     "Swim the open reef at your own pace. No clock, no goal."),
    ("TreasureHunt", "TREASURE HUNT", "coin",
     "30 levels: follow the checkpoints to the chest against the clock."),
    ("Hunting", "HUNTING", "fire",
     "12 levels: pick a weapon and take on the creatures of the deep."),
]


def mode_panel():
    cards = []
    for mode, (name, title, sprite, blurb) in enumerate(MODES):
        cards.append(obj(name, [centre(((mode - 1) * 380, 40), (340, 380)),
                                comp("Image", sprite="panel", color=CARD_TINT),
                                comp("Button", onClick=[click(), op("LevelModeBtn", mode)])], [
            icon("Icon", sprite, 96, (0, 92), anchor=(0.5, 0)),
            text("Title", title, 34, top_centre((0, 160), (300, 48))),
            text("Blurb", blurb, 22, top_centre((0, 220), (290, 120)), MUTED, valign="Top"),
        ]))
    return panel("ModeChoice", [backdrop(), *header("CHOOSE A MODE", 3), *cards])


def level_slot(name, number, cell, size, play_op, unlock_op, font):
    """Level button p and its lock overlay on the same spot; the overlay unlocks by video."""
    return obj(name, [top_left(cell, (size, size))], [
        obj("Button", [stretch(), comp("Image", sprite=FLAT, color=TEAL),
                       comp("Button", onClick=[click(), op(play_op, number)])],
            [text("Number", str(number + 1), font, stretch())], active=False),
        obj("Lock", [stretch(), comp("Image", sprite=FLAT, color=LOCKED),
                     comp("Button", onClick=[click(), op(unlock_op, number)])], [
            icon("Padlock", "lock", size // 3, (0, size * 0.36), anchor=(0.5, 0), color=MUTED),
            text("Number", str(number + 1), font // 2, top_centre((0, size * 0.58), (size, font // 2 + 8)),
                 MUTED),
            icon("Video", "play", 18, (-size // 2 + 16, size // 2 - 16), color=GOLD),
        ]),
    ])


def level_grid(prefix, count, columns, pitch, size, play_op, unlock_op, font):
    rows = (count + columns - 1) // columns
    gap = pitch - size
    slots = [level_slot(f"{prefix}{p + 1:02d}", p, ((p % columns) * pitch, (p // columns) * pitch),
                        size, play_op, unlock_op, font) for p in range(count)]
    return obj("Grid", [centre((0, 50), (columns * pitch - gap, rows * pitch - gap))], slots)


def treasure_levels_panel():
    return panel("TreasureLevels", [
        backdrop(),
        *header("TREASURE HUNT", 4, "Clear a level to open the next, or open one now with a video."),
        level_grid("Level", TREASURE_LEVELS, 10, 104, 92, "LevelBtnFunction",
                   "UnLockLevelWatchVideo", 36),
    ])


def hunting_levels_panel():
    return panel("HuntingLevels", [
        backdrop(),
        *header("HUNTING", 7, "Clear a hunt to open the next, or open one now with a video."),
        level_grid("Hunt", HUNTING_LEVELS, 6, 150, 132, "ShootingLevelBtnFunction",
                   "UnLockShootingLevelWatchVideo", 44),
    ])


def weapon_shop_panel():
    tabs = [button(f"Tab{k}", label, top_left((0, k * 70), (250, 60)),
                   [op("ShowGunBtnFunction", k)], STEEL, 24, selected_look=True)
            for k, (_, _, label) in enumerate(WEAPONS)]
    return panel("WeaponShop", [
        *header("CHOOSE YOUR WEAPON", 6),
        steps(glow_on_second=True),
        obj("Tabs", [middle_left((40, 40), (250, 410))], tabs),
        shop_caption("Stats", "", -214),
        price_tag("0"),
        shop_notice("NotEnoughCoins", -262, NOT_ENOUGH_COINS),
        button("BuyButton", "BUY", bottom_centre((0, -36), (300, 90)), [op("BuyGunBtnFunction")],
               CORAL, 40, active=False),
        button("SelectButton", "SELECT", bottom_centre((0, -36), (300, 90)),
               [op("SelectGunBtnFunction"), op("ShootingLevelLockSystem")], TEAL, 40),
    ])


def offer_panel():
    content = card((640, 430), color=CARD_TINT, children=[
        text("Title", "BONUS COINS", 44, top_centre((0, 30), (560, 60))),
        text("Message", "Watch a short video and collect 500 coins before you dive in.", 26,
             top_centre((0, 104), (540, 72)), MUTED),
        coin_plate("Coins", top_centre((0, 196), (300, 56)), "0"),
        button("Watch", "WATCH +500", bottom_centre((-145, -36), (260, 84)),
               [op("LevelBtnYesFunction")], CORAL, 28, "play"),
        button("Dive", "DIVE NOW", bottom_centre((145, -36), (260, 84)),
               [op("LevelBtnNoOrignalFunction")], TEAL, 28),
    ])
    return panel("Offer", [backdrop(), content])


def coin_bar():
    """The balance, top right, wide enough for ten digits; it blinks (its group's pulse) when a
    shop says the coins are too few."""
    bar = image("CoinBar", top_right((-24, 20), (300, 64)), "panel", WHITE, [
        icon("Coin", "coin", 44, (36, 0), anchor=(0, 0.5)),
        text("Amount", "0", 34, beside_icon(70, 24), GOLD, align="Right"),
    ], touches=False)
    bar["components"].append(comp("UiGroup"))
    return bar


PANELS = [
    # (object, animator parameter)
    ("Home", "MainMenuPannel"),
    ("Settings", "SettingPannel"),
    ("Quit", "ExitPannel"),
    ("CharacterShop", "HumanStorePannel"),
    ("ModeChoice", "ModeLevelPannel"),
    ("TreasureLevels", "LevelPannel"),
    ("WeaponShop", "WepeonStorePannel"),
    ("HuntingLevels", "ShootingLevelPannel"),
    ("Offer", "GetFreeCoinsPannel"),
]


def canvas():
    pulses = [{"parameter": "HumanStorePannel", "target": "./CharacterShop/Steps/Glow"},
              {"parameter": "WepeonStorePannel", "target": "./WeaponShop/Steps/Glow"},
              {"parameter": "MainMenuPannel", "target": "./Home/FreeCoins"}]
    # Every panel starts hidden; start-up turns the home panel on, so it fades in.
    return panel_canvas(PANELS, pulses, [
        home_panel(), settings_panel(), quit_panel(), character_shop_panel(), mode_panel(),
        treasure_levels_panel(), weapon_shop_panel(), hunting_levels_panel(), offer_panel(),
        coin_bar(), no_video_notice(), loading_screen("Tip: air tanks on the seabed refill your air."),
    ])


# --- The 3D showcase and the reef --------------------------------------------------------------

def mesh(name, kind, variant=0, position=None, rotation=None, scale=None, color=None,
         active=None):
    return obj(name, [comp("MeshRenderer", mesh=kind, variant=variant, color=color)],
               position=position, rotation=rotation, scale=scale, active=active)


def spotlight(name):
    """A diver's character-shop spotlight: a glowing ring with sparks turning round it."""
    sparks = [mesh(f"Spark{j}", "Gem", j % 3,
                   position=r3((0.7 * math.sin(math.radians(120 * j)), 0.15,
                                0.7 * math.cos(math.radians(120 * j))), 4),
                   scale=[0.12, 0.12, 0.12]) for j in range(3)]
    return obj(name, [comp("BusRotation", rotSpeed=80)], [
        mesh("Halo", "Ring", position=[0, 0.02, 0], scale=[1.5, 1, 1.5], color="#7ff9ecd0"),
        *sparks,
    ], position=[0, FEET, 0], active=False)


def showcase():
    places = [obj(f"Place{i:02d}", position=place_position(i), children=[
        mesh("Marker", "Ring", position=[0, FEET + 0.01, 0], scale=[1.0, 1, 1.0],
             color="#1e5566")]) for i in range(12)]
    # Every diver faces the camera; the walk moves them and never turns them.
    divers = [obj(f"Diver{i:02d}", position=place_position(i), rotation=[0, 180, 0], children=[
        mesh("Model", "Diver", i),
        spotlight(CHARACTERS[i]),
    ]) for i in range(12)]
    rim = [mesh(f"Lamp{j}", "Sphere", position=r3((0.78 * math.sin(math.radians(60 * j)), 0.07,
                                                   0.78 * math.cos(math.radians(60 * j))), 4),
                scale=[0.09, 0.09, 0.09], color="#ffd166") for j in range(6)]
    podium = obj("Podium", [comp("BusRotation", rotSpeed=30)], [
        mesh("Disc", "Cylinder", scale=[1.7, 0.1, 1.7], color="#1d3f63"),
        *rim,
    ], position=r3((place_position(0)[0], FEET - 0.06, place_position(0)[2]), 4))
    return obj("Showcase", children=[obj("Places", children=places),
                                     obj("Divers", children=divers), podium])


def weapon_stand():
    guns = [mesh(name, kind, position=[0, 0, 0], rotation=[0, 90, 0], scale=[1.6, 1.6, 1.6],
                 active=False) for name, kind, _ in WEAPONS]
    return obj("WeaponStand", [comp("BusRotation", rotSpeed=60)], guns, position=[0.5, 0.3, 0.3])


def reef():
    rocks = [((-6.5, 12), 3, 1.4), ((7.5, 13), 5, 1.8), ((-9.5, 7), 8, 1.1), ((10, 6), 11, 1.0),
             ((-2.5, 17), 13, 2.2), ((4, 19), 17, 1.6)]
    corals = [((-5.8, 4.2), 2, 1.3), ((5.9, 5.0), 5, 1.1), ((-6.8, 8.5), 9, 1.5),
              ((6.6, 9.4), 14, 1.2), ((-3.2, 12.0), 21, 1.0), ((2.4, 12.5), 26, 1.4),
              ((-8.2, 2.0), 31, 0.9), ((8.4, 1.6), 35, 1.0)]
    kelp = [((-8.5, 14), 4), ((-7.2, 16.5), 7), ((8.8, 15), 10), ((6.8, 18), 12), ((0.5, 21), 15),
            ((-4.5, 20), 18), ((11.5, 10), 19), ((-11, 11), 22)]
    items = [mesh("Seabed", "Seabed", 7, position=[0, -1.45, 18], scale=[0.3, 0.06, 0.3]),
             mesh("WaterSurface", "WaterSurface", position=[0, 12, 20], color="#8fd3ffb0")]
    items += [mesh(f"Rock{i}", "Rock", seed, position=[x, -1.35, z], scale=[s, s, s])
              for i, ((x, z), seed, s) in enumerate(rocks)]
    items += [mesh(f"Coral{i}", "Coral", seed, position=[x, -1.3, z], rotation=[0, seed * 23 % 360, 0],
                   scale=[s, s, s]) for i, ((x, z), seed, s) in enumerate(corals)]
    items += [mesh(f"Kelp{i}", "Kelp", seed, position=[x, -1.4, z]) for i, ((x, z), seed) in
              enumerate(kelp)]
    chest = obj("Chest", children=[
        mesh("Body", "ChestBody"),
        mesh("Lid", "ChestLid", position=[0, 0.55, -0.35], rotation=[-35, 0, 0]),
        mesh("GemRed", "Gem", 0, position=[0.55, 0.05, 0.45], scale=[0.25, 0.25, 0.25]),
        mesh("GemBlue", "Gem", 1, position=[-0.5, 0.05, 0.6], scale=[0.25, 0.25, 0.25]),
    ], position=[5.2, -1.3, 11.5], rotation=[0, -25, 0])
    creatures = [
        mesh("Dolphin", "Dolphin", position=[-11, 3.5, 26], rotation=[0, 70, 0]),
        mesh("Shark", "Shark", position=[13, 5, 32], rotation=[0, -105, 0]),
        mesh("Whale", "HumpbackWhale", position=[-4, 9, 62], rotation=[0, 95, 0]),
    ]
    return obj("Reef", children=items + [chest] + creatures)


# --- The scene ---------------------------------------------------------------------------------

def controller():
    def paths(parent, names):
        return [f"{parent}/{n}" for n in names]

    treasure = [f"Level{p + 1:02d}" for p in range(TREASURE_LEVELS)]
    hunting = [f"Hunt{p + 1:02d}" for p in range(HUNTING_LEVELS)]
    levels = f"{CANVAS}/TreasureLevels/Grid"
    hunts = f"{CANVAS}/HuntingLevels/Grid"
    return obj(CONTROLLER, [comp(
        "MainMenuMannager",
        MainMenuPannel=f"{CANVAS}/Home",
        ExitPannel=f"{CANVAS}/Quit",
        SettingPannel=f"{CANVAS}/Settings",
        LevelPannel=f"{CANVAS}/TreasureLevels",
        GetFreeCoinsPannel=f"{CANVAS}/Offer",
        StorePannel=f"{CANVAS}/CharacterShop",
        ModeLevelPannel=f"{CANVAS}/ModeChoice",
        GunStorePannel=f"{CANVAS}/WeaponShop",
        ShootingLevelsPannels=f"{CANVAS}/HuntingLevels",
        LoadingImage=f"{CANVAS}/Loading",
        MyMusicSlider=f"{CANVAS}/Settings/Card/MusicSlider",
        MySoundSlider=f"{CANVAS}/Settings/Card/SoundSlider",
        BikeArray=[f"Showcase/Divers/Diver{i:02d}/{CHARACTERS[i]}" for i in range(12)],
        BuyBtn=f"{CANVAS}/CharacterShop/BuyButton",
        BusPrice=f"{CANVAS}/CharacterShop/Price",
        SelectBtn=f"{CANVAS}/CharacterShop/SelectButton",
        PriceText=f"{CANVAS}/CharacterShop/Price/Amount",
        MyGuns=paths("WeaponStand", [name for name, _, _ in WEAPONS]),
        BuyGunBtn=f"{CANVAS}/WeaponShop/BuyButton",
        SelectGunBtn=f"{CANVAS}/WeaponShop/SelectButton",
        GunPrice=f"{CANVAS}/WeaponShop/Price",
        GunPriceText=f"{CANVAS}/WeaponShop/Price/Amount",
        MyGunBtns=[f"{CANVAS}/WeaponShop/Tabs/Tab{k}" for k in range(len(WEAPONS))],
        CharacterNames=[display_name(c) for c in CHARACTERS],
        CharacterNameText=f"{CANVAS}/CharacterShop/Name",
        GunStatsFormat=GUN_STATS,
        GunStatsText=f"{CANVAS}/WeaponShop/Stats",
        BuyNotice=f"{CANVAS}/CharacterShop/NotEnoughCoins",
        BuyGunNotice=f"{CANVAS}/WeaponShop/NotEnoughCoins",
        NoVideoNotice=f"{CANVAS}/NoVideo",
        TotalCoins=[f"{CANVAS}/CoinBar/Amount", f"{CANVAS}/Offer/Card/Coins/Amount"],
        MyAudioSource="MenuMusic",
        Locked=[f"{levels}/{n}/Lock" for n in treasure],
        lvlbtn=[f"{levels}/{n}/Button" for n in treasure],
        ShootingLocked=[f"{hunts}/{n}/Lock" for n in hunting],
        Shootinglvlbtn=[f"{hunts}/{n}/Button" for n in hunting],
        MyWaypoints=[f"Showcase/Places/Place{i:02d}" for i in range(12)],
        MyCharcter=[f"Showcase/Divers/Diver{i:02d}" for i in range(12)],
        speed=SHOWCASE_SPEED,
        GunGlowImage=f"{CANVAS}/WeaponShop/Steps/Glow",
        CharacterGlowImage=f"{CANVAS}/CharacterShop/Steps/Glow",
        MyMainMenuAnimator=CANVAS,
    )])


def scene():
    return {"objects": [
        *service_fronts(),
        controller(),
        music("MenuMusic", "music_menu", 0.8),
        obj(CLICK, [comp("AudioSource", volume=0.9),
                    comp("MyMusicMannager", MyClickSound="click")]),
        obj("MainCamera", [comp("Camera", fieldOfView=60, nearClip=0.1, farClip=150,
                                clearColor="#0a3d62", fogEnabled=True, fogColor="#0e4d75",
                                fogDensity=0.035)],
            position=[0, 0.8, -1.9], rotation=[13, 0, 0]),
        obj("Sun", [comp("Light", color="#fff4e0", intensity=1.1, ambient="#3f6482")],
            rotation=[58, -30, 0]),
        reef(),
        showcase(),
        weapon_stand(),
        canvas(),
    ]}


if __name__ == "__main__":
    run({"scenes/MainMenu.json": scene()})
