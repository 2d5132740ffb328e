"""A scene's seabed and its heights as the game's seabed model computes them, for generators that
place things on it or keep them clear of it.

A seabed object sets only the model's seed (its mesh variant and its collider's seed), where it
lies (its position) and how far it is stretched (its scale: x and z widen the ground, y deepens
its hills); the model's other parameters are its defaults, repeated here.
Seabed.height(x, z) repeats the model step by step: the lattice hash, gradient and fractal noise,
the rim's smoothstep, the ground height at each grid sample, and the triangulated surface between
samples (each cell split along its diagonal from sample (c, r) to (c + 1, r + 1), clamped to the
grid's edge outside). It works in doubles where the model works in floats; the two agree to a
few millionths of a unit.
"""

import math

from content_kit import comp, obj, r3

_DIAGONAL = 0.70710678
_DIRECTIONS = [(1, 0), (-1, 0), (0, 1), (0, -1), (_DIAGONAL, _DIAGONAL), (-_DIAGONAL, _DIAGONAL),
               (_DIAGONAL, -_DIAGONAL), (-_DIAGONAL, -_DIAGONAL)]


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


class Seabed:
    """The seabed of seed `seed`, centred under `position` (x, y, z): y is its mean level. `scale`
    stretches the model's ground as the object's scale does."""

    # The model's default parameters: the ground's extent along x and z, its cells along each,
    # the hills' height above and below the mean, the largest hills' width, the noise octaves and
    # the rise of the ground towards the edges.
    SIZE = 240.0
    CELLS = 96
    RELIEF = 5.0
    FEATURE_SIZE = 40.0
    OCTAVES = 4
    RIM_HEIGHT = 8.0
    CELL = SIZE / CELLS

    def __init__(self, seed, position, scale=(1.0, 1.0, 1.0)):
        self.seed = seed
        self.position = position
        self.scale = scale
        self._samples = {}

    @property
    def extent(self):
        """The ground's world extent along x and z."""
        return (self.SIZE * self.scale[0], self.SIZE * self.scale[2])

    def scene_object(self, layer):
        """The seabed's scene object: its mesh and heightfield collider, at its position."""
        stretched = tuple(self.scale) != (1.0, 1.0, 1.0)
        return obj("Seabed", [comp("MeshRenderer", mesh="Seabed", variant=self.seed),
                              comp("HeightfieldCollider", seed=self.seed)],
                   layer=layer, position=r3(self.position),
                   scale=r3(self.scale) if stretched else None)

    def height(self, x, z):
        """World height of the seabed's triangulated surface above (x, z)."""
        sx, sy, sz = self.scale
        ox = self.position[0] - 0.5 * self.SIZE * sx
        oz = self.position[2] - 0.5 * self.SIZE * sz
        last = self.CELLS
        u = min(max((x - ox) / (self.CELL * sx), 0.0), float(last))
        v = min(max((z - oz) / (self.CELL * sz), 0.0), float(last))
        c, r = min(int(u), last - 1), min(int(v), last - 1)
        fu, fv = u - c, v - r
        h00, h11 = self._sample(c, r), self._sample(c + 1, r + 1)
        if fv >= fu:
            h = h00 + fv * (self._sample(c, r + 1) - h00) + fu * (h11 - self._sample(c, r + 1))
        else:
            h = h00 + fu * (self._sample(c + 1, r) - h00) + fv * (h11 - self._sample(c + 1, r))
        return self.position[1] + sy * h

    def _sample(self, c, r):
        if (c, r) not in self._samples:
            half = 0.5 * self.SIZE
            self._samples[(c, r)] = self._ground_height(c * self.CELL - half,
                                                        r * self.CELL - half)
        return self._samples[(c, r)]

    def _ground_height(self, lx, lz):
        hills = self.RELIEF * _fractal_noise(lx / self.FEATURE_SIZE, lz / self.FEATURE_SIZE,
                                             self.seed, self.OCTAVES)
        edge = math.hypot(lx / (0.5 * self.SIZE), lz / (0.5 * self.SIZE))
        return hills + self.RIM_HEIGHT * _smoothstep(0.6, 1.3, edge)
