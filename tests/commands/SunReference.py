#!/usr/bin/env python3
"""An independent reference for the sun-outages and eclipses commands, by brute force over the
geometry of the precise model, with ERFA's Python binding (python3-erfa) alone: no code of the
program's own. A cheap scan every minute (the slowly changing parts computed hourly) finds the
candidate windows; in them the full model is sampled every few seconds, each minimum refined by
golden section and each crossing by bisection. Prints JSON: a list of events with their instants
in UTC seconds since 1970.

    SunReference.py outages FROM TO SITE_LON SITE_LAT SAT_LON BEAMWIDTH
    SunReference.py eclipses FROM TO SAT_LON

FROM and TO are UTC seconds; an event counts when its peak (middle) lies in [FROM, TO).
"""

import json
import math
import sys

import warnings

import erfa
import numpy as np

warnings.simplefilter("ignore", erfa.ErfaWarning)

AU = 149597870.700e3
SUN_R = 695700e3
EARTH_R = 6378.137e3
GEO_R = 42164.17e3
C_AU_PER_DAY = erfa.DC  # the speed of light in au per day


def times(utc):
    """UTC seconds -> (tt1, tt2, ut1, ut2), UT1 = UTC."""
    utc = np.atleast_1d(np.asarray(utc, dtype=float))
    day = np.floor(utc / 86400.0)
    frac = (utc - day * 86400.0) / 86400.0
    u1 = 2440587.5 + day
    a1, a2 = erfa.utctai(u1, frac)
    t1, t2 = erfa.taitt(a1, a2)
    return t1, t2, u1, frac


def sun_gcrs(t1, t2):
    """Geometric and apparent Sun in GCRS, metres."""
    pvh, pvb = erfa.epv00(t1, t2)
    geo = -pvh["p"]  # au
    dist = np.linalg.norm(geo, axis=-1)
    nat = geo / dist[:, None]
    v = pvb["v"] / C_AU_PER_DAY
    bm1 = np.sqrt(1.0 - np.sum(v * v, axis=-1))
    app = erfa.ab(nat, v, dist, bm1)
    return geo * AU, app * (dist * AU)[:, None]


def terrestrial_full(utc):
    """Sun vectors (geometric, apparent) in the terrestrial frame, full model."""
    t1, t2, u1, u2 = times(utc)
    geo, app = sun_gcrs(t1, t2)
    m = erfa.c2t06a(t1, t2, u1, u2, 0.0, 0.0)
    return np.einsum("nij,nj->ni", m, geo), np.einsum("nij,nj->ni", m, app)


def terrestrial_cheap(utc):
    """The same, roughly, for the scan: the Sun in the intermediate frame at hourly nodes,
    interpolated linearly, turned by the Earth rotation angle of each instant."""
    utc = np.asarray(utc, dtype=float)
    nodes = np.arange(math.floor(utc[0] / 3600) - 1, math.ceil(utc[-1] / 3600) + 2) * 3600.0
    t1, t2, u1, u2 = times(nodes)
    geo, app = sun_gcrs(t1, t2)
    c2i = erfa.c2i06a(t1, t2)
    out = []
    for vec in (geo, app):
        ci = np.einsum("nij,nj->ni", c2i, vec)
        ci = np.stack([np.interp(utc, nodes, ci[:, k]) for k in range(3)], axis=-1)
        _, _, v1, v2 = times(utc)
        era = erfa.era00(v1, v2)
        c, s = np.cos(era), np.sin(era)
        out.append(np.stack([c * ci[:, 0] + s * ci[:, 1], -s * ci[:, 0] + c * ci[:, 1],
                             ci[:, 2]], axis=-1))
    return out


def angle(a, b):
    cr = np.linalg.norm(np.cross(a, b), axis=-1)
    return np.arctan2(cr, np.sum(a * b, axis=-1))


def geo_sat(lon):
    lon = math.radians(lon)
    return np.array([GEO_R * math.cos(lon), GEO_R * math.sin(lon), 0.0])


def outage_fn(site, sat, beam):
    def f(utc, cheap=False):
        _, app = (terrestrial_cheap if cheap else terrestrial_full)(utc)
        to_sun = app - site
        sep = angle(to_sun, sat - site)
        theta = math.radians(beam / 2) + np.arcsin(SUN_R / np.linalg.norm(to_sun, axis=-1))
        return sep, theta
    return f


def eclipse_fn(sat):
    def f(utc, cheap=False):
        geo, _ = (terrestrial_cheap if cheap else terrestrial_full)(utc)
        to_sun = geo - sat
        c = angle(to_sun, -np.broadcast_to(sat, to_sun.shape))
        a_sun = np.arcsin(SUN_R / np.linalg.norm(to_sun, axis=-1))
        a_earth = math.asin(EARTH_R / GEO_R)
        return c, a_sun, a_earth
    return f


