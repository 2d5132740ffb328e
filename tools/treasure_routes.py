"""The layout of the 30 treasure-hunt routes: where the pickups and the chest lie, which legs
between them are walled by rock, where roaming sharks patrol and where the spare air tanks wait.

The levels get harder along three lines:
- length: each route is laid out to a swim whose air, at cruising speed, rises steadily from a
  tenth of a tank on level 1 to three quarters of one on the last levels;
- rock: from level 4 on some legs, and from level 10 on at least a third of them, have a rock
  formation (tools/reef_terrain.py) across the straight line, to be steered round;
- sharks: from level 10 on a patrol crosses one leg (two from level 20), its way points off the
  targets, so that a diver who keeps clear gets by and one who swims on blindly is caught.
Spare tanks lie beside the later routes, well off the straight line, for a diver who runs low.

Everything is drawn from seeded generators, so the layout is the same on every run.
"""

import math

from content_kit import Lcg
from reef_terrain import KINDS, REACH, ROCK_COLOURS, Formation

CRUISE_SPEED = 6.0
AIR_PER_SECOND = 0.00005 * 60  # the drain per frame at 60 frames a second
LEG_SHORTEST = 24.0
LEG_LONGEST = 340.0
LEG_FITS = 220.0  # legs up to this long fit the reef at most headings
TARGETS_APART = 22.0  # no two targets of a route lie closer than this
SHARK_ROOM = 24.0  # a patrol's den and way points keep this far from targets and tanks
SWIM_SHARE = 0.92  # of the air budget laid out as straight legs; detours take the rest


def air_budget(level):
    """The share of a tank the level's swim takes at cruising speed (level from 0)."""
    return min(0.10 + 0.025 * level, 0.76)


def blocked_share(level):
    """The share of the level's legs walled by rock (level from 0)."""
    if level < 3:
        return 0.0
    if level < 9:
        return 0.25
    return 0.34 + 0.16 * (level - 9) / 20


