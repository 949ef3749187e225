#!/usr/bin/env python3
"""Writes a large capture file of realistic signal records for the benchmark:
make_large_capture.py OUTPUT [MEGABYTES]"""
import random
import struct
import sys


def text(value):
    data = value.encode()[:21]
    return data + b"\0" * (21 - len(data))


def entry(us):
    units = (us + 127) // 128
    b2_plus_1 = (units + 255) // 256
    return bytes([(units * 128 - us) * 2, b2_plus_1 * 256 - units, b2_plus_1 - 1])


def signal(name, period, once, repeat):
    table = []
    indices = []
    for d in once + repeat:
        if d not in table:
            table.append(d)
        indices.append(table.index(d) + 1)
    header = bytearray(23)
    header[9:11] = struct.pack("<H", period)
    header[11] = len(table)
    header[12:14] = struct.pack("<H", len(once))
    header[14:16] = struct.pack("<H", len(repeat))
    return b"\xcc" * 4 + bytes(header) + text(name) + b"".join(map(entry, table)) + bytes(indices)


def nec_frame(rng):
    bits = [rng.getrandbits(1) for _ in range(32)]
    out = [9000 + rng.randint(-60, 60), 4500 + rng.randint(-60, 60)]
    for b in bits:
        out += [560 + rng.randint(0, 80), (1690 if b else 560) - rng.randint(0, 80)]
    return out + [560, 40000]


def main():
    path = sys.argv[1]
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    rng = random.Random(1)
    block = bytearray()
    block += b"\xbb" * 4 + b"\0" * 12 + text("TV") + text("Acme") + text("Bench")
    for i in range(200):
        once = nec_frame(rng)
        repeat = nec_frame(rng) * 3
        block += signal("Button %d" % i, 26316, once, repeat)
    with open(path, "wb") as out:
        for _ in range(megabytes * 1024 * 1024 // len(block) + 1):
            out.write(block)


if __name__ == "__main__":
    main()
