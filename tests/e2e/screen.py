#!/usr/bin/env python3
"""Looks at a screenshot for the scripted runs: finds things by their colours.

The picture is raw RGB24 of the whole screen (ffmpeg -f x11grab ... -f rawvideo
-pix_fmt rgb24). Every command prints its answer on one line, or nothing when it
finds nothing, and exits 0 either way; coordinates are screen pixels.

  screen.py WIDTH HEIGHT FILE box   X0 Y0 X1 Y1 RRGGBB [TOL]
      bounding box "x0 y0 x1 y1 count" of the pixels of that colour in the region
  screen.py WIDTH HEIGHT FILE clusters X0 Y0 X1 Y1 RRGGBB [TOL]
      how many separate vertical groups (gaps of over 8 rows) of that colour
  screen.py WIDTH HEIGHT FILE runx  X0 X1 Y RRGGBB [TOL]
      "start end" of the first horizontal run of that colour on row Y
  screen.py WIDTH HEIGHT FILE firsty X Y0 Y1 RRGGBB [TOL]
      the first row from Y0 down to Y1 where the pixel in column X has that colour
"""

import sys


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main(argv):
    width, height, path, command = int(argv[1]), int(argv[2]), argv[3], argv[4]
    with open(path, 'rb') as handle:
        data = handle.read()
    if len(data) < width * height * 3:
        sys.exit('screen.py: %s is not a %dx%d RGB24 picture' % (path, width, height))

    def matches(x, y, wanted, tolerance):
        i = (y * width + x) * 3
        return all(abs(data[i + k] - wanted[k]) <= tolerance for k in range(3))

    args = argv[5:]
    if command in ('box', 'clusters'):
        x0, y0, x1, y1 = (int(v) for v in args[:4])
        wanted, tolerance = colour(args[4]), int(args[5]) if len(args) > 5 else 0
        x0, y0, x1, y1 = max(x0, 0), max(y0, 0), min(x1, width - 1), min(y1, height - 1)
        rows = []
        box = None
        count = 0
        for y in range(y0, y1 + 1):
            hit = False
            for x in range(x0, x1 + 1):
                if matches(x, y, wanted, tolerance):
                    hit = True
                    count += 1
                    box = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)) if box else (x, y, x, y)
            if hit:
                rows.append(y)
        if command == 'box':
            if box:
                print(box[0], box[1], box[2], box[3], count)
        else:
            groups = 0
            last = None
            for y in rows:
                if last is None or y - last > 8:
                    groups += 1
                last = y
            print(groups)
    elif command == 'runx':
        x0, x1, y = (int(v) for v in args[:3])
        wanted, tolerance = colour(args[3]), int(args[4]) if len(args) > 4 else 0
        start = None
        for x in range(max(x0, 0), min(x1, width - 1) + 1):
            if matches(x, y, wanted, tolerance):
                if start is None:
                    start = x
            elif start is not None:
                print(start, x - 1)
                return
        if start is not None:
            print(start, min(x1, width - 1))
    elif command == 'firsty':
        x, y0, y1 = (int(v) for v in args[:3])
        wanted, tolerance = colour(args[3]), int(args[4]) if len(args) > 4 else 0
        for y in range(max(y0, 0), min(y1, height - 1) + 1):
            if matches(x, y, wanted, tolerance):
                print(y)
                return
    else:
        sys.exit('screen.py: unknown command ' + command)


if __name__ == '__main__':
    main(sys.argv)