def heading_of(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def flat_distance(a, b):
    return math.hypot(b[0] - a[0], b[2] - a[2])


def distance_to_segment(p, a, b):
    ax, ay, az = a
    dx, dy, dz = b[0] - ax, b[1] - ay, b[2] - az
    length2 = dx * dx + dy * dy + dz * dz
    t = 0.0 if length2 == 0 else ((p[0] - ax) * dx + (p[1] - ay) * dy + (p[2] - az) * dz) / length2
    t = min(max(t, 0.0), 1.0)
    return math.dist(p, (ax + t * dx, ay + t * dy, az + t * dz))


def point_on(a, b, t):
    return tuple(a[k] + t * (b[k] - a[k]) for k in range(3))


class RouteLayout:
    """Level `level`'s route from `start`: `count` pickups and the chest, in water that
    `in_open_water(p)` accepts, on a seabed `ground(x, z)`."""

    def __init__(self, level, count, start, in_open_water, ground, scenery_layer):
        self.level = level
        self.start = start
        self.ground = ground
        self.layer = scenery_layer
        self.rng = Lcg(5000 + level)
        self.points = self._lay_out(count, in_open_water)
        self.legs = list(zip([start] + self.points[:-1], self.points))
        self.formations = self._formations()
        self.patrols = self._patrols()
        self.tanks = []

    # --- Targets ---

    def _lay_out(self, count, in_open_water):
        legs = count + 1
        swim = air_budget(self.level) / AIR_PER_SECOND * CRUISE_SPEED * SWIM_SHARE
        leg = min(max(swim / legs, LEG_SHORTEST), LEG_LONGEST)
        points = []
        at = self.start
        heading = self.rng.uniform(-40, 40)
        while len(points) < legs:
            found = self._farthest(at, leg, points, in_open_water) if leg > LEG_FITS else None
            for attempt in range(0 if found else 400):
                # Longer legs need wide turns to stay on the reef; shorten them when boxed in.
                length = leg * (1.0 - 0.5 * attempt / 400)
                h = math.radians(heading + self.rng.uniform(-150, 150))
                y = self.rng.uniform(-14.0, -6.0)
                cand = (at[0] + length * math.sin(h), y, at[2] + length * math.cos(h))
                if in_open_water(cand) and all(math.dist(cand, p) >= TARGETS_APART
                                               for p in [self.start] + points):
                    found = cand
                    break
            if found is None:
                raise SystemExit(f"level {self.level}: no open water for target {len(points)}")
            heading = heading_of(at, found)
            at = found
            points.append(found)
        return points

    def _farthest(self, at, leg, points, in_open_water):
        """For a leg longer than the reef holds at most headings: the farthest open water up to
        `leg` away, over a fan of headings, so that the few long legs of a short route cross
        the reef instead of stopping short of its edge."""
        best, best_length = None, 0.0
        for _ in range(60):
            h = math.radians(self.rng.uniform(-180, 180))
            y = self.rng.uniform(-14.0, -6.0)
            length = leg
            while length > best_length:
                cand = (at[0] + length * math.sin(h), y, at[2] + length * math.cos(h))
                if in_open_water(cand) and all(math.dist(cand, p) >= TARGETS_APART
                                               for p in [self.start] + points):
                    best, best_length = cand, length
                    break
                length -= 4.0
        return best

    # --- Rock across the legs ---

    def _formations(self):
        wanted = math.ceil(blocked_share(self.level) * len(self.legs) - 1e-9)
        by_length = sorted(range(len(self.legs)),
                           key=lambda k: -flat_distance(*self.legs[k]))
        out = []
        for k in by_length:
            if len(out) == wanted:
                break
            a, b = self.legs[k]
            if flat_distance(a, b) < 2 * REACH + 8:
                continue
            formation = self._formation_on(k, a, b)
            if formation is not None:
                out.append((k, formation))
        return sorted(out, key=lambda item: item[0])

    def _formation_on(self, k, a, b):
        kind = KINDS[(self.level + k) % len(KINDS)]
        colour = ROCK_COLOURS[(self.level + k) % len(ROCK_COLOURS)]
        for t in (0.5, 0.4, 0.6, 0.3, 0.7):
            spot = point_on(a, b, t)
            if spot[1] - self.ground(spot[0], spot[2]) < 6.0:
                continue
            if any(math.dist(spot, p) < REACH + 8 for p in [self.start] + self.points):
                continue
            return Formation(kind, spot, heading_of(a, b), self.ground, self.layer, colour)
        return None

    def blocked_legs(self):
        return [k for k, _ in self.formations]

    # --- Sharks ---

    def _patrols(self):
        if self.level < 9:
            return []
        wanted = 1 if self.level < 19 else 2
        blocked = set(self.blocked_legs())
        free = [k for k in range(len(self.legs)) if k not in blocked] or list(range(len(self.legs)))
        free.sort(key=lambda k: -flat_distance(*self.legs[k]))
        out = []
        for k in free:
            if len(out) == wanted:
                break
            a, b = self.legs[k]
            den, beat = self._patrol_on(a, b)
            if all(math.dist(q, p) >= SHARK_ROOM for q in [den] + beat
                   for p in [self.start] + self.points):
                out.append((den, beat))
        return out

    def _patrol_on(self, a, b):
        """A beat across the leg's middle: the den beside the line, way points either side."""
        h = math.radians(heading_of(a, b))
        fx, fz = math.sin(h), math.cos(h)
        centre = point_on(a, b, 0.5)
        side = 1 if self.rng.next() < 0.5 else -1

        def across(offset, along, rise=0.0):
            return (centre[0] + offset * fz * side + along * fx, centre[1] + rise,
                    centre[2] - offset * fx * side + along * fz)

        den = across(16.0, 0.0)
        beat = [across(14.0, -6.0, 1.0), across(-12.0, -4.0, -1.0), across(-12.0, 6.0, 1.0),
                across(14.0, 6.0, -1.0)]
        return den, beat

    # --- Spare air ---

    def rock_spots(self):
        return [f.spot for _, f in self.formations]

    def place_tanks(self, in_open_water, rock_spots):
        """Spare tanks beside the route, clear of `rock_spots`: every level's rock, since the
        tanks are out in every level."""
        self.tanks = self._tanks(in_open_water, rock_spots)

    def _tanks(self, in_open_water, rock_spots):
        if self.level < 11:
            return []
        total = sum(flat_distance(a, b) for a, b in self.legs)
        out = []
        for share in (0.45, 0.7, 0.55, 0.8, 0.35, 0.9, 0.5, 0.6, 0.65, 0.75):
            if len([t for t in out if t is not None]) == 2:
                break
            walked = 0.0
            for a, b in self.legs:
                length = flat_distance(a, b)
                if walked + length >= share * total:
                    t = (share * total - walked) / length
                    out.append(self._beside(a, b, t, in_open_water, rock_spots))
                    break
                walked += length
        return [t for t in out if t is not None]

    def _beside(self, a, b, t, in_open_water, rock_spots):
        """A spot well off the leg, clear of every target and formation."""
        h = math.radians(heading_of(a, b))
        fx, fz = math.sin(h), math.cos(h)
        p = point_on(a, b, t)
        for offset in (14.0, -14.0, 18.0, -18.0, 24.0, -24.0, 30.0, -30.0):
            cand = (p[0] + offset * fz, p[1], p[2] - offset * fx)
            if not in_open_water(cand):
                continue
            if any(math.dist(cand, spot) < REACH + 4 for spot in rock_spots):
                continue
            if any(math.dist(cand, q) < 8 for q in self.points):
                continue
            if any(distance_to_segment(cand, *leg) < 10 for leg in self.legs):
                continue
            if any(math.dist(cand, q) < SHARK_ROOM for den, beat in self.patrols
                   for q in [den] + beat):
                continue
            return cand
        return None
