# SPDX-License-Identifier: MIT
# Generates the island's templates under assets/Prefab (Building, Collection, Background, Fx).
# Usage: python3 tools/island.py assets   (rewrites the templates, then checks the layout against
# the camera and stops with every rule it breaks; FxFly is kept by hand)
import json, math, os, re, sys

ROOT = sys.argv[1]

def shape(kind, color, size, offset=(0, 0, 0)):
    s = {"type": "Shape", "shape": kind, "color": color, "size": [round(v, 4) for v in size]}
    if any(offset): s["offset"] = [round(v, 4) for v in offset]
    return s

def node(name, pos=None, comps=None, children=None, rot=None, scale=None, **extra):
    n = {"name": name}
    if pos is not None: n["position"] = [round(v, 4) for v in pos]
    if rot is not None: n["rotation"] = list(rot)
    if scale is not None: n["scale"] = list(scale) if isinstance(scale, (list, tuple)) else [scale] * 3
    n.update(extra)
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n

def flat(v):
    return not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(e, (dict, list)) for e in v))

def dump(v, depth=0):
    # Leaf objects (components, points) stay on one line: a template reads as a tree.
    pad = "  " * (depth + 1)
    if isinstance(v, dict):
        if all(flat(x) and k not in ("children",) for k, x in v.items()) and len(v) <= 8:
            return json.dumps(v, ensure_ascii=False)
        items = [pad + json.dumps(k) + ": " + dump(x, depth + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
    if isinstance(v, list):
        if flat(v):
            return json.dumps(v, ensure_ascii=False)
        items = [pad + dump(x, depth + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + "  " * depth + "]"
    return json.dumps(v, ensure_ascii=False)

def write(rel, obj):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(obj) + "\n")

BROWN, DARKWOOD, PLANK = "#8b5a2b", "#6b4226", "#b07a45"
LEAF, LEAF2, LEAF3 = "#2f8f3a", "#3aa845", "#4fbf52"
GREY, GREY2, DARKGREY = "#8e8e8e", "#a7a7a7", "#5e6166"
ORE, ORE2, OREROCK = "#c46a2b", "#e08a3c", "#5b4a3f"
RED, ROOF, GOLD, METAL, WHITE = "#d6332f", "#b5432f", "#e0b23a", "#9aa4ad", "#f2f2f2"

# ---------------------------------------------------------------- walking room
# The crew walks round every obstacle's footprint (NavObstacle, read once when the level builds
# its navigation mesh) and keeps its own radius off it. A big node's ring stands 0.17 from its
# pivot and a small one's 0.11, places 0.06 to 0.1 apart, so a node blocks only its trunk or
# its core, never the ring round it; small nodes (logs, pebbles, lumps) are walked over.
NAV_AGENT_RADIUS = 0.03  # what the mesh keeps clear (the navigation's agent radius)
NAV_MARGIN = 0.01        # room for the mesh's 0.02 cells
TRUNK, FRUIT_TRUNK, BOULDER = 0.06, 0.065, 0.1

def shadow(radius):
    # Drawn only: a soft shadow on the ground under the object while it is shown.
    return {"type": "GroundShadow", "radius": radius}

def obstacle(radius=None, size=None):
    o = {"type": "NavObstacle"}
    if radius is not None: o["radius"] = radius
    if size is not None: o["size"] = list(size)
    return o

# ---------------------------------------------------------------- node models
write("Prefab/Collection/parts/tree", node("tree", comps=[{"type": "Animator"}, obstacle(TRUNK)], children=[
    node("stump", comps=[shape("cylinder", DARKWOOD, (0.17, 0.12, 0.17), (0, 0.06, 0))]),
    node("tree6", comps=[shadow(0.36)], children=[
        node("Tree_6_High", comps=[shape("cylinder", BROWN, (0.12, 0.62, 0.12), (0, 0.43, 0))], children=[
            node("crown", comps=[shape("cone", LEAF, (0.62, 0.7, 0.62), (0, 0.98, 0))]),
            node("crown top", comps=[shape("cone", LEAF2, (0.44, 0.52, 0.44), (0, 1.34, 0))]),
        ])])]))

write("Prefab/Collection/parts/log", node("log", children=[
    node("wood", pos=(0, 0.045, 0), rot=(0, 0, 90), comps=[shape("cylinder", PLANK, (0.09, 0.38, 0.09))]),
    node("bark", pos=(0.04, 0.045, 0.07), rot=(0, 25, 90), comps=[shape("cylinder", BROWN, (0.07, 0.26, 0.07))]),
]))

write("Prefab/Collection/parts/rock", node("rock", comps=[obstacle(BOULDER), shadow(0.34)], children=[
    node("boulder", comps=[shape("rock", GREY, (0.56, 0.42, 0.5), (0, 0.18, 0))]),
    node("chip", comps=[shape("rock", GREY2, (0.28, 0.24, 0.26), (0.2, 0.1, -0.14))]),
]))

write("Prefab/Collection/parts/small stone", node("small stone", children=[
    node("pebble", comps=[shape("sphere", GREY2, (0.16, 0.1, 0.13), (0, 0.05, 0))]),
    node("pebble 2", comps=[shape("sphere", GREY, (0.09, 0.07, 0.08), (0.08, 0.035, 0.05))]),
]))

def fruits(n=28):
    out = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(n):
        # Spread over the crown from its top to below its middle, facing every side.
        y = 0.9 - 1.5 * (i + 0.5) / n
        r = math.sqrt(max(0.0, 1 - y * y))
        a = golden * i
        p = (0.43 * r * math.cos(a), 1.02 + 0.37 * y, 0.43 * r * math.sin(a))
        out.append(node("fruit %d" % i, pos=p, comps=[shape("sphere", RED, (0.075, 0.075, 0.075))]))
    return out

write("Prefab/Collection/parts/fruit tree", node("fruit tree", comps=[obstacle(FRUIT_TRUNK)], children=[
    node("fruit tree", comps=[shape("cylinder", BROWN, (0.13, 0.7, 0.13), (0, 0.35, 0)),
                              shape("sphere", LEAF3, (0.82, 0.7, 0.82), (0, 1.02, 0)), shadow(0.46)],
         children=[node("fruit", children=fruits())]),
]))

write("Prefab/Collection/parts/ore deposit", node("ore deposit", comps=[obstacle(BOULDER), shadow(0.36)], children=[
    node("rock", comps=[shape("rock", OREROCK, (0.6, 0.44, 0.52), (0, 0.19, 0))]),
    node("vein 1", pos=(0.12, 0.3, -0.15), rot=(20, 30, 10), comps=[shape("box", ORE, (0.14, 0.12, 0.12))]),
    node("vein 2", pos=(-0.16, 0.22, -0.12), rot=(0, 45, 25), comps=[shape("box", ORE2, (0.12, 0.1, 0.1))]),
    node("vein 3", pos=(0.02, 0.4, 0.05), rot=(30, 10, 0), comps=[shape("box", ORE, (0.1, 0.09, 0.1))]),
]))

write("Prefab/Collection/parts/ore lump", node("ore lump", children=[
    node("lump", comps=[shape("sphere", ORE, (0.15, 0.11, 0.13), (0, 0.055, 0))]),
    node("glint", comps=[shape("box", ORE2, (0.06, 0.06, 0.06), (0.03, 0.1, -0.02))]),
]))

def place(template, name, xz, yaw=0, scale=None):
    n = {"template": "Prefab/Collection/parts/" + template, "name": name, "position": [xz[0], 0, xz[1]]}
    if yaw: n["rotation"] = [0, yaw, 0]
    if scale: n["scale"] = [scale] * 3
    return n

# ---------------------------------------------------------------- the camera
# The game's view rule (CameraMgr): Tower level L puts the camera a quarter of L of the way from
# NEAREST to FARTHEST (no clamp), turned as its template says; a node is worked when its foot
# lies in the inner 90 % of the screen, in front of the camera and within the far clip.
NEAREST, FARTHEST = (0.08, 4.77, -8.47), (0.05, 6.22, -11.6)
TOP_TOWER = 10
PHONES = [(1080, 1920), (1080, 2160)]  # the widest and the narrowest common phone
NARROW = (1080, 2160)

with open(os.path.join(ROOT, "Prefab/Camera/Main Camera.json")) as f:
    _camera = json.load(f)
CAMERA_PITCH = _camera.get("rotation", [0, 0, 0])[0]
assert _camera.get("rotation", [0, 0, 0])[1:] == [0, 0], "the view rule below only pitches"
CAMERA_FAR = next(c for c in _camera["components"] if c["type"] == "Camera")["far"]

def field_of_view(aspect):
    return 62.0 if aspect > 0.7 else 60.0 if aspect >= 0.5 else 70.0

def viewport(xz, level, screen):
    cam = [n + (f - n) * 0.25 * level for n, f in zip(NEAREST, FARTHEST)]
    dx, dy, dz = xz[0] - cam[0], -cam[1], xz[1] - cam[2]
    c, s = math.cos(math.radians(CAMERA_PITCH)), math.sin(math.radians(CAMERA_PITCH))
    vx, vy, vz = dx, dy * c + dz * s, dz * c - dy * s
    aspect = screen[0] / screen[1]
    t = math.tan(math.radians(field_of_view(aspect)) / 2)
    return (vx / (vz * t * aspect) + 1) / 2, (vy / (vz * t) + 1) / 2, vz

def in_view(xz, level, screen):
    x, y, depth = viewport(xz, level, screen)
    return 0 <= depth <= CAMERA_FAR and 0.05 <= x <= 0.95 and 0.05 <= y <= 0.95

def opens_at(xz, screen):
    # The first Tower level whose view works the point (the views only grow), None if none does.
    return next((lv for lv in range(TOP_TOWER + 1) if in_view(xz, lv, screen)), None)

# ---------------------------------------------------------------- the fields
# Ring k is what Tower level k opens on the narrowest common phone (check_layout below proves
# it). Rings 1 to 4 put big nodes in the side bands and small ones in the front band; rings 5
# to 10 do the same further out, their small nodes in the front band that both common phones
# open at the same level. Some ring 1 to 4 nodes moved along their band to stand 0.5 clear of
# the others; each still opens at the same Tower level on every phone.
FRONT_Z = [-7.3, -7.96, -8.63, -9.3]
rings = {
    "trees": [[(-1.3, -4.4), (1.35, -4.6), (-1.7, -2.9), (1.8, -2.3)],
              [(-2.19, -1.5), (2.71, 0.5)], [(-2.53, -0.8), (3.04, 1.2)],
              [(-2.60, -1.8), (3.05, 0.12)], [(-2.89, -1.16), (3.52, 1.4)],
              [(-2.65, -3.9), (2.5, -5.25)], [(-2.35, -6.5), (2.5, -6.35)],
              [(-3.2, -2.85), (3.0, -4.3)], [(-3.65, -1.9), (2.15, -10.3)],
              [(-3.1, -5.8), (3.8, -2.6)], [(-2.25, -12.05), (2.95, -7.9)]],
    "logs": [[(-0.5, -3.3), (0.4, -3.7), (-1.0, -4.0), (0.9, -4.3), (-0.2, -4.8), (0.6, -2.7),
              (-0.7, -2.3), (-0.3, -1.3), (0.4, -0.8), (-1.2, -3.3)]] +
            [[(-0.7, z), (0.7, z)] for z in FRONT_Z] +
            [[(1.65, -9.75), (-1.55, -9.95)], [(0.7, -10.4), (1.65, -10.85)],
             [(0.0, -11.2), (0.95, -11.55)], [(-0.7, -12.0), (1.85, -12.1)],
             [(-1.6, -12.6), (1.1, -12.85)], [(2.05, -13.2), (0.35, -13.2)]],
    "rocks": [[(2.0, 0.5), (-2.1, 1.0), (1.2, -6.0)],
              [(2.52, -0.5), (-2.77, 1.8)], [(2.45, -2.0), (-2.72, 0.2)],
              [(2.83, -0.9), (-3.08, 0.96)], [(2.82, -2.36), (-3.21, 0.38)],
              [(-2.4, -5.2), (2.05, -7.35)], [(-2.1, -7.8), (3.0, -3.25)],
              [(-2.1, -9.1), (3.75, -0.55)], [(-2.05, -10.7), (2.35, -9.35)],
              [(-3.5, -3.7), (2.15, -11.4)], [(-2.65, -9.9), (3.8, -3.7)]],
    # (-1.9, 0.0) would sit inside the fruit tree at (-1.9, -0.1): moved a little to the right.
    "stones": [[(1.1, -3.6), (0.2, -5.4), (-0.9, -5.1), (1.4, -1.7), (-1.7, -1.8), (0.8, -5.0),
                (1.8, -0.8), (-1.55, 0.35)]] + [[(0.0, z)] for z in FRONT_Z] +
              [[(-0.35, -10.2)], [(-1.15, -10.9)], [(-1.65, -11.55)], [(0.25, -12.2)],
               [(-0.4, -12.9)], [(-1.1, -13.2)]],
    "fruit": [[(-1.9, -0.1), (-2.3, 2.0)], [], [(-3.08, 2.2)], [], [(-3.58, 2.28)],
              [], [(3.3, -1.65)], [], [(-3.1, -4.65)], [], [(3.55, -5.0)]],
    "deposits": [[(1.6, 2.6), (-0.9, 3.2)], [(-3.01, 3.0)], [(3.37, 3.0)], [(-3.51, 3.08)],
                 [(3.81, 3.26)], [(1.8, -8.65)], [], [(-3.7, -0.55)], [], [(3.15, -5.8)], []],
    "lumps": [[(1.1, 3.1), (2.2, 3.2)], [(-2.68, 1.3)], [], [(-3.18, 1.46)], [],
              [], [], [], [], [], []],
}
RINGS = len(rings["trees"])
assert all(len(r) == RINGS for r in rings.values())

def field(name, groups):
    # Ring 0 first, then the rings each Tower level opens: node numbers never move.
    children = []
    count = 0
    for ring in range(RINGS):
        for template, prefix, label in groups:
            for i, xz in enumerate(rings[label][ring]):
                count += 1
                yaw = (count * 47) % 360
                scale = [1.0, 0.9, 1.1, 0.95, 1.05][count % 5]
                children.append(place(template, "%s %d-%d" % (prefix, ring, i + 1), xz, yaw, scale))
    return node(name, pos=(0, 0, 0), children=children)

write("Prefab/Collection/wood collection",
      field("wood collection", [("tree", "tree", "trees"), ("log", "log", "logs")]))
write("Prefab/Collection/stone collection",
      field("stone collection", [("rock", "Rock", "rocks"), ("small stone", "small stone", "stones")]))
write("Prefab/Collection/FruitTreeSum", field("FruitTreeSum", [("fruit tree", "fruit tree", "fruit")]))
write("Prefab/Collection/Ore collection",
      field("Ore collection", [("ore deposit", "Ore deposit", "deposits"), ("ore lump", "ore lump", "lumps")]))

# ---------------------------------------------------------------- functions
def box(name, color, size, pos, rot=None):
    return node(name, pos=pos, rot=rot, comps=[shape("box", color, size)])
def cyl(name, color, size, pos, rot=None):
    return node(name, pos=pos, rot=rot, comps=[shape("cylinder", color, size)])
def cone(name, color, size, pos, rot=None):
    return node(name, pos=pos, rot=rot, comps=[shape("cone", color, size)])
def ball(name, color, size, pos):
    return node(name, pos=pos, comps=[shape("sphere", color, size)])

def flag(color, h=0.9, x=0.0, z=0.0):
    return [cyl("pole", METAL, (0.025, h, 0.025), (x, h / 2, z)),
            box("flag", color, (0.18, 0.11, 0.01), (x + 0.09, h - 0.07, z))]

def posts(w, d, h, color=DARKWOOD):
    return [cyl("post %d" % i, color, (0.05, h, 0.05), (sx * w / 2, h / 2, sz * d / 2))
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]

def tool(head_color, pick):
    head = (box("head", head_color, (0.2, 0.05, 0.04), (0, 0.5, 0)) if pick
            else box("head", head_color, (0.1, 0.12, 0.03), (0.06, 0.48, 0)))
    return [cyl("handle", PLANK, (0.035, 0.45, 0.035), (0, 0.3, 0)), head]

def axe_models():
    return [
        node("lv1", children=[cyl("block", DARKWOOD, (0.34, 0.2, 0.34), (0, 0.1, 0)),
                              node("axe", pos=(0, 0.0, 0), rot=(0, 0, -15), children=tool(METAL, False))]),
        node("lv2", children=[box("rack", PLANK, (0.5, 0.05, 0.05), (0, 0.45, 0.22)),
                              box("rack leg l", PLANK, (0.04, 0.45, 0.04), (-0.23, 0.22, 0.22)),
                              box("rack leg r", PLANK, (0.04, 0.45, 0.04), (0.23, 0.22, 0.22))]),
        node("lv3", children=[node("axe 2", pos=(-0.14, -0.05, 0.2), rot=(0, 0, 10), children=tool(METAL, False))]),
        node("lv4", children=[node("golden axe", pos=(0.14, -0.05, 0.2), rot=(0, 0, -10), children=tool(GOLD, False))]),
    ]

def pickaxe_models():
    return [
        node("lv1", children=[box("stone block", GREY, (0.36, 0.22, 0.3), (0, 0.11, 0)),
                              node("pickaxe", pos=(0, 0.02, 0), rot=(0, 0, 12), children=tool(METAL, True))]),
        node("lv2", children=[ball("ore piece", ORE, (0.12, 0.1, 0.1), (0.2, 0.05, -0.15)),
                              ball("stone piece", GREY2, (0.12, 0.1, 0.1), (-0.2, 0.05, -0.15))]),
        node("lv3", children=[node("pickaxe 2", pos=(-0.16, 0.0, 0.15), rot=(0, 0, -18), children=tool(METAL, True))]),
        node("lv4", children=[node("golden pickaxe", pos=(0.18, 0.0, 0.15), rot=(0, 0, 18), children=tool(GOLD, True))]),
    ]

def storage_models(floor, wall, roof, banner):
    return [
        node("lv1", children=[box("floor", floor, (0.62, 0.08, 0.5), (0, 0.04, 0))] + posts(0.58, 0.46, 0.55)),
        node("lv2", children=[box("back wall", wall, (0.62, 0.5, 0.04), (0, 0.3, 0.25)),
                              box("roof", roof, (0.72, 0.05, 0.6), (0, 0.58, 0.02), rot=(-10, 0, 0))]),
        node("lv3", children=[box("side l", wall, (0.04, 0.25, 0.5), (-0.31, 0.2, 0)),
                              box("side r", wall, (0.04, 0.25, 0.5), (0.31, 0.2, 0))]),
        node("lv4", children=flag(banner, 1.0, 0.3, 0.25)),
    ]

def workbench_models():
    return [
        node("lv1", children=[box("top", PLANK, (0.56, 0.05, 0.32), (0, 0.34, 0))] +
             [box("leg %d" % i, DARKWOOD, (0.05, 0.32, 0.05), (sx * 0.24, 0.16, sz * 0.12))
              for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]),
        node("lv2", children=[box("vice", METAL, (0.1, 0.08, 0.1), (0.2, 0.41, 0)),
                              box("saw", GREY2, (0.2, 0.01, 0.06), (-0.1, 0.375, 0.02))]),
        node("lv3", children=[box("tool wall", PLANK, (0.56, 0.4, 0.03), (0, 0.55, 0.17)),
                              box("hammer", DARKGREY, (0.12, 0.03, 0.03), (-0.15, 0.6, 0.15))]),
        node("lv4", children=[ball("lamp", "#ffe680", (0.09, 0.09, 0.09), (0.22, 0.8, 0.12))]),
    ]

def tower_models():
    return [
        node("lv1", children=posts(0.4, 0.4, 0.7) + [box("deck", PLANK, (0.5, 0.05, 0.5), (0, 0.7, 0))]),
        node("lv2", children=[cyl("ladder", PLANK, (0.04, 0.7, 0.04), (0.22, 0.35, -0.25)),
                              box("rail", DARKWOOD, (0.5, 0.1, 0.03), (0, 0.8, -0.24))]),
        node("lv3", children=[cone("roof", ROOF, (0.66, 0.35, 0.66), (0, 1.05, 0))]),
        node("lv4", children=[cyl("mast", METAL, (0.03, 0.4, 0.03), (0, 1.4, 0)),
                              box("pennant", GOLD, (0.16, 0.08, 0.01), (0.08, 1.55, 0))]),
    ]

def house_models():
    return [
        node("lv1", children=[box("walls", "#e8d3a8", (0.6, 0.38, 0.5), (0, 0.19, 0)),
                              box("door", DARKWOOD, (0.12, 0.22, 0.02), (0, 0.11, -0.255))]),
        node("lv2", children=[box("roof l", ROOF, (0.36, 0.04, 0.6), (-0.15, 0.48, 0), rot=(0, 0, 32)),
                              box("roof r", ROOF, (0.36, 0.04, 0.6), (0.15, 0.48, 0), rot=(0, 0, -32))]),
        node("lv3", children=[box("chimney", "#8a3b2b", (0.08, 0.2, 0.08), (0.17, 0.6, 0.12)),
                              box("window", "#9fd6ff", (0.1, 0.1, 0.02), (0.18, 0.22, -0.255))]),
        node("lv4", children=[box("fence %d" % i, PLANK, (0.04, 0.14, 0.04), (-0.3 + i * 0.12, 0.07, -0.38))
                              for i in range(6)]),
    ]

def backpack_models():
    return [
        node("lv1", children=[box("pack", "#d9822b", (0.3, 0.36, 0.18), (0, 0.18, 0)),
                              box("flap", "#b5651d", (0.3, 0.1, 0.19), (0, 0.33, -0.005))]),
        node("lv2", children=[box("pocket", "#b5651d", (0.2, 0.14, 0.06), (0, 0.12, -0.11))]),
        node("lv3", children=[cyl("bedroll", "#4a7bd1", (0.1, 0.34, 0.1), (0, 0.41, 0.02), rot=(0, 0, 90))]),
        node("lv4", children=[box("buckle", GOLD, (0.06, 0.06, 0.02), (0, 0.28, -0.1))]),
    ]

def smelter_models():
    return [
        node("lv1", children=[cyl("furnace", DARKGREY, (0.42, 0.4, 0.42), (0, 0.2, 0)),
                              box("mouth", "#ff7a1a", (0.16, 0.12, 0.02), (0, 0.12, -0.21))]),
        node("lv2", children=[cyl("chimney", GREY, (0.12, 0.45, 0.12), (0.1, 0.62, 0.08))]),
        node("lv3", children=[cyl("crucible", METAL, (0.18, 0.1, 0.18), (-0.3, 0.05, -0.1)),
                              ball("molten", "#ffb347", (0.12, 0.04, 0.12), (-0.3, 0.1, -0.1))]),
        node("lv4", children=[cyl("band", GOLD, (0.44, 0.04, 0.44), (0, 0.36, 0))]),
    ]

def forge_models():
    return [
        node("lv1", children=[box("anvil base", DARKGREY, (0.14, 0.2, 0.12), (0, 0.1, 0)),
                              box("anvil", "#4a4d52", (0.3, 0.08, 0.14), (0, 0.24, 0))]),
        node("lv2", children=[box("hearth", "#7a3b2b", (0.3, 0.22, 0.26), (0.3, 0.11, 0.1)),
                              box("coals", "#ff5a1a", (0.22, 0.02, 0.18), (0.3, 0.23, 0.1))]),
        node("lv3", children=[cyl("quench tub", PLANK, (0.2, 0.14, 0.2), (-0.3, 0.07, 0.08))]),
        node("lv4", children=[box("sword", GOLD, (0.03, 0.3, 0.01), (0, 0.43, 0))]),
    ]

def platform_models():
    return [
        node("lv1", children=[cyl("pad", GREY, (0.8, 0.08, 0.8), (0, 0.04, 0))]),
        node("lv2", children=[cyl("ring", "#f2c230", (0.6, 0.01, 0.6), (0, 0.085, 0))]),
        node("lv3", children=[ball("light %d" % i, "#ff4040", (0.06, 0.06, 0.06),
                                   (0.38 * math.cos(i * math.pi / 2), 0.1, 0.38 * math.sin(i * math.pi / 2)))
                              for i in range(4)]),
        node("lv4", children=[box("gantry", METAL, (0.06, 0.9, 0.06), (-0.42, 0.45, 0.1)),
                              box("arm", METAL, (0.25, 0.04, 0.04), (-0.3, 0.8, 0.1))]),
    ]

def bag_wood(n=28):
    # Seven logs side by side per layer, four layers: one piece per unit of wood.
    return node("Bag", pos=(0, 0.08, 0), children=[
        node("wood %d" % i, pos=(0, 0.03 + (i // 7) * 0.055, -0.2 + (i % 7) * 0.065), rot=(0, 0, 90),
             comps=[shape("cylinder", PLANK if i % 2 else BROWN, (0.055, 0.42, 0.055))])
        for i in range(n)])

def bag_stone(n=24):
    return node("Bag", pos=(0, 0.08, 0), children=[
        node("stone %d" % i, pos=(-0.18 + (i % 4) * 0.12, 0.04 + (i // 12) * 0.08, -0.15 + ((i // 4) % 3) * 0.12),
             comps=[shape("box", GREY2 if i % 3 else GREY, (0.1, 0.07, 0.1))])
        for i in range(n)])

def bag_ore(n=20):
    return node("Bag", pos=(0, 0.08, 0), children=[
        node("ore %d" % i, pos=(-0.2 + (i % 5) * 0.1, 0.04 + (i // 10) * 0.07, -0.1 + ((i // 5) % 2) * 0.14),
             comps=[shape("sphere", ORE if i % 2 else ORE2, (0.09, 0.08, 0.09))])
        for i in range(n)])

FUNCTIONS = [
    ("Axe", (-0.9, -1.3), 0, axe_models, None),
    # Moved from (-1.4, -2.7), where it stood on the tree at (-1.7, -2.9).
    ("Woodstorage", (-1.25, -2.25), 15, lambda: storage_models(PLANK, BROWN, DARKWOOD, "#7fbf3f"), bag_wood),
    ("Workbench", (0.9, -1.1), -10, workbench_models, None),
    ("Tower", (0.0, -0.1), 0, tower_models, None),
    ("Pickaxe", (1.3, -2.4), 0, pickaxe_models, None),
    # Moved from (-1.6, -0.9), where its outer ring (0.8) ran through the Axe, the chest and the
    # fruit tree at (-1.9, -0.1).
    ("House", (-1.75, -0.71), 20, house_models, None),
    ("Backpack", (0.7, -3.3), 0, backpack_models, None),
    ("Stonestorage", (1.7, -0.3), -15, lambda: storage_models(GREY, DARKGREY, "#4b5563", "#9aa4ad"), bag_stone),
    ("Orestorage", (-1.1, 0.6), 10, lambda: storage_models(OREROCK, "#7a5a44", "#3f3129", ORE), bag_ore),
    ("Smelter", (1.1, 0.9), 0, smelter_models, None),
    # Moved from (-1.9, 1.2), where it stood on the rock at (-2.1, 1.0) and behind the fruit
    # tree at (-1.9, -0.1), which hid it from the camera.
    ("Forge", (-0.6, 1.9), 0, forge_models, None),
    ("Platform", (0.1, 1.8), 0, platform_models, None),
]

# Building footprints, kept inside the rings at 0.38 and 0.4. The Platform's pad is flat: the
# crew walks across it (the rocket's ring reaches over it).
FOOTPRINTS = {"Axe": 0.17, "Platform": None}
FOOTPRINT = 0.25

def function(name, xz, yaw, models, bag):
    children = models()
    # A built function casts its shadow; the flat pad does not.
    if name != "Platform":
        for c in children:
            if c["name"] == "lv1": c["components"] = c.get("components", []) + [shadow(0.42)]
    # Taps reach the function through this collider's parent.
    children.append(node("Collider", tag="Building",
                         comps=[{"type": "BoxCollider", "center": [0, 0.35, 0], "size": [0.75, 0.7, 0.7]}]))
    if bag: children.append(bag())
    radius = FOOTPRINTS.get(name, FOOTPRINT)
    return node(name, pos=(xz[0], 0, xz[1]), rot=(0, yaw, 0) if yaw else None,
                comps=[obstacle(radius)] if radius else None, children=children)

write("Prefab/Building/functional building",
      node("functional building", pos=(0, 0, 0), children=[function(*f) for f in FUNCTIONS]))

# ---------------------------------------------------------------- set pieces
# The island's ground: grass from x -4.5 to 4.5 and z -13.55 to 3.95 (the front band of the top
# Tower level and its side bands stand on it), a sand rim 0.3 round it, and shallows round
# that. The back edge is where it always was, so the first view does not change.
GRASS_X, GRASS_FRONT, GRASS_BACK = 4.5, -13.55, 3.95
SAND = 0.3
PLANE_Z, SEA_Z = -3.05, -3
SHALLOWS_X, SHALLOWS_FRONT, SHALLOWS_BACK = 5.9, -15.2, 5.6

# Decoration spots (x, z), clear of every node. What the first view sees stands where it always
# stood; the rest made room for the wider views' nodes or came with the bigger ground.
BUSHES = [(-3.6, -8.8), (3.5, -8.4), (-3.7, -5.5), (3.85, -4.6), (-3.8, 0.9), (3.8, -1.4),
          (-2.2, 3.4), (2.6, 3.4), (0.2, 3.4), (-3.05, -3.45),
          (-4.1, -12.6), (4.1, -11.9), (-4.15, -10.4), (4.15, -9.9), (-3.2, -13.1), (3.3, -13.0),
          (4.15, -6.6), (-4.15, -7.4)]
FLOWERS = [(-2.6, -9.0), (2.4, -8.8), (-1.7, -8.1), (1.65, -7.65), (-2.9, -6.8), (3.0, -6.4),
           (-2.3, -5.7), (2.1, -5.6), (-3.4, -2.35), (3.5, -3.3), (-1.5, -6.4), (1.3, -8.5),
           (-0.9, -12.7), (1.2, -12.35), (-2.9, -11.4), (3.0, -10.9), (-0.6, -11.5), (0.6, -9.9),
           (-3.25, -8.3), (3.2, -9.0), (-1.2, -8.6), (1.3, -10.2)]

BUSH = 0.1  # the bush's woody middle; the leaves brush past

def bushes():
    return [node("Bush %d" % i, pos=(x, 0, z), comps=[obstacle(BUSH), shadow(0.2)], children=[
        ball("leaves", LEAF if i % 2 else LEAF2, (0.34, 0.26, 0.3), (0, 0.12, 0))]) for i, (x, z) in enumerate(BUSHES)]

shallows_mid = (SHALLOWS_FRONT + SHALLOWS_BACK) / 2
# Foam on the sea beyond the island's back and sides, drawn drifting (a Sway): a little life.
FOAM = [(-3.6, 6.2), (-1.2, 7.4), (1.5, 6.0), (3.9, 7.1), (0.2, 8.6), (-4.8, 8.8), (4.6, 9.4),
        (-2.5, 9.9), (2.4, 10.6), (-6.6, 4.4), (6.7, 3.6), (-7.0, 0.5), (7.1, -1.2), (-6.8, -4.5),
        (6.9, -5.8), (-7.2, -8.4), (7.0, -9.6)]

def foam():
    out = []
    for i, (x, z) in enumerate(FOAM):
        n = ball("foam %d" % i, "#d9eef9" if i % 2 else "#c3e3f4", (0.5 + 0.1 * (i % 3), 0.02, 0.09),
                 (x, 0.035, z - SEA_Z))
        n["rotation"] = [0, (i * 37) % 60 - 30, 0]
        n["components"].append({"type": "Sway", "amplitude": [0.12, 0, 0.05], "period": 3.5 + 0.4 * (i % 4)})
        out.append(n)
    return out

write("Prefab/Background/deepSum", node("deepSum", pos=(0, -0.32, SEA_Z), children=[
    box("sea", "#2f6fb3", (70, 0.02, 70), (0, 0, 0)),
    box("shallows", "#4f9fd8", (2 * SHALLOWS_X, 0.02, SHALLOWS_BACK - SHALLOWS_FRONT),
        (0, 0.02, shallows_mid - SEA_Z)),
] + foam()))

def flowers():
    # Decoration on the open ground at the front and the sides, clear of every node.
    colors = ["#f7e15a", "#f28ab2", "#ffffff", "#b48cf2"]
    out = []
    for i, (x, z) in enumerate(FLOWERS):
        petals = [ball("petal %d" % k, colors[(i + k) % 4], (0.07, 0.04, 0.07),
                       (0.08 * math.cos(k * 2.4 + i), 0.03, 0.08 * math.sin(k * 2.4 + i))) for k in range(3)]
        tuft = [cone("blade %d" % k, LEAF2, (0.05, 0.12, 0.05),
                     (0.12 * math.cos(k * 2.1 - i), 0.06, 0.12 * math.sin(k * 2.1 - i))) for k in range(3)]
        out.append(node("Flowers %d" % i, pos=(x, 0, z), children=petals + tuft))
    return out

def on_plane(children, plane_z):
    # Decoration is laid out in world coordinates; the island sits at plane_z.
    for c in children:
        c["position"] = [c["position"][0], c["position"][1], round(c["position"][2] - plane_z, 4)]
    return children

grass_mid = (GRASS_FRONT + GRASS_BACK) / 2
write("Prefab/Background/Plane", node("Plane", pos=(0, 0, PLANE_Z), children=[
    box("sand", "#e6d49a", (2 * (GRASS_X + SAND), 0.3, GRASS_BACK - GRASS_FRONT + 2 * SAND),
        (0, -0.17, grass_mid - PLANE_Z)),
    # The grass is the walkable ground; its top is at height 0.
    node("grass", pos=(0, -0.1, grass_mid - PLANE_Z),
         comps=[shape("box", "#6dbb4c", (2 * GRASS_X, 0.2, GRASS_BACK - GRASS_FRONT)),
                {"type": "NavSurface", "size": [2 * GRASS_X, GRASS_BACK - GRASS_FRONT], "center": [0, 0.1, 0]}]),
] + on_plane(bushes() + flowers(), PLANE_Z)))

FIRE_FOOTPRINT = 0.24  # the stone circle; idle workers stand round it at 0.37
write("Prefab/Background/fire", node("fire", pos=(0, 0, -2), comps=[obstacle(FIRE_FOOTPRINT)], children=[
    node("stones", children=[ball("stone %d" % i, GREY, (0.09, 0.06, 0.08),
                                  (0.2 * math.cos(i * math.pi / 4), 0.03, 0.2 * math.sin(i * math.pi / 4)))
                             for i in range(8)]),
    cyl("log a", BROWN, (0.05, 0.3, 0.05), (0, 0.04, 0), rot=(0, 30, 90)),
    cyl("log b", DARKWOOD, (0.05, 0.3, 0.05), (0, 0.06, 0), rot=(0, -45, 90)),
    cone("flame", "#ff8c1a", (0.16, 0.26, 0.16), (0, 0.17, 0)),
    cone("flame core", "#ffd23f", (0.09, 0.16, 0.09), (0, 0.14, 0)),
    node("sparks", pos=(0, 0.2, 0), comps=[{"type": "ParticleSystem", "color": "#ffb02e", "count": 16,
                                             "lifetime": 0.9, "speed": 0.6, "playOnAwake": True}]),
]))

def sheep():
    wool = [ball("wool %d" % i, WHITE, (0.22, 0.2, 0.22), p) for i, p in enumerate(
        [(0, 0.32, 0.08), (0, 0.34, -0.08), (0.08, 0.3, 0), (-0.08, 0.3, 0), (0, 0.4, 0)])]
    legs = [cyl("leg %d" % i, "#333333", (0.04, 0.2, 0.04), (sx * 0.07, 0.1, sz * 0.1))
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return node("space sheep", pos=(4, 0, -7), rot=(0, -90, 0), tag="ADCow",
                comps=[{"type": "BoxCollider", "center": [0, 0.3, 0.05], "size": [0.9, 0.8, 1.0]}],
                children=[node("body", children=wool + legs + [
                    ball("head", "#2b2b2b", (0.13, 0.13, 0.15), (0, 0.36, 0.2)),
                    ball("helmet", "#bfe8ff", (0.22, 0.22, 0.22), (0, 0.38, 0.21)),
                    cyl("antenna", METAL, (0.01, 0.12, 0.01), (0, 0.54, 0.21)),
                    ball("antenna tip", RED, (0.03, 0.03, 0.03), (0, 0.61, 0.21)),
                ])])

write("Prefab/Background/space sheep", sheep())

write("Prefab/Background/UFO", node("UFO", pos=(3.73, 3.01, -2.19), tag="ADFly",
    comps=[{"type": "BoxCollider", "center": [0, 0.05, 0], "size": [1.3, 0.7, 1.3]}],
    children=[node("saucer", comps=[{"type": "RotateProxy", "speed": [0, 90, 0]}], children=[
        cyl("disc", METAL, (0.9, 0.12, 0.9), (0, 0, 0)),
        cyl("rim", "#6c7a89", (1.0, 0.04, 1.0), (0, -0.02, 0)),
        ball("dome", "#8df2b0", (0.42, 0.32, 0.42), (0, 0.1, 0)),
    ] + [ball("light %d" % i, "#ffe14d", (0.07, 0.05, 0.07),
              (0.45 * math.cos(i * math.pi / 3), -0.03, 0.45 * math.sin(i * math.pi / 3))) for i in range(6)]),
        node("beam", comps=[shape("cone", "#d9ffe9", (0.5, 0.5, 0.5), (0, -0.35, 0))]),
    ]))

def layout(name, icons):
    return node(name, children=[node("icon " + icon, children=[node("num")]) for icon in icons])

CHEST_AT, CHEST_YAW, CHEST_BOX = (-0.8, -0.4), 20, (0.42, 0.3)
write("Prefab/Background/treasure chest", node("treasure chest", pos=(CHEST_AT[0], 0, CHEST_AT[1]), rot=(0, CHEST_YAW, 0),
    comps=[{"type": "TreasureControl"}, obstacle(size=CHEST_BOX)],
    children=[
        box("chest", "#9c5b2e", (0.4, 0.24, 0.28), (0, 0.12, 0)),
        box("lid", "#b36a35", (0.42, 0.09, 0.3), (0, 0.28, 0)),
        box("band", GOLD, (0.42, 0.25, 0.04), (0, 0.16, 0)),
        box("lock", GOLD, (0.06, 0.07, 0.02), (0, 0.2, -0.15)),
        node("Txt", pos=(0, 0.7, 0), children=[node("MatList", children=[
            layout("one", ["wood"]), layout("two", ["wood", "stone"]),
            layout("three", ["wood", "stone", "ore"])])]),
    ]))

ROCKET_AT, ROCKET_FOOTPRINT = (0.1, 2.6), 0.35  # the scaffold; the crew stands round it at 0.7

def rocket_places(n=12, r=0.7):
    return [[round(-r * math.sin(2 * math.pi * i / n), 4), 0, round(-r * math.cos(2 * math.pi * i / n), 4)]
            for i in range(n)]

write("Prefab/Background/Rocket", node("Rocket", pos=(0.1, 0, 2.6), tag="Rocket",
    comps=[{"type": "BoxCollider", "center": [0, 0.8, 0], "size": [0.8, 1.7, 0.8]},
           {"type": "OccupyControl", "radius": 0.7, "places": rocket_places()},
           {"type": "RocketControl"}, obstacle(ROCKET_FOOTPRINT)],
    children=[
        node("stage 0", children=[box("crate", PLANK, (0.2, 0.16, 0.16), (0.35, 0.08, -0.2)),
                                  box("panel", METAL, (0.25, 0.03, 0.18), (-0.33, 0.02, -0.15), rot=(0, 30, 8))]),
        node("stage 1", active=False, children=[
            box("scaffold %d" % i, "#d9a441", (0.04, 1.4, 0.04), (sx * 0.3, 0.7, sz * 0.3))
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])] + [
            box("walkway", "#d9a441", (0.66, 0.03, 0.66), (0, 0.9, 0))]),
        node("stage 2", active=False, children=[
            ball("smoke %d" % i, "#d9d9d9", (0.4, 0.25, 0.4), (0.25 * math.cos(i * 2.1), 0.1, 0.25 * math.sin(i * 2.1)))
            for i in range(3)]),
        node("Rocket", children=[
            cyl("hull", WHITE, (0.32, 1.0, 0.32), (0, 0.7, 0)),
            cone("nose", RED, (0.32, 0.4, 0.32), (0, 1.4, 0)),
            ball("window", "#9fd6ff", (0.12, 0.12, 0.04), (0, 0.95, -0.16)),
            box("fin l", RED, (0.22, 0.3, 0.03), (-0.18, 0.32, 0)),
            box("fin r", RED, (0.22, 0.3, 0.03), (0.18, 0.32, 0)),
            box("fin b", RED, (0.03, 0.3, 0.22), (0, 0.32, 0.18)),
            cone("nozzle", DARKGREY, (0.2, 0.16, 0.2), (0, 0.16, 0)),
        ]),
        node("Txt", pos=(0, 2.0, 0), active=False, children=[
            node("MatList", children=[node("icon " + m, children=[node("num")]) for m in ["wood", "stone", "ore"]]),
            node("buttonUpgrade", children=[node("Black", active=False)]),
        ]),
        node("TxtBuilding", pos=(0, 2.0, 0), active=False, children=[
            node("MatList", children=[node("icon " + m, children=[node("num")]) for m in ["wood", "stone", "ore"]]),
            node("Image"),
            node("crafting", active=False, children=[node("BG", children=[node("crafting", children=[
                node("fillBg", children=[node("fill")])])])]),
        ]),
    ]))

# ---------------------------------------------------------------- effects
def effect(name, colors, time, extra=None):
    parts = [node("burst %d" % i, comps=[{"type": "ParticleSystem", "color": c, "count": 10,
                                          "lifetime": time * 0.8, "speed": 1.4}])
             for i, c in enumerate(colors)]
    return node(name, comps=[{"type": "AutoRec", "time": time}], children=(extra or []) + parts)

write("Prefab/Fx/tree", effect("tree", [LEAF2, PLANK], 0.6))
write("Prefab/Fx/Stone", effect("Stone", [GREY2, "#d0d0d0"], 0.6))
write("Prefab/Fx/Ore", effect("Ore", [ORE, ORE2], 0.6))
write("Prefab/Fx/face3D", effect("face3D", ["#ffd23f"], 3.0, extra=[
    node("face", pos=(0, 0.9, 0), children=[
        ball("smile", "#ffd23f", (0.2, 0.2, 0.05), (0, 0, 0)),
        ball("eye l", "#333333", (0.03, 0.04, 0.02), (-0.04, 0.03, -0.03)),
        ball("eye r", "#333333", (0.03, 0.04, 0.02), (0.04, 0.03, -0.03)),
        box("mouth", "#333333", (0.08, 0.015, 0.02), (0, -0.04, -0.03)),
    ])]))

# ---------------------------------------------------------------- the layout rules
def check_layout():
    problems = []
    nodes = [("%s %d-%d" % (label, ring, i + 1), ring, xz) for label in rings
             for ring in range(RINGS) for i, xz in enumerate(rings[label][ring])]
    # Ring k opens at Tower level k on the narrowest phone, with room to spare on every side.
    for name, ring, (x, z) in nodes:
        near = [(x, z), (x + 0.05, z), (x - 0.05, z), (x, z + 0.05), (x, z - 0.05)]
        if any(opens_at(p, NARROW) != ring for p in near):
            problems.append("%s at (%g, %g) does not open at Tower level %d" % (name, x, z, ring))
    for screen in PHONES:
        opened = [opens_at(xz, screen) for _, _, xz in nodes]
        counts = [sum(1 for o in opened if o is not None and o <= lv) for lv in range(TOP_TOWER + 1)]
        if any(b <= a for a, b in zip(counts, counts[1:])) or counts[-1] != len(nodes):
            problems.append("%dx%d opens %s" % (screen + (counts,)))
    # Room to work round every node: 0.5 from the others and from every function; on the grass.
    for i, (name, _, (x, z)) in enumerate(nodes):
        for other, _, (ox, oz) in nodes[i + 1:]:
            if math.hypot(x - ox, z - oz) < 0.5 - 1e-9:
                problems.append("%s stands on %s" % (name, other))
        for fname, (fx, fz), *_ in FUNCTIONS:
            if math.hypot(x - fx, z - fz) < 0.5:
                problems.append("%s stands on the %s" % (name, fname))
        if abs(x) > GRASS_X - 0.45 or not GRASS_FRONT + 0.3 <= z <= GRASS_BACK - 0.3:
            problems.append("%s at (%g, %g) is off the grass" % (name, x, z))
    for kind, spots in (("bush", BUSHES), ("flowers", FLOWERS)):
        for x, z in spots:
            if any(math.hypot(x - nx, z - nz) < 0.4 for _, _, (nx, nz) in nodes):
                problems.append("%s at (%g, %g) covers a node" % (kind, x, z))
    problems += check_walking_room()
    if problems:
        sys.exit("island.py: the layout breaks its rules:\n  " + "\n  ".join(problems))

# The standing places every ring hands out, as the game sets the rings up: MaxPlayerNum places
# per circle, place i at angle i / N x 360 degrees, place 0 on the backward axis.
with open(os.path.join(ROOT, "scenes/Start.json")) as f:
    _start = json.load(f)
CREW_MAX = next(c["MaxPlayerNum"] for o in _start["objects"] for c in o.get("components", [])
                if c["type"] == "CulMgr")
BIG_RING, SMALL_RING, FIRE_RING, CHEST_RING = 0.17, 0.11, 0.37, 0.5
SITE_RING, HOUSE_RING, INNER_RING = 0.38, 0.8, 0.4

def circle(centre, radius, n=CREW_MAX):
    return [(centre[0] - radius * math.sin(2 * math.pi * i / n), centre[1] - radius * math.cos(2 * math.pi * i / n))
            for i in range(n)]

def ring_places():
    places = [("the fire", p) for p in circle((0, -2), FIRE_RING)]
    places += [("the chest", p) for p in circle(CHEST_AT, CHEST_RING)]
    places += [("the rocket", (ROCKET_AT[0] + x, ROCKET_AT[1] + z)) for x, _, z in rocket_places()]
    for name, xz, *_ in FUNCTIONS:
        places += [("the " + name, p) for p in circle(xz, HOUSE_RING if name == "House" else SITE_RING)]
        places += [("the " + name, p) for p in circle(xz, INNER_RING)]
    for label in rings:
        radius = BIG_RING if label in ("trees", "rocks", "fruit", "deposits") else SMALL_RING
        for ring in range(RINGS):
            for i, xz in enumerate(rings[label][ring]):
                places += [("%s %d-%d" % (label, ring, i + 1), p) for p in circle(xz, radius)]
    return places

def footprints():
    # (owner, distance from a ground point to the footprint's edge; negative inside).
    out = []
    def disc(owner, centre, radius):
        out.append((owner, lambda p, c=centre, r=radius: math.dist(p, c) - r))
    def box(owner, centre, size, yaw):
        a = math.radians(yaw)
        def edge(p, c=centre, h=(size[0] / 2, size[1] / 2), a=a):
            # Into the box's own frame (a positive yaw turns +z toward +x), then the box distance.
            dx, dz = p[0] - c[0], p[1] - c[1]
            lx, lz = dx * math.cos(a) - dz * math.sin(a), dx * math.sin(a) + dz * math.cos(a)
            qx, qz = abs(lx) - h[0], abs(lz) - h[1]
            return math.hypot(max(qx, 0), max(qz, 0)) + min(max(qx, qz), 0)
        out.append((owner, edge))
    # Scales follow the fields' numbering (field() above): count runs over each field's children.
    for fieldgroups in ([("trees", TRUNK), ("logs", None)], [("rocks", BOULDER), ("stones", None)],
                        [("fruit", FRUIT_TRUNK)], [("deposits", BOULDER), ("lumps", None)]):
        count = 0
        for ring in range(RINGS):
            for label, radius in fieldgroups:
                for i, xz in enumerate(rings[label][ring]):
                    count += 1
                    scale = [1.0, 0.9, 1.1, 0.95, 1.05][count % 5]
                    if radius: disc("%s %d-%d" % (label, ring, i + 1), xz, radius * scale)
    for name, xz, *_ in FUNCTIONS:
        radius = FOOTPRINTS.get(name, FOOTPRINT)
        if radius: disc("the " + name, xz, radius)
    disc("the fire", (0, -2), FIRE_FOOTPRINT)
    box("the chest", CHEST_AT, CHEST_BOX, CHEST_YAW)
    disc("the rocket", ROCKET_AT, ROCKET_FOOTPRINT)
    for i, xz in enumerate(BUSHES): disc("bush %d" % i, xz, BUSH)
    return out

def check_walking_room():
    # Every standing place lies on the grass and clear of every footprint by the walker's
    # radius, so the navigation mesh holds it and a worker sent there arrives.
    problems = []
    clear = NAV_AGENT_RADIUS + NAV_MARGIN
    blocks = footprints()
    for owner, (x, z) in ring_places():
        if abs(x) > GRASS_X - clear or not GRASS_FRONT + clear <= z <= GRASS_BACK - clear:
            problems.append("a place of %s at (%.3f, %.3f) is off the walkable grass" % (owner, x, z))
        for other, edge in blocks:
            d = edge((x, z))
            if d < clear:
                problems.append("a place of %s at (%.3f, %.3f) is %.3f from the footprint of %s (needs %.2f)"
                                % (owner, x, z, d, other, clear))
    return problems

check_layout()
