"""Rock formations that stand across a swim between two points: a reef wall, a cleft wall (a
canyon cut through a ridge), an arch and an overhang. Each is built of rock-coloured boxes whose
box colliders are the drawn boxes themselves (unit mesh, unit collider, one transform), so what
stops a diver is exactly what it sees.

A formation is placed at a spot on a leg, turned across the leg, so that the straight line
between the leg's ends runs into rock and a diver has to steer round, over or under it. Every
piece rises from below the seabed or hangs from a column that does, so nothing floats.
"""

import math

from content_kit import comp, obj, r3

ROCK_COLOURS = ["#6f6a5e", "#7b7466", "#5f665c", "#807563"]
KINDS = ("wall", "cleft", "arch", "overhang")

# How far a formation reaches from its spot, for keeping targets clear of it.
REACH = 14.0


def _piece(name, layer, centre, yaw, size, colour):
    return obj(name, [comp("MeshRenderer", mesh="Box", color=colour),
                      comp("BoxCollider", size=[1, 1, 1])],
               layer=layer, position=r3(centre), rotation=[0, round(yaw, 2), 0], scale=r3(size))


class Formation:
    """A formation of kind `kind` at `spot` (x, y, z: y the height of the line it blocks), across
    a leg heading `heading` degrees (0 along +z, 90 along +x), on a seabed `ground(x, z)`."""

    def __init__(self, kind, spot, heading, ground, layer, colour):
        self.kind = kind
        self.spot = spot
        self.heading = heading
        self.ground = ground
        self.layer = layer
        self.colour = colour

    def _across(self, offset, along=0.0):
        """The point `offset` to the leg's right and `along` ahead of the spot, on the ground."""
        h = math.radians(self.heading)
        fx, fz = math.sin(h), math.cos(h)
        x = self.spot[0] + offset * fz + along * fx
        z = self.spot[2] - offset * fx + along * fz
        return x, z

    def _at(self, offset, y):
        x, z = self._across(offset)
        return x, y, z

    def _standing(self, name, offset, width, top, thickness, along=0.0):
        """A slab standing on the seabed, `width` across the leg, up to height `top`."""
        x, z = self._across(offset, along)
        base = min(self.ground(x - 0.5 * width, z), self.ground(x + 0.5 * width, z),
                   self.ground(x, z)) - 2.0
        height = top - base
        return _piece(name, self.layer, (x, base + 0.5 * height, z), self.heading,
                      (width, height, thickness), self.colour)

    def pieces(self):
        y = self.spot[1]
        if self.kind == "wall":
            # A reef wall across the way, its top a few units over the line.
            return [self._standing("Wall", 0.0, 18.0, y + 5.0, 3.0)]
        if self.kind == "cleft":
            # A ridge cut by a narrow canyon to one side of the line.
            return [self._standing("RidgeLeft", -5.5, 13.0, y + 6.0, 4.0),
                    self._standing("RidgeRight", 10.0, 10.0, y + 6.0, 4.0)]
        if self.kind == "arch":
            # The line meets a leg of the arch; the way through is beside it.
            top = y + 4.0
            return [self._standing("PillarNear", 0.0, 3.0, top + 2.5, 3.0),
                    self._standing("PillarFar", 9.0, 3.0, top + 2.5, 3.0),
                    _piece("Lintel", self.layer, self._at(4.5, top + 1.25), self.heading,
                           (12.0, 2.5, 3.0), self.colour)]
        # An overhang: a shelf over the line from a column beside it; the way is under, over or
        # round it.
        return [self._standing("Column", -6.0, 4.0, y + 1.5, 4.0),
                _piece("Shelf", self.layer, self._at(1.0, y), self.heading, (14.0, 3.0, 8.0),
                       self.colour)]

    def scene_object(self, name):
        return obj(name, children=self.pieces())
