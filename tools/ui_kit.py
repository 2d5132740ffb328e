"""Canvas widgets and layouts shared by the generators: the palette, rectangles hung from a corner,
an edge or the centre of their parent, text, images and icons, buttons, panels and cards, slider
rows, icon read-outs, the touch stick and look area, the loading screen, and the canvas with the
animator that shows its panels.

What differs between scenes is passed in: Buttons is made once per scene with its button sprite
and the click-sound binding its buttons play first (or none); a slider row takes its binding and,
where a scene lays it out wider, its geometry.
"""

from content_kit import comp, obj, rect, stretch

CANVAS = "Canvas"

# Palette.
CARD = "#0f3557f0"  # the default card, dark under light text
BACKDROP = "#021221b8"
TEAL = "#1fa99b"
CORAL = "#f08a24"
RED = "#d64550"
STEEL = "#24507a"
GOLD = "#ffd166"
WHITE = "#ffffff"
MUTED = "#bfe3ff"


# --- Layouts: a rectangle of `size` hung from a point of its parent, `pos` away from it ----------

def top_left(pos, size):
    return rect((0, 0), pivot=(0, 0), size=size, pos=pos)


def top_centre(pos, size):
    return rect((0.5, 0), pivot=(0.5, 0), size=size, pos=pos)


def top_right(pos, size):
    return rect((1, 0), pivot=(1, 0), size=size, pos=pos)


def middle_left(pos, size):
    return rect((0, 0.5), pivot=(0, 0.5), size=size, pos=pos)


def centre(pos, size):
    return rect((0.5, 0.5), pivot=(0.5, 0.5), size=size, pos=pos)


def middle_right(pos, size):
    return rect((1, 0.5), pivot=(1, 0.5), size=size, pos=pos)


def bottom_left(pos, size):
    return rect((0, 1), pivot=(0, 1), size=size, pos=pos)


def bottom_centre(pos, size):
    return rect((0.5, 1), pivot=(0.5, 1), size=size, pos=pos)


def bottom_right(pos, size):
    return rect((1, 1), pivot=(1, 1), size=size, pos=pos)


def beside_icon(shrink, shift):
    """The parent's full height and its width less `shrink`, moved `shift` right: the room for a
    label beside an icon on the parent's left."""
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                sizeDelta=[-shrink, 0], anchoredPosition=[shift, 0])


# --- Widgets -----------------------------------------------------------------------------------

def text(name, value, size, layout, color=WHITE, align="Center", valign="Middle", active=None):
    return obj(name, [layout, comp("Text", text=value, fontSize=size, color=color, alignment=align,
                                   verticalAlignment=valign)], active=active)


def image(name, layout, sprite="white", color=WHITE, children=(), active=None, touches=None):
    return obj(name, [layout, comp("Image", sprite=sprite, color=color, raycastTarget=touches)],
               children, active=active)


def icon(name, sprite, size, pos, anchor=(0.5, 0.5), color=WHITE):
    """A square picture centred `pos` away from `anchor`; touches pass through it."""
    return image(name, rect(anchor, pivot=(0.5, 0.5), size=(size, size), pos=pos), sprite, color,
                 touches=False)


class Buttons:
    """Makes one scene's buttons, all drawn with `sprite`. A button or icon button plays `click` (a
    binding, or None for no sound) before its own bindings."""

    def __init__(self, sprite, click=None):
        self.sprite = sprite
        self.clicks = [click] if click else []

    def button(self, name, label, layout, ops, color=TEAL, font=30, sprite_icon=None, active=None,
               interactable=None, selected_look=None):
        """A button with a label (and an icon on its left) that runs `ops` when used; with
        `selected_look` it reads as chosen, not greyed, while it is not interactable (a tab)."""
        children = []
        if sprite_icon:
            children.append(icon("Icon", sprite_icon, 40, (34, 0), anchor=(0, 0.5)))
            children.append(text("Label", label, font, beside_icon(68, 26)))
        elif label:
            children.append(text("Label", label, font, stretch()))
        return obj(name, [layout, comp("Image", sprite=self.sprite, color=color),
                          comp("Button", interactable=interactable, selectedLook=selected_look,
                               onClick=self.clicks + ops)],
                   children, active=active)

    def icon_button(self, name, sprite, layout, ops, color=STEEL):
        return obj(name, [layout, comp("Image", sprite=self.sprite, color=color),
                          comp("Button", onClick=self.clicks + ops)],
                   [icon("Icon", sprite, 44, (0, 0))])

    def key_button(self, name, key, sprite, layout, color=STEEL):
        """An on-screen key of the touch-input layer, held while touched."""
        return obj(name, [layout, comp("Image", sprite=self.sprite, color=color),
                          comp("TouchKeyButton", key=key)], [icon("Icon", sprite, 44, (0, 0))])


