#!/usr/bin/env python3
"""Writes the sample car's glTF parts and textures beside this file (run by hand after a change)."""
import base64, json, math, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# The content builder turns glTF's right-handed space into the engine's left-handed one (z negated, winding
# flipped) and its texture origin (top left) into the engine's (bottom left); the parts are written so that
# they come out as built below.
def write_gltf(name, verts, normals, uvs, tris):
    verts = [(x, y, -z) for x, y, z in verts]
    normals = [(x, y, -z) for x, y, z in normals]
    uvs = [(u, 1.0 - v) for u, v in uvs]
    data = b"".join(struct.pack("<3f", *v) for v in verts)
    data += b"".join(struct.pack("<3f", *n) for n in normals)
    data += b"".join(struct.pack("<2f", *t) for t in uvs)
    index = b"".join(struct.pack("<H", i) for tri in tris for i in tri)
    while len(index) % 4:
        index += b"\0"
    nv = len(verts)
    blob = data + index
    lo = [min(v[k] for v in verts) for k in range(3)]
    hi = [max(v[k] for v in verts) for k in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "make_sample_car.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                                   "indices": 3}]}],
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": 12 * nv},
            {"buffer": 0, "byteOffset": 12 * nv, "byteLength": 12 * nv},
            {"buffer": 0, "byteOffset": 24 * nv, "byteLength": 8 * nv},
            {"buffer": 0, "byteOffset": 32 * nv, "byteLength": 2 * 3 * len(tris)},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": nv, "type": "VEC3", "min": lo, "max": hi},
            {"bufferView": 1, "componentType": 5126, "count": nv, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": nv, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5123, "count": 3 * len(tris), "type": "SCALAR"},
        ],
    }
    with open(os.path.join(HERE, name + ".gltf"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


class Builder:
    def __init__(self):
        self.v, self.n, self.t, self.tris = [], [], [], []

    # A quad from four corners (counter-clockwise seen from its front) with their texture coordinates.
    def quad(self, corners, normal, uvs):
        base = len(self.v)
        for c, uv in zip(corners, uvs):
            self.v.append(c)
            self.n.append(normal)
            self.t.append(uv)
        self.tris += [(base, base + 1, base + 2), (base, base + 2, base + 3)]

    def box(self, size, uv=((0, 0), (1, 1))):
        sx, sy, sz = (s / 2 for s in size)
        (u0, v0), (u1, v1) = uv
        r = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
        self.quad([(sx, -sy, -sz), (sx, -sy, sz), (sx, sy, sz), (sx, sy, -sz)], (1, 0, 0), r)
        self.quad([(-sx, -sy, sz), (-sx, -sy, -sz), (-sx, sy, -sz), (-sx, sy, sz)], (-1, 0, 0), r)
        self.quad([(-sx, sy, -sz), (sx, sy, -sz), (sx, sy, sz), (-sx, sy, sz)], (0, 1, 0), r)
        self.quad([(-sx, -sy, sz), (sx, -sy, sz), (sx, -sy, -sz), (-sx, -sy, -sz)], (0, -1, 0), r)
        self.quad([(-sx, -sy, sz), (-sx, sy, sz), (sx, sy, sz), (sx, -sy, sz)], (0, 0, 1), r)
        self.quad([(sx, -sy, -sz), (sx, sy, -sz), (-sx, sy, -sz), (-sx, -sy, -sz)], (0, 0, -1), r)
        return self

    def write(self, name):
        write_gltf(name, self.v, self.n, self.t, self.tris)


# The body: its flanks, roof, nose and tail, each on a part of the base texture of its own (left flank u 0-0.5,
# right flank u 0.5-1, both v 0-0.7; roof v 0.7-0.9; nose and tail v 0.9-0.95; the bonnet v 0.95-1), so that a
# decal lands on one place of the texture and no face paints over another.
W, H, L = 1.8, 0.8, 4.2
x, y0, y1, z0, z1 = W / 2, 0.0, H, -L / 2, L / 2
body = Builder()
body.quad([(-x, y0, z1), (-x, y0, z0), (-x, y1, z0), (-x, y1, z1)], (-1, 0, 0),
          [(0.5, 0.0), (0.0, 0.0), (0.0, 0.7), (0.5, 0.7)])
body.quad([(x, y0, z0), (x, y0, z1), (x, y1, z1), (x, y1, z0)], (1, 0, 0),
          [(0.5, 0.0), (1.0, 0.0), (1.0, 0.7), (0.5, 0.7)])
body.quad([(-x, y1, z0), (x, y1, z0), (x, y1, z1), (-x, y1, z1)], (0, 1, 0),
          [(0.0, 0.7), (1.0, 0.7), (1.0, 0.9), (0.0, 0.9)])
body.quad([(-x, y0, z0), (x, y0, z0), (x, y1, z0), (-x, y1, z0)], (0, 0, -1),
          [(0.0, 0.9), (0.5, 0.9), (0.5, 0.95), (0.0, 0.95)])
body.quad([(x, y0, z1), (-x, y0, z1), (-x, y1, z1), (x, y1, z1)], (0, 0, 1),
          [(0.5, 0.9), (1.0, 0.9), (1.0, 0.95), (0.5, 0.95)])
body.write("SampleBody")

# The bonnet: a raised panel over the front.
bonnet = Builder()
bonnet.quad([(-0.8, 0.0, -0.7), (0.8, 0.0, -0.7), (0.8, 0.0, 0.7), (-0.8, 0.0, 0.7)], (0, 1, 0),
            [(0.0, 0.95), (1.0, 0.95), (1.0, 1.0), (0.0, 1.0)])
bonnet.write("SampleBonnet")

# A wheel: an octagonal drum about the x axis.
wheel = Builder()
R, half, seg = 0.35, 0.13, 8
for i in range(seg):
    a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
    p0 = (0, R * math.cos(a0), R * math.sin(a0))
    p1 = (0, R * math.cos(a1), R * math.sin(a1))
    mid = (a0 + a1) / 2
    wheel.quad([(half, p0[1], p0[2]), (-half, p0[1], p0[2]), (-half, p1[1], p1[2]), (half, p1[1], p1[2])],
               (0, math.cos(mid), math.sin(mid)), [(0, 0), (1, 0), (1, 1), (0, 1)])
for side in (-1, 1):
    base = len(wheel.v)
    wheel.v.append((side * half, 0, 0)); wheel.n.append((side, 0, 0)); wheel.t.append((0.5, 0.5))
    for i in range(seg):
        a = 2 * math.pi * i / seg
        wheel.v.append((side * half, R * math.cos(a), R * math.sin(a)))
        wheel.n.append((side, 0, 0))
        wheel.t.append((0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
    for i in range(seg):
        a, b = base + 1 + i, base + 1 + (i + 1) % seg
        wheel.tris.append((base, a, b) if side > 0 else (base, b, a))
wheel.write("SampleWheel")

# A flat quad facing -z (glows and the number plate face backwards from their object).
def flat(name, w, h):
    q = Builder()
    q.quad([(w / 2, -h / 2, 0), (-w / 2, -h / 2, 0), (-w / 2, h / 2, 0), (w / 2, h / 2, 0)], (0, 0, -1),
           [(0, 0), (1, 0), (1, 1), (0, 1)])
    q.write(name)


flat("SampleGlow", 0.4, 0.4)
flat("SamplePlate", 0.52, 0.12)
Builder().box((0.12, 0.1, 0.2)).write("SampleMirror")
Builder().box((1.6, 0.08, 0.3)).write("SampleSpoiler")
Builder().box((0.9, 0.35, 0.9)).write("SampleEngine")
Builder().box((1.5, 0.5, 1.8)).write("SampleInterior")
Builder().box((0.3, 0.1, 0.1)).write("SampleLamp")


def write_png(name, width, height, pixel):
    rows = b""
    for j in range(height):
        rows += b"\0" + b"".join(bytes(pixel(i, height - 1 - j)) for i in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png)


# The base texture (x, y from the bottom left): white with a grey lower band (v below 0.25), which the paint
# tints; the roof's part stays white.
write_png("SampleBase", 32, 32, lambda i, j: (255, 255, 255, 255) if j >= 8 else (128, 128, 128, 255))
# Two decals: a stripe (opaque white) and a badge (a filled disc on transparent).
write_png("SampleStripe", 16, 16, lambda i, j: (255, 255, 255, 255))
write_png("SampleBadge", 16, 16,
          lambda i, j: (255, 255, 255, 255) if (i - 7.5) ** 2 + (j - 7.5) ** 2 < 49 else (0, 0, 0, 0))
write_png("SampleGlowSprite", 16, 16,
          lambda i, j: (255, 240, 200, max(0, int(255 * (1 - ((i - 7.5) ** 2 + (j - 7.5) ** 2) / 64)))))