def windows(mask, grid, pad):
    """Runs of True in mask, as (t0, t1) padded by pad seconds."""
    out, i, n = [], 0, len(mask)
    while i < n:
        if mask[i]:
            j = i
            while j + 1 < n and mask[j + 1]:
                j += 1
            out.append((grid[i] - pad, grid[j] + pad))
            i = j + 1
        else:
            i += 1
    return out


def bisect(g, a, b):
    """A root of the scalar g between a and b, whose signs differ, to 1e-4 s."""
    ga = g(a)
    while b - a > 1e-4:
        m = (a + b) / 2
        gm = g(m)
        if (gm > 0) == (ga > 0):
            a, ga = m, gm
        else:
            b = m
    return (a + b) / 2


def around(grid, k):
    """The samples either side of sample k."""
    return grid[max(k - 1, 0)], grid[min(k + 1, len(grid) - 1)]


def crossings(g, grid, values, least):
    """The two crossings of g either side of its least value at the instant least: between it
    and the nearest samples outside (values > 0) before and after."""
    before = grid[(grid < least) & (values > 0)][-1]
    after = grid[(grid > least) & (values > 0)][0]
    return bisect(g, before, least), bisect(g, least, after)


def golden_min(g, a, b):
    r = (math.sqrt(5) - 1) / 2
    c, d = b - r * (b - a), a + r * (b - a)
    gc, gd = g(c), g(d)
    while b - a > 1e-3:
        if gc < gd:
            b, d, gd = d, c, gc
            c = b - r * (b - a)
            gc = g(c)
        else:
            a, c, gc = c, d, gd
            d = a + r * (b - a)
            gd = g(d)
    return (a + b) / 2


def scan(lo, hi):
    return np.arange(math.floor(lo / 60) * 60 - 86400, hi + 86400, 60.0)


def outages(lo, hi, slon, slat, sat_lon, beam):
    site = erfa.gd2gc(1, math.radians(slon), math.radians(slat), 0.0)
    sat = geo_sat(sat_lon)
    up = np.array([math.cos(math.radians(slat)) * math.cos(math.radians(slon)),
                   math.cos(math.radians(slat)) * math.sin(math.radians(slon)),
                   math.sin(math.radians(slat))])
    if np.dot(sat - site, up) < 0:
        return []
    f = outage_fn(site, sat, beam)
    grid = scan(lo, hi)
    sep, theta = f(grid, cheap=True)
    events = []
    for w0, w1 in windows(sep < theta + math.radians(0.5), grid, 120):
        fine = np.arange(w0, w1, 2.0)
        s, th = f(fine)
        d = s - th
        k = int(np.argmin(s))
        peak = golden_min(lambda t: f([t])[0][0], *around(fine, k))
        least = f([peak])[0][0]
        th_peak = f([peak])[1][0]
        if least > th_peak:
            continue
        g = lambda t: (lambda r: r[0][0] - r[1][0])(f([t]))
        start, end = crossings(g, fine, d, peak)
        if lo <= peak < hi:
            events.append({"start": start, "peak": peak, "end": end,
                           "least_separation": math.degrees(least),
                           "outage_angle": math.degrees(th_peak)})
    return events


def eclipses(lo, hi, sat_lon):
    sat = geo_sat(sat_lon)
    f = eclipse_fn(sat)
    grid = scan(lo, hi)
    c, a_sun, a_earth = f(grid, cheap=True)
    events = []
    for w0, w1 in windows(c < a_earth + a_sun + math.radians(0.5), grid, 120):
        fine = np.arange(w0, w1, 5.0)
        c, a_sun, a_earth = f(fine)
        pen = c - (a_earth + a_sun)
        k = int(np.argmin(c))
        mid = golden_min(lambda t: f([t])[0][0], *around(fine, k))
        gp = lambda t: (lambda r: r[0][0] - r[2] - r[1][0])(f([t]))
        gu = lambda t: (lambda r: r[0][0] - r[2] + r[1][0])(f([t]))
        if gp(mid) >= 0:
            continue
        ps, pe = crossings(gp, fine, pen, mid)
        us = ue = None
        if gu(mid) <= 0:
            us, ue = crossings(gu, fine, c - a_earth + a_sun, mid)
        if lo <= mid < hi:
            events.append({"penumbra_start": ps, "middle": mid, "umbra_start": us,
                           "umbra_end": ue, "penumbra_end": pe})
    return events


def main(argv):
    kind, lo, hi = argv[1], float(argv[2]), float(argv[3])
    rest = [float(x) for x in argv[4:]]
    found = outages(lo, hi, *rest) if kind == "outages" else eclipses(lo, hi, *rest)
    json.dump(found, sys.stdout, indent=1)
    print()


if __name__ == "__main__":
    main(sys.argv)
