#!/usr/bin/python3
"""Reference maps for the accuracy of the map calibration models.

Warps the world image of Debian's xplanet-images into four projections with GDAL and writes,
per map, the image and a point file:

  R lat long x y northing easting      reference point: a graticule crossing as a person
                                       clicks it (the pixel rounded to a whole pixel)
  T x y lat long dxdlat dxdlong dydlat dydlong
                                       truth point: a whole pixel, its exact position, and
                                       the pixel change per degree there

Pixels count from the centre of the top left pixel (GDAL's pixel centre is at +0.5).
Usage: make_refmaps.py OUTDIR [--points-only]   (python3-gdal, gdal-bin, xplanet-images)
The accuracy test reads the point files committed in tools/refmaps/data, made with
  /usr/bin/python3 tools/refmaps/make_refmaps.py tools/refmaps/data --points-only
"""
import math
import os
import subprocess
import sys

from osgeo import gdal, osr

WORLD = "/usr/share/xplanet/images/earth.jpg"

# name, target SRS, (lon0, lat0, lon1, lat1) area, size, graticule step of the reference
# points in degrees. The areas are off whole degrees so that graticule crossings do not all
# fall on pixel borders, where every click would round the same way.
MAPS = [
    ("lcc", "+proj=lcc +lat_1=35 +lat_2=65 +lat_0=52 +lon_0=10 +datum=WGS84 +units=m",
     (-12.013, 33.007, 32.011, 68.017), (1000, 800), 5.0),
    ("miller", "+proj=mill +R=6378137 +units=m", (-179.987, -65.013, 179.991, 75.017),
     (1200, 700), 20.0),
    ("utm", "+proj=utm +zone=32 +datum=WGS84 +units=m", (6.2013, 45.6007, 11.8011, 48.4017),
     (1000, 800), 0.5),
    ("equirect", "+proj=longlat +datum=WGS84", (-20.013, 30.007, 40.011, 70.017), (1150, 790),
     5.0),
    ("lccfrance", "+proj=lcc +lat_1=44 +lat_2=49 +lat_0=46.5 +lon_0=3 +datum=WGS84 +units=m",
     (-5.013, 41.507, 10.011, 51.517), (1000, 800), 1.0),
]


def srs(text):
    s = osr.SpatialReference()
    s.SetFromUserInput(text)
    s.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return s


def main():
    out = sys.argv[1]
    points_only = "--points-only" in sys.argv
    os.makedirs(out, exist_ok=True)
    wgs = srs("EPSG:4326")
    for name, target, (lo0, la0, lo1, la1), (w, h), step in MAPS:
        t = srs(target)
        fwd = osr.CoordinateTransformation(wgs, t)
        inv = osr.CoordinateTransformation(t, wgs)
        # The projected box of the area: its corners and edge midpoints.
        xs, ys = [], []
        for i in range(21):
            for lo, la in ((lo0 + (lo1 - lo0) * i / 20, la0), (lo0 + (lo1 - lo0) * i / 20, la1),
                           (lo0, la0 + (la1 - la0) * i / 20), (lo1, la0 + (la1 - la0) * i / 20)):
                x, y, _ = fwd.TransformPoint(lo, la)
                xs.append(x)
                ys.append(y)
        xmin, xmax, ymin, ymax = min(xs), max(xs), min(ys), max(ys)
        gt = (xmin, (xmax - xmin) / w, 0, ymax, 0, -(ymax - ymin) / h)
        if not points_only:
            src = gdal.Translate("/vsimem/world.vrt", WORLD, format="VRT", outputSRS="EPSG:4326",
                                 outputBounds=[-180, 90, 180, -90])
            gdal.Warp(os.path.join(out, name + ".jpg"), src, format="JPEG", dstSRS=target,
                      outputBounds=[xmin, ymin, xmax, ymax], width=w, height=h,
                      resampleAlg="bilinear", creationOptions=["QUALITY=85"])

        def pixel(lo, la):
            x, y, _ = fwd.TransformPoint(lo, la)
            return (x - gt[0]) / gt[1] - 0.5, (y - gt[3]) / gt[5] - 0.5

        def geo(px, py):
            lo, la, _ = inv.TransformPoint(gt[0] + (px + 0.5) * gt[1], gt[3] + (py + 0.5) * gt[5])
            return la, lo

        utm = None
        if name == "utm":
            utm = osr.CoordinateTransformation(wgs, srs("EPSG:32632"))
        lines = ["# %s %s" % (name, target), "S %d %d" % (w, h)]
        la = math.ceil(la0 / step) * step
        while la <= la1 + 1e-9:
            lo = math.ceil(lo0 / step) * step
            while lo <= lo1 + 1e-9:
                px, py = pixel(lo, la)
                if 0 <= px <= w - 1 and 0 <= py <= h - 1:
                    e, n = (0.0, 0.0)
                    if utm:
                        e, n, _ = utm.TransformPoint(lo, la)
                    lines.append("R %.6f %.6f %d %d %.3f %.3f" % (la, lo, round(px), round(py), n, e))
                lo += step
            la += step
        for j in range(1, 12):
            for i in range(1, 16):
                px, py = round(i * (w - 1) / 16), round(j * (h - 1) / 12)
                la, lo = geo(px, py)
                d = 1e-4
                x1, y1 = pixel(lo, la + d)
                x0, y0 = pixel(lo, la - d)
                x3, y3 = pixel(lo + d, la)
                x2, y2 = pixel(lo - d, la)
                lines.append("T %d %d %.9f %.9f %.6f %.6f %.6f %.6f" % (
                    px, py, la, lo, (x1 - x0) / (2 * d), (x3 - x2) / (2 * d),
                    (y1 - y0) / (2 * d), (y3 - y2) / (2 * d)))
        with open(os.path.join(out, name + ".pts"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
