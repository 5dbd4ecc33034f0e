#!/usr/bin/env python3
"""Generates the shipped city board: resources/data/SpielPlanHM.txt, Landmarks.txt and MapScales.txt.

The city is an imaginary night city on a river. Everything is derived from one fixed seed and uses
only the standard library, so the same run always writes the same bytes. Before anything is written
the board is checked against the rules that the game relies on (see check_board); any violation
stops the run with a message and a non-zero exit code, and no file is touched.

Usage:
    python3 tools/board/gen_board.py            # write the three files
    python3 tools/board/gen_board.py --check    # compare with the committed files, write nothing
    python3 tools/board/gen_board.py --report   # also print the statistics of the checks
"""

import argparse
import heapq
import math
import os
import random
import sys
from collections import deque

# ---------------------------------------------------------------------------------------------
# Fixed parameters of the board

SEED = 20240611

BOARD_W, BOARD_H = 4000, 3000        # measured map size, board units (X right, Y down)
FINAL_W, FINAL_H = 100, 75           # final size in scene units; same aspect, so both ratios are 0.025
LOCATION_COUNT = 199
MARGIN = 110                         # no location closer than this to the board's border
SPACING = 170                        # minimum distance between two locations

RIVER_CLEARANCE = 120                # no location closer than this to the river's centre line
RIVER_HALF_WIDTH = 60                # only for drawing; the water lies within the clearance
BRIDGE_XS = (450, 1250, 2000, 2800, 3550)
BRIDGE_HEAD_OFFSET = 125             # bridge heads sit this far from the centre line, one per bank
PIER_XS = ((250, -1), (900, 1), (1650, -1), (2400, 1), (3150, -1), (3800, 1))  # (x, bank) -1 north

MAX_STREET_LENGTH = 2.15 * SPACING
MIN_STREET_ANGLE = math.radians(36)
STREET_NODE_CLEARANCE = 0.36 * SPACING
GREEDY_MAX_DEGREE = 6
TARGET_MEAN_DEGREE = 3.9
MIN_TAXI_DEGREE, MAX_TAXI_DEGREE = 2, 6

UNDERGROUND_STATIONS = 12
UNDERGROUND_EXTRA_LINKS = 4

# Bus routes as anchor points; each route follows the streets between its anchors.
BUS_ROUTES = (
    ((200, 380), (1200, 620), (2200, 360), (3300, 620), (3850, 380)),
    ((160, 2620), (1100, 2300), (2000, 2680), (3000, 2330), (3850, 2700)),
    ((620, 150), (820, 1000), (700, 2000), (480, 2860)),
    ((2050, 150), (1900, 1000), (2100, 2050), (1980, 2860)),
    ((3420, 150), (3200, 1100), (3300, 2000), (3520, 2860)),
    ((1300, 900), (2700, 900), (2850, 2050), (1200, 2050), (1300, 900)),
    ((150, 1050), (900, 1150), (1600, 1900), (2600, 1750), (3850, 1950)),
    ((3850, 1050), (2750, 1250), (2300, 1900), (1500, 2750)),
)

# Landmarks: (ID, name, anchor X, anchor Y or None for the river bank, bank offset, location count)
LANDMARKS = (
    (1, "Gaslight Quay", 1500, None, -150, 3),
    (2, "Vesper Clocktower", 2000, 800, 0, 3),
    (3, "Moonwater Locks", 620, None, 160, 3),
    (4, "Brimlow Observatory", 3500, 450, 0, 3),
    (5, "Cinder Market", 1150, 1000, 0, 4),
    (6, "Hollowyew Cemetery", 450, 500, 0, 4),
    (7, "Amberlyn Opera House", 2750, 1000, 0, 3),
    (8, "Kestrelmoor Prison", 3550, 2550, 0, 3),
    (9, "Quillwright Library", 2550, 2200, 0, 3),
    (10, "Fogmill Brewery", 500, 2500, 0, 3),
    (11, "Blackwick Lighthouse", 3860, None, 0, 3),
    (12, "Saltmarsh Docks", 3000, None, 175, 4),
    (13, "Candlemere Cathedral", 1600, 2300, 0, 3),
    (14, "Greywater Bridge", 2000, None, 0, 3),
    (15, "Wrenfield Glasshouse", 1050, 1950, 0, 2),
    (16, "Nightjar Fairground", 2300, 2750, 0, 4),
)

# The checkpoint records that the main scene is to carry: (hour, preferred taxi distance).
CHECKPOINT_RECORDS = ((2, 4), (6, 5), (10, 6), (14, 5), (18, 4))
CHECKPOINT_MIN_DISTANCE = 3
# From every location, each preferred distance must find at least this many candidates.
MIN_CANDIDATES_PER_DISTANCE = 3
CANDIDATE_SPACING = 3                # taxi distance between the candidates picked before topping up
REPORTED_DISTANCES = range(2, 10)
SPARE_DISTANCES = range(3, 8)        # covered as well, so that other records would also find some
MIN_SPARE_CANDIDATES = 2

FUGITIVE_STARTS = 13
DETECTIVE_STARTS = 13
BOARD_CHECKPOINTS = 12
MIN_FUGITIVE_START_SPREAD = 4        # taxi distance between any two fugitive starts

# Fixed locations of the guided tutorial game.
TUTORIAL_FUGITIVE_START = 106
TUTORIAL_CHECKPOINT = 131
TUTORIAL_CHECKPOINT_HOUR = 2
TUTORIAL_DETECTIVES = (91, 103, 50, 138)

ROW_BAND = 250                       # locations are numbered row by row, bands of this height

BOARD_HEADER = ("Ortspunkt,Verbindungen_Taxi,Verbindungen_Bus,Verbindungen_Ubahn,Verbindungen_Schiff,"
                "Sehenswürdigkeit,Kontrollpunkt,PosX,PosY,Startpunkt,Treffpunkt,Detektivstart")
LANDMARK_HEADER = "ID,Name,PosX,PosY"
SCALES_HEADER = "Groesse,Breite,Hoehe"

