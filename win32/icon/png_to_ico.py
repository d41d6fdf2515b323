#!/usr/bin/env python3
"""Writes app/icon/normaprofil.png as the Windows icon normaprofil.ico: one
32 x 32 image with 16 colours (4 bits a pixel) and its transparency mask.
The .ico is committed, so building needs no Python."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, chunks = 8, {}
    idat = b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IDAT':
            idat += body
        else:
            chunks[kind] = body
    width, height, depth, colour_type = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
    assert colour_type == 3, 'the icon PNG is drawn with a palette'
    palette = [tuple(chunks[b'PLTE'][i:i + 3]) for i in range(0, len(chunks[b'PLTE']), 3)]
    alpha = list(chunks.get(b'tRNS', b'')) + [255] * (len(palette) - len(chunks.get(b'tRNS', b'')))
    raw = zlib.decompress(idat)
    per_row = (width * depth + 7) // 8
    rows, prev, i = [], bytearray(per_row), 0
    bpp = max(1, depth // 8)
    for _ in range(height):
        filt, line = raw[i], bytearray(raw[i + 1:i + 1 + per_row])
        i += 1 + per_row
        for x in range(per_row):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if filt == 1:
                line[x] = (line[x] + a) & 255
            elif filt == 2:
                line[x] = (line[x] + b) & 255
            elif filt == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        pixels = []
        for x in range(width):
            bit = x * depth
            pixels.append((line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1))
        rows.append(pixels)
    return width, height, palette, alpha, rows


def write_ico(path, width, height, palette, alpha, rows):
    opaque = sorted({p for row in rows for p in row if alpha[p] > 0})
    assert len(opaque) <= 16, 'more than 16 opaque colours'
    index = {p: n for n, p in enumerate(opaque)}
    colours = [palette[p] for p in opaque] + [(0, 0, 0)] * (16 - len(opaque))
    xor, mask = b'', b''
    for row in reversed(rows):  # bottom-up
        nibbles = [index.get(p, 0) if alpha[p] > 0 else 0 for p in row]
        xor += bytes((nibbles[x] << 4) | nibbles[x + 1] for x in range(0, width, 2))
        bits = 0
        for x, p in enumerate(row):
            if alpha[p] == 0:
                bits |= 1 << (width - 1 - x)
        mask += bits.to_bytes(width // 8, 'big')
    header = struct.pack('<IiiHHIIiiII', 40, width, 2 * height, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + b''.join(bytes((b, g, r, 0)) for r, g, b in colours) + xor + mask
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', width, height, 16, 0, 1, 4, len(image), 22)
    open(path, 'wb').write(directory + image)


if __name__ == '__main__':
    write_ico(sys.argv[2], *read_png(sys.argv[1]))
