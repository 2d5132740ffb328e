"""The canvas parts both level scenes share, the treasure hunt's and the hunting's: their level
controllers drive panels of the same names with the same operations and find the same HUD
objects (PlayHud/Coins/Amount, PlayHud/MainFuelBar/FuelBar, Pause/Card/MusicSlider, ...).

The functions take the scene's Buttons and its `op`, which makes the binding of an operation on
the scene's level controller; what the scenes show differently (titles, messages, second-chance
offers, the HUD's own controls) is passed in.
"""

from content_kit import binding, comp, obj, rect, stretch
from ui_kit import (CANVAS, CORAL, GOLD, MUTED, STEEL, TEAL, backdrop, bottom_centre,
                    bottom_right, card, centre, icon, image, loading_screen,
                    no_video_notice, panel, panel_canvas, read_out, slider_row, text, top_centre)

HUD = f"{CANVAS}/PlayHud"

PANELS = [
    # (object, animator parameter)
    ("Information", "InformationPannel"),
    ("PlayHud", "GamePlayPannel"),
    ("Fail", "GameFailPannel"),
    ("Complete", "GameCompletePannel"),
    ("Pause", "PausePannel"),
]


def panel_fields():
    """The level controller's references to its panels, and to what the complete and fail
    panels say (the controller's object carries the earnings, see `earnings`)."""
    return {"GamePlayPannel": HUD, "PausePanel": f"{CANVAS}/Pause",
            "CompletePanel": f"{CANVAS}/Complete", "GameFailPanel": f"{CANVAS}/Fail",
            "InformationPannel": f"{CANVAS}/Information", "NoVideoNotice": f"{CANVAS}/NoVideo",
            "Earnings": ".", "FailMessage": f"{CANVAS}/Fail"}


COMPLETE_CARD = f"{CANVAS}/Complete/Card"


def earnings():
    """The run's earnings on the complete panel, a component of the level controller's object
    (it notes the balance the run starts with): the coins earned, the balance, which counts up
    after a doubling, and on Double Coins the amount a doubling adds."""
    return comp("RunEarnings", Earned=f"{COMPLETE_CARD}/Earnings/Earned",
                EarnedFormat="Coins earned: +{}",
                Balance=f"{COMPLETE_CARD}/Earnings/Balance", BalanceFormat="Balance: {}",
                DoubleOffer=f"{COMPLETE_CARD}/DoubleCoins/Label",
                DoubleOfferFormat="DOUBLE COINS\n+{}", countUpSeconds=1.2)


def fail_cause(out_of_time, out_of_air, caught):
    """What the fail panel's message says for each way a run can fail ("" for a way the scene's
    runs cannot fail by)."""
    return comp("FailCauseText", label="./Card/Message", outOfTime=out_of_time or None,
                outOfAir=out_of_air, caught=caught)


def air_fields(tanks):
    """The level controller's air: the group of tanks (at `tanks`) it shows when the air runs
    low, the air bar, and the air at the start (full)."""
    return {"PumpFuelObjects": tanks, "FuelBar": f"{HUD}/MainFuelBar/FuelBar",
            "MainFuelBar": f"{HUD}/MainFuelBar", "FuelValues": 1.0}


def coin_counter():
    """The player's coins, top left, wide enough for ten digits."""
    return read_out("Coins", "coin", (24, 20), "Amount", "0", GOLD, width=290)


def air_bar():
    """The air bar, top centre. While "Low" is set the whole bar, fill and frame, blinks to full
    red, and a soft alarm sounds every few seconds while play runs."""
    fill = obj("FuelBar", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                pivot=[0.5, 0.5], sizeDelta=[-12, -12], anchoredPosition=[0, 0]),
                           comp("Image", sprite="bar_fill", color="#5ff2e0",
                                fillMethod="Horizontal", raycastTarget=False)])
    warning = comp("Animator", parameters=[{"name": "Low", "default": False}],
                   pulses=[{"parameter": "Low", "target": "."}], pulsePeriod=0.6)
    return obj("MainFuelBar", [top_centre((0, 22), (380, 40)),
                               comp("Image", sprite="bar_frame", color=MUTED, raycastTarget=False),
                               warning, comp("UiGroup", pulseStrength=1.0),
                               comp("AudioSource", volume=0.6),
                               comp("LowAirAlarm", warning=".", sound=".", clip="low_air",
                                    period=3.0)], [
        fill,
        text("Label", "AIR", 22, rect((0, 0.5), pivot=(1, 0.5), size=(60, 40), pos=(-10, 0)),
             align="Right"),
    ])


def hint_card(buttons, controller):
    """The first-play hint under the air bar: its line and a SKIP control that ends the run."""
    skip = binding(controller, "FirstPlayHints", "Skip")
    return obj("Hint", [top_centre((0, 80), (660, 70)),
                        comp("Image", sprite="panel", color="#0b2540e8", raycastTarget=False)], [
        text("Label", "", 26, rect((0, 0), (1, 1), size=(-170, 0), pos=(-70, 0))),
        buttons.button("Skip", "SKIP", rect((1, 0.5), pivot=(1, 0.5), size=(120, 50),
                                            pos=(-10, 0)), [skip], STEEL, 22),
    ], active=False)