NO_VIDEO = "No video right now - try again in a moment"


def notice(name, layout, message, flash=(), duration=2.5):
    """A message that shows for `duration` seconds when the game has something to say about a
    press it could not act on (hidden until then); the groups at `flash` blink meanwhile."""
    return obj(name, [layout, comp("Image", sprite="bar_fill", color="#b3362bff", raycastTarget=False),
                      comp("Notice", label="./Label", format=message, duration=duration,
                           flash=list(flash) or None)],
               [text("Label", message, 26, stretch())], active=False)


def no_video_notice():
    """What a rewarded-video control says when no video can start now, under the top bar."""
    return notice("NoVideo", top_centre((0, 96), (720, 56)), NO_VIDEO)


def panel(name, children, active=False, extra=()):
    """A panel filling the canvas; `extra` are components added after its layout."""
    return obj(name, [stretch(), *extra], children, active=active)


def backdrop():
    """The dimmed sea behind a panel's card."""
    return image("Backdrop", stretch(), "white", BACKDROP)


def card(size, children, color=CARD):
    """A panel's card of `size`, in the middle of the canvas."""
    return obj("Card", [centre((0, 0), size), comp("Image", sprite="panel", color=color)], children)


def slider_row(name, label, y, value, on_change, font=28, label_x=50, label_width=150,
               slider_x=210):
    """A label and a 0..1 slider beside it, centred `y` below the top of the parent; the slider
    runs `on_change` when moved."""
    return [
        text(name + "Label", label, font,
             rect((0, 0), pivot=(0, 0.5), size=(label_width, 40), pos=(label_x, y)), align="Left"),
        obj(name + "Slider", [rect((0, 0), pivot=(0, 0.5), size=(360, 36), pos=(slider_x, y)),
                              comp("Image", sprite="bar_frame", color=MUTED),
                              comp("Slider", minValue=0, maxValue=1, value=value,
                                   onValueChanged=[on_change])]),
    ]


def read_out(name, sprite, pos, text_name, value, color=WHITE, active=None, width=210):
    """An icon and its value, right-aligned, on a dark plate `width` x 60 at `pos` from the top
    left."""
    return obj(name, [top_left(pos, (width, 60)),
                      comp("Image", sprite="panel", color="#0b2540d0", raycastTarget=False)], [
        icon("Icon", sprite, 40, (32, 0), anchor=(0, 0.5)),
        text(text_name, value, 30, beside_icon(80, 28), color, align="Right"),
    ], active=active)


def look_area():
    """The touch area that turns the view; it lies under every other control of the HUD."""
    return obj("Look", [rect((0.5, 0), (1, 1), pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)),
                        comp("TouchLookArea", degreesPerUnit=0.25)])


def move_stick():
    """The touch stick that moves the diver, bottom left."""
    return obj("Stick", [bottom_left((24, -24), (300, 300)),
                         comp("Image", sprite="stick_base", color="#ffffff60"),
                         comp("TouchStick", radius=90)],
               [icon("Knob", "stick_knob", 110, (0, 0), color="#ffffffa0")])


def loading_screen(tip):
    """The picture shown while the next scene loads, with a tip for the player."""
    return image("Loading", stretch(), "white", "#06203a", [
        text("Title", "LOADING...", 56, centre((0, -20), (600, 80))),
        text("Tip", tip, 24, centre((0, 50), (700, 40)), MUTED),
    ], active=False)


def panel_canvas(panels, pulses, children):
    """The canvas (1280x720 reference, scaled to fit) and its animator: for each (object,
    parameter) of `panels`, the panel shows while its parameter is set, and each of `pulses`
    ({"parameter": ..., "target": ...}) makes its target pulse while its parameter is set."""
    animator = comp(
        "Animator",
        parameters=[{"name": p, "default": False} for _, p in panels],
        panels=[{"parameter": p, "panel": f"./{o}"} for o, p in panels],
        pulses=pulses, transitionTime=0.3, pulsePeriod=1.2)
    return obj(CANVAS, [comp("Canvas", referenceResolution=[1280, 720], scaleMode="ScaleToFit"),
                        animator], children)
