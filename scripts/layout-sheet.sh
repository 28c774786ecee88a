#!/usr/bin/env bash
# Draws every layout of content/layouts/ alone (clawrun --layout NAME) and puts the frames side
# by side into one contact sheet PNG, four to a row in name order; the names, in that order,
# are written beside it (<sheet>.txt). A layout that cannot be instanced fails the script with
# the loader's line.
#
#   scripts/layout-sheet.sh [SHEET.png] [TILE_WxH]     (default build/layouts.png, 360x640)
set -euo pipefail
cd "$(dirname "$0")/.."
sheet=${1:-build/layouts.png}
tile=${2:-360x640}
game=./build/app/clawrun
[ -x "$game" ] || bash scripts/build.sh
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

names=()
for file in content/layouts/*.json; do
  name=$(basename "$file" .json)
  "$game" --layout "$name" --size "$tile" --screenshot "$frames/$name.png" >/dev/null
  names+=("$name")
done
printf '%s\n' "${names[@]}" > "$sheet.txt"

python3 - "$sheet" "$frames" "${names[@]}" <<'PY'
# Reads the frames (8-bit RGB or RGBA PNGs, as the game writes them) and writes the grid.
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, color, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and color in (2, 6) and interlace == 0, path + ': unsupported PNG form'
            channels = 3 if color == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line if channels == 3 else b''.join(line[i:i + 3] for i in range(0, stride, 4))))
        previous = line
    return width, height, rows

def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    raw = b''.join(b'\x00' + row for row in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))

sheet, folder, names = sys.argv[1], sys.argv[2], sys.argv[3:]
tiles = [read_png(f'{folder}/{name}.png') for name in names]
columns, gap = min(4, len(tiles)), 8
tw, th = max(t[0] for t in tiles), max(t[1] for t in tiles)
rows_count = (len(tiles) + columns - 1) // columns
width, height = columns * tw + (columns + 1) * gap, rows_count * th + (rows_count + 1) * gap
grey = bytes((128, 128, 128))
canvas = [bytearray(grey * width) for _ in range(height)]
for index, (w, h, rows) in enumerate(tiles):
    x0 = gap + (index % columns) * (tw + gap)
    y0 = gap + (index // columns) * (th + gap)
    for y, row in enumerate(rows):
        canvas[y0 + y][x0 * 3:(x0 + w) * 3] = row
write_png(sheet, width, height, [bytes(r) for r in canvas])
print(f'{sheet}: {len(tiles)} layouts ({", ".join(names)})')
PY