def hints(done_key, steps):
    """The FirstPlayHints of a level controller: `steps` as (text, wait, key or seconds)."""
    made = []
    for line, wait, extra in steps:
        step = {"text": line, "wait": wait}
        if wait == "Key":
            step["key"] = extra
        elif wait == "Seconds":
            step["seconds"] = extra
        made.append(step)
    return comp("FirstPlayHints", doneKey=done_key, steps=made, panel=f"{HUD}/Hint",
                label=f"{HUD}/Hint/Label", minSeconds=1.0)


def dive_keys(buttons):
    """The ascend and descend keys, bottom right."""
    return [
        buttons.key_button("Ascend", "ascend", "ascend", bottom_right((-40, -176), (120, 120))),
        buttons.key_button("Descend", "descend", "descend", bottom_right((-40, -36), (120, 120))),
    ]


def restart_and_home(buttons, op, y, restart_color=STEEL):
    """The Restart and Home buttons side by side, `y` from the bottom of the card (up is
    negative)."""
    return [
        buttons.button("Restart", "RESTART", bottom_centre((-150, y), (260, 80)),
                       [op("RestartBtnFunction")], restart_color, 28),
        buttons.button("Home", "HOME", bottom_centre((150, y), (260, 80)),
                       [op("HomeBtnFunction")], STEEL, 28, "back"),
    ]


def pause_panel(buttons, op):
    return panel("Pause", [
        backdrop(),
        card((640, 500), [
            text("Title", "PAUSED", 48, top_centre((0, 26), (500, 64))),
            *slider_row("Sound", "Sound", 140, 1.0, op("SoundSliderBtnFuntion")),
            *slider_row("Music", "Music", 210, 0.6, op("MusicSliderBtnFunction")),
            buttons.button("Resume", "RESUME", bottom_centre((0, -130), (320, 84)),
                           [op("ResumeBtnFunction")], TEAL, 36, "play"),
            *restart_and_home(buttons, op, -28),
        ]),
    ])


def fail_panel(buttons, op, title, cause, offers, extra=()):
    """The fail panel: its title and the message naming the run's `cause` (a `fail_cause`,
    written as the panel opens), the scene's second-chance `offers` (from 170 down), then
    Restart and Home; `extra` are further components of the panel."""
    return panel("Fail", [
        backdrop(),
        card((700, 460), [
            text("Title", title, 48, top_centre((0, 26), (560, 64))),
            text("Message", "", 26, top_centre((0, 94), (620, 64)), MUTED),
            *offers,
            *restart_and_home(buttons, op, -32, TEAL),
        ]),
    ], extra=[cause, *extra])


def complete_panel(buttons, op, title, message, extra=()):
    """The complete panel: its title and `message`, the run's earnings (see `earnings`), Next
    and Double Coins, then Restart and Home; `extra` are components of the panel."""
    return panel("Complete", [
        backdrop(),
        card((700, 480), [
            text("Title", title, 48, top_centre((0, 20), (600, 60))),
            text("Message", message, 24, top_centre((0, 80), (620, 32)), MUTED),
            image("Earnings", top_centre((0, 116), (440, 80)), "panel", "#0b2540e0", [
                icon("Coin", "coin", 44, (40, 0), anchor=(0, 0.5)),
                text("Earned", "", 30, rect((0, 0), (1, 0.5), size=(-88, 0), pos=(34, 4)), GOLD),
                text("Balance", "", 22, rect((0, 0.5), (1, 1), size=(-88, 0), pos=(34, -2))),
            ], touches=False),
            buttons.button("Next", "NEXT", top_centre((-165, 200), (300, 84)),
                           [op("NextBtnFunction")], TEAL, 34, "play"),
            buttons.button("DoubleCoins", "DOUBLE COINS", top_centre((165, 200), (300, 84)),
                           [op("DoubleYourCoinsBtnFunction")], CORAL, 24, "coin"),
            *restart_and_home(buttons, op, -28),
        ]),
    ], extra=extra)


def times_up_cue():
    """The cue between a time-out and the fail panel: a big "TIME'S UP!" on a plate that blinks,
    over the level, hidden until the clock runs out."""
    message = "TIME'S UP!"
    return obj("TimesUp", [centre((0, -40), (560, 150)),
                           comp("Notice", label="./Label", format=message, duration=2.5,
                                flash=["./Plate"], flashPeriod=0.5)], [
        obj("Plate", [stretch(), comp("Image", sprite="bar_fill", color="#4a1016ff",
                                      raycastTarget=False), comp("UiGroup", pulseStrength=0.8)]),
        text("Label", message, 84, stretch()),
    ], active=False)


def level_canvas(panels):
    """The canvas: the scene's `panels` (its HUD, pain overlay, information, pause, fail and
    complete panels), then the loading screen; Double Coins pulses while the complete panel
    shows."""
    return panel_canvas(
        PANELS, [{"parameter": "GameCompletePannel", "target": "./Complete/Card/DoubleCoins"}],
        [*panels, no_video_notice(), loading_screen("Tip: air tanks appear when your air runs low.")])