KINDS = ("taxi", "bus", "underground", "boat")


class BoardError(Exception):
    """A generated board broke one of the rules the game relies on."""


def require(condition, message):
    if not condition:
        raise BoardError(message)


# ---------------------------------------------------------------------------------------------
# Deterministic random helpers (only Random.random(), whose sequence is fixed for a seed)

class Dice:
    def __init__(self, seed):
        self._rng = random.Random(seed)

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self._rng.random()

    def below(self, n):
        return min(n - 1, int(self._rng.random() * n))

    def shuffled(self, items):
        items = list(items)
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
        return items


# ---------------------------------------------------------------------------------------------
# Geometry

def river_y(x):
    """Centre line of the river: it runs west to east across the middle of the board."""
    return (1480 + 230 * math.sin(2 * math.pi * x / 3400 + 0.9)
            + 70 * math.sin(2 * math.pi * x / 1100 + 2.0))


RIVER_STEP = 20
RIVER_LINE = [(x, river_y(x)) for x in range(0, BOARD_W + 1, RIVER_STEP)]


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def point_segment_distance(p, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def river_distance(p):
    x, y = p
    if abs(y - river_y(x)) > RIVER_CLEARANCE + 400:
        return abs(y - river_y(x))
    lo = max(0, int((x - 500) // RIVER_STEP))
    hi = min(len(RIVER_LINE) - 1, int((x + 500) // RIVER_STEP) + 1)
    return min(point_segment_distance(p, RIVER_LINE[i], RIVER_LINE[i + 1]) for i in range(lo, hi))


def orientation(a, b, c):
    v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return 0 if abs(v) < 1e-9 else (1 if v > 0 else -1)


def segments_cross(a, b, c, d):
    """True when the segments ab and cd cross in their interiors (shared end points do not count)."""
    if a in (c, d) or b in (c, d):
        return False
    o1, o2, o3, o4 = orientation(a, b, c), orientation(a, b, d), orientation(c, d, a), orientation(c, d, b)
    return o1 != o2 and o3 != o4 and 0 not in (o1, o2, o3, o4)


def crosses_river(a, b):
    lo = max(0, int(min(a[0], b[0]) // RIVER_STEP) - 1)
    hi = min(len(RIVER_LINE) - 1, int(max(a[0], b[0]) // RIVER_STEP) + 1)
    return any(segments_cross(a, b, RIVER_LINE[i], RIVER_LINE[i + 1]) for i in range(lo, hi))


def angle_between(u, v):
    dot = u[0] * v[0] + u[1] * v[1]
    norm = math.hypot(*u) * math.hypot(*v)
    return math.acos(max(-1.0, min(1.0, dot / norm)))


# ---------------------------------------------------------------------------------------------
# Locations

def fixed_points():
    """Bridge heads (pairs across the river) and piers (on one bank each)."""
    bridges, piers, points = [], [], []
    for x in BRIDGE_XS:
        north = (x, round(river_y(x) - BRIDGE_HEAD_OFFSET))
        south = (x, round(river_y(x) + BRIDGE_HEAD_OFFSET))
        bridges.append((len(points), len(points) + 1))
        points += [north, south]
    for x, bank in PIER_XS:
        piers.append(len(points))
        points.append((x, round(river_y(x) + bank * BRIDGE_HEAD_OFFSET)))
    return points, bridges, piers


def fill_locations(dice, points):
    """Dart throwing with a minimum spacing until the board holds LOCATION_COUNT locations."""
    spacing = SPACING
    while True:
        pts = list(points)
        cell = spacing / math.sqrt(2)
        grid = {}
        for i, p in enumerate(pts):
            grid.setdefault((int(p[0] // cell), int(p[1] // cell)), []).append(i)
        darts = 0
        while len(pts) < LOCATION_COUNT and darts < 400000:
            darts += 1
            p = (round(dice.uniform(MARGIN, BOARD_W - MARGIN)), round(dice.uniform(MARGIN, BOARD_H - MARGIN)))
            gx, gy = int(p[0] // cell), int(p[1] // cell)
            near = (j for dx in range(-2, 3) for dy in range(-2, 3) for j in grid.get((gx + dx, gy + dy), ()))
            if any(dist(p, pts[j]) < spacing for j in near):
                continue
            if river_distance(p) < RIVER_CLEARANCE:
                continue
            grid.setdefault((gx, gy), []).append(len(pts))
            pts.append(p)
        if len(pts) == LOCATION_COUNT:
            return pts
        spacing *= 0.98


# ---------------------------------------------------------------------------------------------
# Streets (taxi links)

def build_streets(pts, bridges):
    n = len(pts)
    adj = [set() for _ in range(n)]
    edges = []
    bridge_set = {frozenset(b) for b in bridges}

    def add(a, b):
        adj[a].add(b)
        adj[b].add(a)
        edges.append((a, b))

    def angle_ok(a, b, min_angle):
        u = (pts[b][0] - pts[a][0], pts[b][1] - pts[a][1])
        return all(angle_between(u, (pts[c][0] - pts[a][0], pts[c][1] - pts[a][1])) >= min_angle
                   for c in adj[a])

    def clear_of_nodes(a, b):
        lo_x, hi_x = min(pts[a][0], pts[b][0]) - STREET_NODE_CLEARANCE, max(pts[a][0], pts[b][0]) + STREET_NODE_CLEARANCE
        lo_y, hi_y = min(pts[a][1], pts[b][1]) - STREET_NODE_CLEARANCE, max(pts[a][1], pts[b][1]) + STREET_NODE_CLEARANCE
        for c in range(n):
            if c in (a, b) or not (lo_x <= pts[c][0] <= hi_x and lo_y <= pts[c][1] <= hi_y):
                continue
            if point_segment_distance(pts[c], pts[a], pts[b]) < STREET_NODE_CLEARANCE:
                return False
        return True

    def crosses_street(a, b):
        pa, pb = pts[a], pts[b]
        for c, d in edges:
            pc, pd = pts[c], pts[d]
            if max(pa[0], pb[0]) < min(pc[0], pd[0]) or max(pc[0], pd[0]) < min(pa[0], pb[0]):
                continue
            if max(pa[1], pb[1]) < min(pc[1], pd[1]) or max(pc[1], pd[1]) < min(pa[1], pb[1]):
                continue
            if segments_cross(pa, pb, pc, pd):
                return True
        return False

    def acceptable(a, b, min_angle):
        if b in adj[a] or len(adj[a]) >= GREEDY_MAX_DEGREE or len(adj[b]) >= GREEDY_MAX_DEGREE:
            return False
        if crosses_river(pts[a], pts[b]) or not angle_ok(a, b, min_angle) or not angle_ok(b, a, min_angle):
            return False
        return clear_of_nodes(a, b) and not crosses_street(a, b)

    for a, b in bridges:
        add(a, b)
    candidates = sorted((dist(pts[a], pts[b]), a, b) for a in range(n) for b in range(a + 1, n)
                        if dist(pts[a], pts[b]) <= MAX_STREET_LENGTH)
    for _, a, b in candidates:
        if acceptable(a, b, MIN_STREET_ANGLE):
            add(a, b)
    # a location left with a single street gets its shortest further street that still fits
    for a in range(n):
        if len(adj[a]) < MIN_TAXI_DEGREE + 1:
            for _, b in sorted((dist(pts[a], pts[b]), b) for b in range(n) if b != a and dist(pts[a], pts[b]) <= 1.6 * MAX_STREET_LENGTH):
                if acceptable(a, b, MIN_STREET_ANGLE / 2):
                    add(a, b)
                    break

    # Thin the triangulation into blocks: drop the long diagonal of a triangle while both ends keep
    # three streets and the city stays connected by taxi.
    def still_connected_without(a, b):
        seen, queue = {a}, deque([a])
        while queue:
            u = queue.popleft()
            for v in adj[u]:
                if (u, v) in ((a, b), (b, a)) or v in seen:
                    continue
                if v == b:
                    return True
                seen.add(v)
                queue.append(v)
        return False

    def is_triangle_diagonal(a, b):
        length = dist(pts[a], pts[b])
        return any(dist(pts[a], pts[c]) < length and dist(pts[b], pts[c]) < length for c in adj[a] & adj[b])

    for length, a, b in sorted(((dist(pts[a], pts[b]), a, b) for a, b in edges), reverse=True):
        if 2 * len(edges) / n <= TARGET_MEAN_DEGREE:
            break
        if frozenset((a, b)) in bridge_set or len(adj[a]) <= 3 or len(adj[b]) <= 3:
            continue
        if not is_triangle_diagonal(a, b) or not still_connected_without(a, b):
            continue
        adj[a].discard(b)
        adj[b].discard(a)
        edges.remove((a, b))
    return adj


def street_crossings(pts, adj):
    edges = sorted({(min(a, b), max(a, b)) for a in range(len(adj)) for b in adj[a]})
    count = 0
    for i, (a, b) in enumerate(edges):
        for c, d in edges[i + 1:]:
            if segments_cross(pts[a], pts[b], pts[c], pts[d]):
                count += 1
    return count


def shortest_street_path(pts, adj, start, goal):
    """Dijkstra over the streets by length."""
    best = {start: 0.0}
    prev = {}
    frontier = [(0.0, start)]
    while frontier:
        d, u = heapq.heappop(frontier)
        if u == goal:
            break
        if d > best[u]:
            continue
        for v in sorted(adj[u]):
            nd = d + dist(pts[u], pts[v])
            if nd < best.get(v, math.inf):
                best[v] = nd
                prev[v] = u
                heapq.heappush(frontier, (nd, v))
    require(goal in best, "bus route anchors are not joined by streets")
    path = [goal]
    while path[-1] != start:
        path.append(prev[path[-1]])
    return path[::-1]


# ---------------------------------------------------------------------------------------------
# Bus, underground, boat

def nearest_location(pts, p, exclude=()):
    return min((i for i in range(len(pts)) if i not in exclude), key=lambda i: (dist(pts[i], p), i))


def build_bus(pts, adj):
    stops, links = set(), set()
    for route in BUS_ROUTES:
        anchors = [nearest_location(pts, p) for p in route]
        path = [anchors[0]]
        for a, b in zip(anchors, anchors[1:]):
            path += shortest_street_path(pts, adj, a, b)[1:]
        # cut loops out so that no location stands twice on one route
        clean = []
        for u in path:
            if u in clean:
                del clean[clean.index(u) + 1:]
            else:
                clean.append(u)
        route_stops = [clean[0]]
        i = 0
        while i < len(clean) - 1:
            remaining = len(clean) - 1 - i
            if remaining <= 3:
                j = len(clean) - 1
                if remaining == 1 and len(route_stops) > 1:
                    route_stops.pop()
            else:
                j = next((k for k in (i + 2, i + 3) if clean[k] in stops), i + 2)
            route_stops.append(clean[j])
            i = j
        for a, b in zip(route_stops, route_stops[1:]):
            links.add((min(a, b), max(a, b)))
        stops.update(route_stops)
    return stops, links


def build_underground(pts, bus_stops):
    centre = (BOARD_W / 2, BOARD_H / 2)
    inner = MARGIN + 200
    pool = sorted(i for i in bus_stops
                  if inner <= pts[i][0] <= BOARD_W - inner and inner <= pts[i][1] <= BOARD_H - inner)
    stations = [min(pool, key=lambda i: (dist(pts[i], centre), i))]
    while len(stations) < UNDERGROUND_STATIONS:
        stations.append(max((i for i in pool if i not in stations),
                            key=lambda i: (min(dist(pts[i], pts[s]) for s in stations), -i)))
    # minimum spanning tree over the stations, then a few short extra tunnels that cross no other
    in_tree, links = {stations[0]}, []
    while len(in_tree) < len(stations):
        _, a, b = min((dist(pts[a], pts[b]), a, b) for a in in_tree for b in stations if b not in in_tree)
        links.append((min(a, b), max(a, b)))
        in_tree.add(b)
    longest = max(dist(pts[a], pts[b]) for a, b in links)
    extras = sorted((dist(pts[a], pts[b]), min(a, b), max(a, b)) for a in stations for b in stations
                    if a < b and (a, b) not in links and dist(pts[a], pts[b]) <= 1.3 * longest)
    added = 0
    for _, a, b in extras:
        if added == UNDERGROUND_EXTRA_LINKS:
            break
        if any(segments_cross(pts[a], pts[b], pts[c], pts[d]) for c, d in links):
            continue
        links.append((a, b))
        added += 1
    return set(stations), set(links)


def build_boat(pts, piers):
    order = sorted(piers, key=lambda i: pts[i][0])
    return {(min(a, b), max(a, b)) for a, b in zip(order, order[1:])}


# ---------------------------------------------------------------------------------------------
# Landmarks

def landmark_anchor(x, y, bank_offset):
    return (x, river_y(x) + bank_offset) if y is None else (x, y)


def assign_landmarks(pts):
    owner = {}
    groups = []
    for lm_id, name, x, y, offset, count in LANDMARKS:
        anchor = landmark_anchor(x, y, offset)
        members = sorted((i for i in range(len(pts)) if i not in owner), key=lambda i: (dist(pts[i], anchor), i))[:count]
        require(all(dist(pts[i], anchor) < 400 for i in members), "landmark %s has no locations near it" % name)
        for i in members:
            owner[i] = lm_id
        cx = sum(pts[i][0] for i in members) / len(members)
        cy = sum(pts[i][1] for i in members) / len(members)
        groups.append((lm_id, name, (cx, cy), members))
    # The models are placed one after the other, each clear of those placed before it; one that
    # finds no spot is placed first and all are placed again.
    order = list(range(len(groups)))
    for _ in range(len(groups)):
        spots = {}
        for k in order:
            lm_id, name, centre, members = groups[k]
            others = [(spot, LANDMARK_ENVELOPES[groups[j][0]][0]) for j, spot in spots.items()]
            spot = landmark_position(pts, centre, members, LANDMARK_ENVELOPES[lm_id], LANDMARK_WATER.get(lm_id, "land"),
                                     others)
            if spot is None:
                order.remove(k)
                order.insert(0, k)
                break
            spots[k] = spot
        else:
            return owner, [(groups[k][0], groups[k][1], spots[k]) for k in range(len(groups))]
    require(False, "the landmarks' models find no spots clear of each other")


# The 3D models stand on the landmark's spot; each fits a standing cylinder of this radius and
# height, in board units (a scene unit is 40 board units). The program's models keep to these
# (tests/board/LandmarkModelsTest.cpp checks them against the built meshes).
LANDMARK_ENVELOPES = {
    1: (64, 112), 2: (34, 128), 3: (64, 48), 4: (44, 104), 5: (64, 60), 6: (64, 76), 7: (56, 96), 8: (64, 72),
    9: (60, 76), 10: (48, 120), 11: (40, 140), 12: (64, 72), 13: (56, 104), 14: (64, 60), 15: (64, 68),
    16: (56, 104),
}
# Where a landmark may stand: the bridge over the water, the lighthouse on land or on a rock in
# the river, the others on land.
LANDMARK_WATER = {14: "water", 11: "any"}
DISC_RADIUS = 52        # the printed location disc (tools/author/BoardPicture.cpp)
NUMBER_RADIUS = 44      # a circle around the printed number, three digits included
MODEL_CLEARANCE = 10    # between a model's foot and a disc's rim
MODELS_APART = 20       # between the feet of two models
LANDMARK_REACH = 400    # from a model's spot to each of its locations, at most
LANDMARK_FAR_REACH = 450  # the same where the board is crowded

# The main camera's view of the board, with which every pan and zoom of the window keeps its
# tilt and turn: pitched 60 degrees down, looking up the board (towards smaller y), a vertical
# field of 45 degrees on a 16:9 screen. The top of the screen, from 0.6 of the way up from its
# middle, is the top bar's in every screen of the game and is not counted.
CAMERA_PITCH = math.radians(60)
CAMERA_HALF_FOV = math.radians(22.5)
CAMERA_ASPECT = 16 / 9
CAMERA_TOP = 0.6


def sight_lines():
    """From a point on the board, the ways to a camera of the board's view that sees it there:
    (direction x, direction y, ground run per unit of height), one per point of a screen grid."""
    f = (0.0, -math.cos(CAMERA_PITCH), -math.sin(CAMERA_PITCH))
    u = (0.0, -math.sin(CAMERA_PITCH), math.cos(CAMERA_PITCH))
    k = math.tan(CAMERA_HALF_FOV)
    out = []
    for i in range(9):
        for j in range(9):
            sx, sy = -1 + i / 4.0, -1 + j * (1 + CAMERA_TOP) / 8.0
            d = (sx * k * CAMERA_ASPECT, f[1] + u[1] * sy * k, f[2] + u[2] * sy * k)
            run = math.hypot(d[0], d[1])
            out.append((-d[0] / run, -d[1] / run, run / -d[2]))
    return out


SIGHT_LINES = sight_lines()


def covers_number(spot, envelope, q):
    """Whether a model standing on `spot` may hide the number of the location at `q` from a
    camera of the board's view, wherever that camera is panned or zoomed to."""
    radius, height = envelope
    reach = radius + NUMBER_RADIUS
    if dist(spot, q) > reach + height * 1.7:
        return False
    for dx, dy, run in SIGHT_LINES:
        end = (q[0] + dx * height * run, q[1] + dy * height * run)
        if point_segment_distance(spot, q, end) <= reach:
            return True
    return False


def landmark_spots(centre):
    """The spots to try, nearest the centre first, each with the farthest its locations may be:
    rings 15 units apart within LANDMARK_REACH, then, for a crowded part of the board, every 5
    units within LANDMARK_FAR_REACH."""
    for ring in range(0, 27):
        for step in range(max(1, ring * 6)):
            a = 2 * math.pi * step / max(1, ring * 6)
            yield (round(centre[0] + ring * 15 * math.cos(a)), round(centre[1] + ring * 15 * math.sin(a))), LANDMARK_REACH
    cx, cy = round(centre[0]), round(centre[1])
    r = LANDMARK_FAR_REACH
    grid = [(cx + dx, cy + dy) for dx in range(-r, r + 1, 5) for dy in range(-r, r + 1, 5)]
    for p in sorted(grid, key=lambda p: (dist(p, centre), p)):
        yield p, LANDMARK_FAR_REACH


def landmark_position(pts, centre, members, envelope, water, others):
    """A spot near the centre of its locations, within reach of each, where the model stands on
    no location disc and hides no number, off the water (but for a bridge), and clear of the
    models placed before (`others`: their spots and radii); None where there is no such spot."""
    radius, _ = envelope
    for p, reach in landmark_spots(centre):
        if not all(dist(p, pts[i]) < reach for i in members):
            continue
        if not (MARGIN / 2 + radius <= p[0] <= BOARD_W - MARGIN / 2 - radius and
                MARGIN / 2 + radius <= p[1] <= BOARD_H - MARGIN / 2 - radius):
            continue
        if water == "land" and river_distance(p) < RIVER_HALF_WIDTH + radius:
            continue
        if water == "water" and river_distance(p) > RIVER_HALF_WIDTH:
            continue
        if any(dist(p, spot) < radius + other + MODELS_APART for spot, other in others):
            continue
        near = [q for q in pts if dist(p, q) < 600]
        if min(dist(p, q) for q in near) < DISC_RADIUS + radius + MODEL_CLEARANCE:
            continue
        if any(covers_number(p, envelope, q) for q in near):
            continue
        return p
    return None


# ---------------------------------------------------------------------------------------------
# Numbering and distances

def row_order(pts):
    """Location numbers run row by row from the top left, as on a printed board."""
    return sorted(range(len(pts)), key=lambda i: (pts[i][1] // ROW_BAND, pts[i][0], pts[i][1]))


def taxi_distances(taxi, start):
    """Breadth-first search over taxi links; 100000 marks an unreached location."""
    d = {w: 100000 for w in taxi}
    d[start] = 0
    queue = deque([start])
    while queue:
        u = queue.popleft()
        for v in taxi[u]:
            if d[v] > d[u] + 1:
                d[v] = d[u] + 1
                queue.append(v)
    return d


class Board:
    """The board in location numbers: per kind an adjacency of IDs, plus flags and positions."""

    def __init__(self):
        self.ids = []
        self.pos = {}
        self.links = {k: {} for k in KINDS}
        self.landmark_of = {}
        self.landmarks = []            # (id, name, (x, y))
        self.checkpoint = set()
        self.start = set()
        self.meeting = set()
        self.detective = set()
        self.dist = {}
        self.swaps = []                # numbers exchanged to suit the tutorial
        self.crossings = 0

    def taxi(self):
        return self.links["taxi"]

    def compute_distances(self):
        self.dist = {w: taxi_distances(self.taxi(), w) for w in self.ids}


def relabel(board_ids, mapping):
    return {mapping[k]: v for k, v in board_ids.items()}


def make_board(pts, street_adj, bus, underground, boat, owner, placed):
    order = row_order(pts)
    number = {idx: k + 1 for k, idx in enumerate(order)}
    board = Board()
    board.ids = list(range(1, len(pts) + 1))
    board.pos = {number[i]: pts[i] for i in range(len(pts))}
    for kind in KINDS:
        board.links[kind] = {w: set() for w in board.ids}
    for a in range(len(pts)):
        for b in street_adj[a]:
            board.links["taxi"][number[a]].add(number[b])
    for kind, pairs in (("bus", bus), ("underground", underground), ("boat", boat)):
        for a, b in pairs:
            board.links[kind][number[a]].add(number[b])
            board.links[kind][number[b]].add(number[a])
    board.landmark_of = {number[i]: lm for i, lm in owner.items()}
    board.landmarks = placed
    return board


def swap_ids(board, a, b):
    """Exchanges the numbers of two locations (everything that refers to them follows)."""
    if a == b:
        return
    m = {w: w for w in board.ids}
    m[a], m[b] = b, a
    board.pos = relabel(board.pos, m)
    for kind in KINDS:
        board.links[kind] = {m[w]: {m[v] for v in vs} for w, vs in board.links[kind].items()}
    board.landmark_of = {m[w]: lm for w, lm in board.landmark_of.items()}


def fix_tutorial_numbers(board):
    """Gives the tutorial's fixed numbers to locations that suit them, by swapping with near numbers."""
    board.compute_distances()
    start = TUTORIAL_FUGITIVE_START
    hour2_distance = dict(CHECKPOINT_RECORDS)[TUTORIAL_CHECKPOINT_HOUR]
    protected = {start}

    def nearby_numbers(n):
        return sorted((w for w in board.ids if w not in protected and abs(w - n) <= 12), key=lambda w: (abs(w - n), w))

    def place(n, fits):
        for w in nearby_numbers(n):
            if fits(w):
                if w != n:
                    board.swaps.append((n, w))
                swap_ids(board, n, w)
                board.compute_distances()
                protected.add(n)
                return
        raise BoardError("no location near number %d suits the tutorial" % n)

    place(TUTORIAL_CHECKPOINT, lambda w: board.dist[start][w] == hour2_distance)
    for det in TUTORIAL_DETECTIVES:
        place(det, lambda w: board.dist[start][w] >= 3)


# ---------------------------------------------------------------------------------------------
# Flags

def farthest_point_pick(board, chosen, count, allowed):
    chosen = list(chosen)
    while len(chosen) < count:
        pool = [w for w in board.ids if w not in chosen and allowed(w)]
        require(pool, "no location left to pick")
        chosen.append(max(pool, key=lambda w: (min((board.dist[c][w] for c in chosen), default=1000), -w)))
    return chosen


def assign_flags(board, dice):
    d = board.dist
    tutorial_dets = set(TUTORIAL_DETECTIVES)
    starts = farthest_point_pick(
        board, [TUTORIAL_FUGITIVE_START], FUGITIVE_STARTS,
        lambda w: w not in tutorial_dets and w != TUTORIAL_CHECKPOINT and all(d[t][w] >= 2 for t in tutorial_dets))
    board.start = set(starts)
    detectives = farthest_point_pick(
        board, list(TUTORIAL_DETECTIVES), DETECTIVE_STARTS,
        lambda w: w not in board.start and all(d[s][w] >= 2 for s in board.start))
    board.detective = set(detectives)

    centre = (BOARD_W / 2, BOARD_H / 2)
    first = min((w for w in board.ids if w not in board.start), key=lambda w: (dist(board.pos[w], centre), w))
    board.checkpoint = set(farthest_point_pick(board, [first], BOARD_CHECKPOINTS, lambda w: w not in board.start))

    # Candidates: a spread set in which no two lie closer than CANDIDATE_SPACING, then topped up
    # wherever a location sees too few candidates at a distance that a checkpoint record asks for.
    meeting = {TUTORIAL_CHECKPOINT}
    for w in dice.shuffled(board.ids):
        if all(d[m][w] >= CANDIDATE_SPACING for m in meeting):
            meeting.add(w)
    wanted = {k: MIN_SPARE_CANDIDATES for k in SPARE_DISTANCES}
    wanted.update({pref: MIN_CANDIDATES_PER_DISTANCE for _, pref in CHECKPOINT_RECORDS})
    while True:
        short = {(v, k) for v in board.ids for k in sorted(wanted)
                 if sum(1 for m in meeting if d[v][m] == k) < wanted[k]}
        if not short:
            break
        gain = {w: sum(1 for v, k in short if d[v][w] == k) for w in board.ids if w not in meeting}
        best = max(gain, key=lambda w: (gain[w], -w))
        require(gain[best] > 0, "too few locations at the checkpoint distances")
        meeting.add(best)
    board.meeting = meeting


# ---------------------------------------------------------------------------------------------
# The rules the game relies on, simulated as the game computes them

def helicopter_targets(board, start):
    """Second-nearest landmark by taxi distance, not counting the start's own; ties go to board order."""
    ignore = board.landmark_of.get(start, -1)
    d = board.dist[start]

    def nearest(skip):
        best, found = 1000, -1
        for w in board.ids:
            lm = board.landmark_of.get(w, -1)
            if d[w] < best and lm != -1 and lm != ignore and lm not in skip:
                best, found = d[w], lm
        return found

    first = nearest(())
    second = nearest((first,))
    return first, second, [w for w in board.ids if board.landmark_of.get(w, -1) == second]


def simulate_checkpoints(board, games=3000):
    """Plays random taxi walks and assigns the checkpoint records as the game does.

    Returns (assignments, found by a draw, taken by the fallback, left unassigned)."""
    dice = Dice(SEED + 1)
    starts = sorted(board.start)
    stats = [0, 0, 0, 0]
    for _ in range(games):
        pos = starts[dice.below(len(starts))]
        records = [[hour, pref, -1, False] for hour, pref in CHECKPOINT_RECORDS]
        for hour in range(24):
            for rec in records:
                if rec[0] == hour and hour != 0 and rec[2] == -1:
                    stats[0] += 1
                    cands = [w for w in board.ids if board.dist[pos][w] == rec[1] and w in board.meeting]
                    choice = -1
                    for _ in range(10 * len(cands)):
                        c = cands[dice.below(len(cands))]
                        if checkpoint_distance_ok(board, records, c):
                            choice = c
                            break
                    if choice != -1:
                        stats[1] += 1
                    elif cands:
                        stats[2] += 1
                        held = {r[2] for r in records}
                        choice = next((c for c in cands if c not in held), cands[-1])
                    else:
                        stats[3] += 1
                    rec[2] = choice
            neighbours = sorted(board.taxi()[pos])
            pos = neighbours[dice.below(len(neighbours))]
            for rec in records:
                if rec[2] == pos:
                    rec[3] = True
    return stats


def checkpoint_distance_ok(board, records, w):
    for _, _, loc, reached in records:
        if loc == w:
            return False
    for _, _, loc, reached in records:
        if loc in (-1, 0) or reached:
            continue
        return board.dist[w][loc] >= CHECKPOINT_MIN_DISTANCE
    return True


def check_board(board):
    """Raises BoardError for the first broken rule; returns the statistics otherwise."""
    ids = board.ids
    require(ids == list(range(1, LOCATION_COUNT + 1)), "locations must be numbered 1..%d" % LOCATION_COUNT)
    idset = set(ids)
    for kind in KINDS:
        for w, dests in board.links[kind].items():
            for v in dests:
                require(v in idset, "%s link from %d to %d, which is no location" % (kind, w, v))
                require(v != w, "%s link from %d to itself" % (kind, w))
                require(w in board.links[kind][v], "%s link %d-%d is not listed at %d" % (kind, w, v, v))
    taxi = board.taxi()
    for w in ids:
        require(MIN_TAXI_DEGREE <= len(taxi[w]) <= MAX_TAXI_DEGREE,
                "location %d has %d taxi links" % (w, len(taxi[w])))
        if board.links["underground"][w]:
            require(board.links["bus"][w], "underground station %d has no bus" % w)
    board.compute_distances()
    for w in ids:
        require(all(board.dist[w][v] < 100000 for v in ids), "location %d does not reach every location by taxi" % w)

    # landmarks
    require(12 <= len(board.landmarks) <= 20, "12 to 20 landmarks expected")
    names = [name for _, name, _ in board.landmarks]
    require(len(set(names)) == len(names), "landmark names must differ")
    lm_ids = [lm for lm, _, _ in board.landmarks]
    require(len(set(lm_ids)) == len(lm_ids), "landmark IDs must differ")
    for lm, name, (x, y) in board.landmarks:
        require(name and not any(c in name for c in ',;"/'), "landmark name %r does not fit the files" % name)
        require(0 <= x <= BOARD_W and 0 <= y <= BOARD_H, "landmark %s lies off the board" % name)
        members = [w for w in ids if board.landmark_of.get(w) == lm]
        require(len(members) >= 2, "landmark %s has fewer than two locations" % name)
        require(all(dist(board.pos[w], (x, y)) < LANDMARK_FAR_REACH for w in members),
                "landmark %s is far from its locations" % name)
        for other, other_name, spot in board.landmarks:
            require(other == lm or dist(spot, (x, y)) >= LANDMARK_ENVELOPES[lm][0] + LANDMARK_ENVELOPES[other][0],
                    "the models of %s and %s stand on each other" % (name, other_name))
    require(set(board.landmark_of.values()) <= set(lm_ids), "a location names a landmark that does not exist")

    heli = []
    for w in ids:
        first, second, targets = helicopter_targets(board, w)
        require(first != -1 and second != -1 and targets, "no helicopter flight from location %d" % w)
        require(all(board.landmark_of.get(t) == second for t in targets), "helicopter targets of %d" % w)
        require(w not in targets, "helicopter from %d may land on %d itself" % (w, w))
        heli.append((min(board.dist[w][t] for t in targets), len(targets)))

    # flags
    require(len(board.start) >= 10, "fewer than 10 fugitive starts")
    require(len(board.detective) >= 5, "fewer than 5 detective starts")
    require(board.checkpoint, "no board checkpoints")
    require(not board.start & board.detective, "a location is a start for both sides")
    spread = min(board.dist[a][b] for a in board.start for b in board.start if a < b)
    require(spread >= MIN_FUGITIVE_START_SPREAD, "fugitive starts lie too close together")
    require(all(board.dist[s][t] >= 2 for s in board.start for t in board.detective),
            "a detective start is next to a fugitive start")
    counts = {}
    for k in REPORTED_DISTANCES:
        per_location = [sum(1 for m in board.meeting if board.dist[v][m] == k) for v in ids]
        counts[k] = (min(per_location), sorted(per_location)[len(per_location) // 2])
    for k in SPARE_DISTANCES:
        require(counts[k][0] >= MIN_SPARE_CANDIDATES,
                "some location sees fewer than %d checkpoint candidates at distance %d" % (MIN_SPARE_CANDIDATES, k))
    for _, pref in CHECKPOINT_RECORDS:
        require(counts[pref][0] >= MIN_CANDIDATES_PER_DISTANCE,
                "some location sees fewer than %d checkpoint candidates at distance %d" % (MIN_CANDIDATES_PER_DISTANCE, pref))

    # tutorial
    s, c = TUTORIAL_FUGITIVE_START, TUTORIAL_CHECKPOINT
    require(s in board.start, "tutorial start %d is no fugitive start" % s)
    require(c in board.meeting, "tutorial checkpoint %d is no checkpoint candidate" % c)
    require(board.dist[s][c] == dict(CHECKPOINT_RECORDS)[TUTORIAL_CHECKPOINT_HOUR],
            "tutorial checkpoint %d is not at the hour-%d distance from %d" % (c, TUTORIAL_CHECKPOINT_HOUR, s))
    for det in TUTORIAL_DETECTIVES:
        require(det in board.detective, "tutorial detective %d is no detective start" % det)
        require(det not in (s, c) and det not in taxi[s], "tutorial detective %d stands next to %d" % (det, s))

    return {"heli": heli, "candidates": counts, "start_spread": spread}


# ---------------------------------------------------------------------------------------------
# Files

def quoted_list(ids):
    return '"' + "".join("%d," % i for i in sorted(ids)) + '"' if ids else ""


def flag(b):
    return "True" if b else "False"


def board_text(board):
    rows = [BOARD_HEADER]
    for w in board.ids:
        x, y = board.pos[w]
        rows.append(",".join([
            str(w),
            quoted_list(board.links["taxi"][w]),
            quoted_list(board.links["bus"][w]),
            quoted_list(board.links["underground"][w]),
            quoted_list(board.links["boat"][w]),
            str(board.landmark_of.get(w, -1)),
            flag(w in board.checkpoint),
            '"%d"' % x, '"%d"' % y,
            flag(w in board.start), flag(w in board.meeting), flag(w in board.detective),
        ]))
    return "\n".join(rows) + "\n"


def landmark_text(board):
    rows = [LANDMARK_HEADER] + ["%d,%s,%d,%d" % (lm, name, x, y) for lm, name, (x, y) in board.landmarks]
    return "\n".join(rows) + "\n"


def scales_text():
    return "\n".join([SCALES_HEADER, "MeasureMapSize,%d,%d" % (BOARD_W, BOARD_H),
                      "FinalMapSize,%d,%d" % (FINAL_W, FINAL_H)]) + "\n"


def cut_line(line, sep=","):
    """The importer's cutter: quotes toggle, a doubled quote copies one quote."""
    cells, outside, i = [""], True, 0
    while i < len(line):
        ch = line[i]
        if ch == '"':
            if i + 1 < len(line) and line[i + 1] == '"':
                cells[-1] += '"'
                i += 1
            outside = not outside
        elif ch == sep and outside:
            cells.append("")
        else:
            cells[-1] += ch
        i += 1
    return cells


def check_round_trip(board, btext, ltext, stext):
    """Reads the texts back the way the importer does and compares them with the board."""
    rows = [cut_line(l) for l in btext.split("\n")[1:]]
    rows = [r for r in rows if r[0] != ""]
    require(len(rows) == len(board.ids), "board file holds %d rows" % len(rows))
    for line_no, r in enumerate(rows, start=2):
        require(len(r) == 12, "board file line %d has %d cells" % (line_no, len(r)))
        w = int(r[0])
        for k, kind in enumerate(KINDS, start=1):
            got = {int(p) for p in r[k].split(",") if p.strip().lstrip("-").isdigit()}
            require(got == board.links[kind][w], "board file line %d: %s cell" % (line_no, kind))
        require(int(r[5]) == board.landmark_of.get(w, -1), "board file line %d: landmark cell" % line_no)
        require(r[6] == flag(w in board.checkpoint), "board file line %d: checkpoint cell" % line_no)
        require((float(r[7].replace(",", ".")), float(r[8].replace(",", "."))) == tuple(map(float, board.pos[w])),
                "board file line %d: position" % line_no)
        require((r[9], r[10], r[11]) == (flag(w in board.start), flag(w in board.meeting), flag(w in board.detective)),
                "board file line %d: start flags" % line_no)
    lrows = [cut_line(l) for l in ltext.split("\n")[1:] if l]
    require([(int(r[0]), r[1], (int(r[2]), int(r[3]))) for r in lrows] == list(board.landmarks),
            "landmark file does not read back")
    srows = [cut_line(l) for l in stext.split("\n")[1:] if l]
    require([tuple(map(int, r[1:3])) for r in srows] == [(BOARD_W, BOARD_H), (FINAL_W, FINAL_H)],
            "map-scale file does not read back")


# ---------------------------------------------------------------------------------------------

def generate():
    dice = Dice(SEED)
    points, bridges, piers = fixed_points()
    pts = fill_locations(dice, points)
    streets = build_streets(pts, bridges)
    bus_stops, bus = build_bus(pts, streets)
    stations, underground = build_underground(pts, bus_stops)
    boat = build_boat(pts, piers)
    owner, placed = assign_landmarks(pts)
    board = make_board(pts, streets, bus, underground, boat, owner, placed)
    fix_tutorial_numbers(board)
    board.compute_distances()
    assign_flags(board, dice)
    board.crossings = street_crossings([board.pos[w] for w in board.ids],
                                       [{v - 1 for v in board.taxi()[w]} for w in board.ids])
    return board


def report(board, stats):
    taxi = board.taxi()
    degrees = [len(taxi[w]) for w in board.ids]
    kinds = {"taxi only": 0, "taxi+bus": 0, "taxi+bus+underground": 0}
    for w in board.ids:
        if board.links["underground"][w]:
            kinds["taxi+bus+underground"] += 1
        elif board.links["bus"][w]:
            kinds["taxi+bus"] += 1
        else:
            kinds["taxi only"] += 1
    piers = [w for w in board.ids if board.links["boat"][w]]
    link_count = {k: sum(len(v) for v in board.links[k].values()) // 2 for k in KINDS}
    diameter = max(max(board.dist[w].values()) for w in board.ids)
    out = ["board %dx%d units, scene %dx%d" % (BOARD_W, BOARD_H, FINAL_W, FINAL_H),
           "links: " + ", ".join("%s %d" % (k, link_count[k]) for k in KINDS),
           "taxi degree min %d max %d mean %.2f; street crossings %d; taxi diameter %d"
           % (min(degrees), max(degrees), sum(degrees) / len(degrees), board.crossings, diameter),
           "kinds: " + ", ".join("%s %d" % kv for kv in kinds.items()) + "; piers %s" % piers,
           "fugitive starts %d: %s (closest pair %d apart)" % (len(board.start), sorted(board.start), stats["start_spread"]),
           "detective starts %d: %s" % (len(board.detective), sorted(board.detective)),
           "board checkpoints %d: %s (every location within %d links of one)"
           % (len(board.checkpoint), sorted(board.checkpoint),
              max(min(board.dist[w][c] for c in board.checkpoint) for w in board.ids)),
           "checkpoint candidates %d" % len(board.meeting),
           "candidates at distance k from a location (min, median): "
           + ", ".join("%d: %s" % (k, v) for k, v in stats["candidates"].items()),
           "helicopter: every location has a flight; nearest target %d..%d links away, %d..%d targets"
           % (min(h[0] for h in stats["heli"]), max(h[0] for h in stats["heli"]),
              min(h[1] for h in stats["heli"]), max(h[1] for h in stats["heli"])),
           "tutorial: %d to %d is %d links; detectives %s at %s links from %d"
           % (TUTORIAL_FUGITIVE_START, TUTORIAL_CHECKPOINT, board.dist[TUTORIAL_FUGITIVE_START][TUTORIAL_CHECKPOINT],
              list(TUTORIAL_DETECTIVES), [board.dist[TUTORIAL_FUGITIVE_START][d] for d in TUTORIAL_DETECTIVES],
              TUTORIAL_FUGITIVE_START),
           "numbers exchanged for the tutorial: %s" % (board.swaps or "none")]
    total, drawn, fallback, none = simulate_checkpoints(board)
    out.append("checkpoint assignment over random games: %d assignments, %d by a draw, %d by the fallback, %d unassigned"
               % (total, drawn, fallback, none))
    for lm, name, pos in board.landmarks:
        members = [w for w in board.ids if board.landmark_of.get(w) == lm]
        out.append("landmark %2d %-22s at %s: %s" % (lm, name, pos, members))
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--out", default=os.path.join(root, "resources", "data"), help="folder to write to")
    parser.add_argument("--check", action="store_true", help="compare with the files in --out, write nothing")
    parser.add_argument("--report", action="store_true", help="print the statistics of the checks")
    args = parser.parse_args()
    try:
        board = generate()
        require(board.crossings == 0, "%d streets cross each other" % board.crossings)
        stats = check_board(board)
        texts = {"SpielPlanHM.txt": board_text(board), "Landmarks.txt": landmark_text(board),
                 "MapScales.txt": scales_text()}
        check_round_trip(board, texts["SpielPlanHM.txt"], texts["Landmarks.txt"], texts["MapScales.txt"])
    except BoardError as err:
        print("gen_board: the board breaks a rule: %s" % err, file=sys.stderr)
        return 1
    if args.report:
        print(report(board, stats))
    if args.check:
        stale = []
        for name, text in texts.items():
            path = os.path.join(args.out, name)
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        if stale:
            print("gen_board: out of date in %s: %s" % (args.out, ", ".join(stale)), file=sys.stderr)
            return 1
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, text in texts.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
