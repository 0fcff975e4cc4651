#!/usr/bin/env python3
"""Times tarnwick-cli writing every image of every icon group of a folder of PE files as PNG
files, against icoutils doing the same in its two steps (wrestool -x -t 14 into .ico files,
then icotool -x on them), same files, same rounds (medians reported); then checks that both
sets of PNG files hold the same pixels. RGBA files are compared by their decoded pixels (the
two writers compress differently); PNG frames stored in the modules, which both copy, by their
bytes. Also times the .ico export (scan --export) in the same rounds.
"""
import argparse
import collections
import glob
import hashlib
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from cli_export_bench import is_pe


def timed(args, **kw):
    start = time.perf_counter()
    code = subprocess.call(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
    return code, time.perf_counter() - start


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def png_key(path):
    """The decoded pixels of an 8-bit RGBA PNG, or the file's bytes for any other kind."""
    data = open(path, 'rb').read()
    at, chunks, packed = 8, {}, b''
    while at + 12 <= len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IDAT':
            packed += body
        chunks.setdefault(kind, body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunks[b'IHDR'])
    if (depth, colour, interlace) != (8, 6, 0):
        return ('file', hashlib.sha256(data).hexdigest())
    raw, stride, rows, prev = zlib.decompress(packed), width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            row[i] = (row[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        rows.append(bytes(row))
        prev = row
    return ('rgba', width, height, hashlib.sha256(b''.join(rows)).hexdigest())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--cli', required=True)
    parser.add_argument('--folder', default='/usr/lib/i386-linux-gnu/wine/i386-windows')
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()

    files = sorted(p for p in glob.glob(os.path.join(args.folder, '*')) if os.path.isfile(p) and is_pe(p))
    work = tempfile.mkdtemp(prefix='tw-png-bench-')
    ours, ico, peer_ico, peer = (os.path.join(work, n) for n in ('ours', 'ico', 'peer-ico', 'peer'))
    times = collections.defaultdict(list)
    try:
        for _ in range(args.rounds):
            fresh(ours)
            code, seconds = timed([args.cli, 'scan', args.folder, '--export', ours, '--png'])
            times['png'].append(seconds)
            fresh(ico)
            timed([args.cli, 'scan', args.folder, '--export', ico])
            times['ico'].append(timed([args.cli, 'scan', args.folder, '--export', ico])[1])
            fresh(peer_ico)
            fresh(peer)
            _, extract = timed(['wrestool', '-x', '-t', '14', '-o', peer_ico + '/'] + files)
            icos = sorted(glob.glob(os.path.join(peer_ico, '*.ico')))
            _, convert = timed(['icotool', '-x', '-o', peer + '/'] + icos)
            times['peer'].append(extract + convert)

        mine = collections.Counter(png_key(p) for p in glob.glob(os.path.join(ours, '*.png')))
        theirs = collections.Counter(png_key(p) for p in glob.glob(os.path.join(peer, '*.png')))
        median = {k: statistics.median(v) * 1000 for k, v in times.items()}
        print('| run | wall time (median of %d) | PNG files |' % args.rounds)
        print('|---|---|---|')
        print('| `scan DIR --export OUT --png` (one process) | %.0f ms | %d |' % (median['png'], sum(mine.values())))
        print('| peer: `wrestool -x -t 14` then `icotool -x` | %.0f ms | %d |' % (median['peer'], sum(theirs.values())))
        print('| `scan DIR --export OUT` (.ico files, same rounds) | %.0f ms | |' % median['ico'])
        print()
        print('speed-up over the peer: %.1fx' % (median['peer'] / median['png']))
        print('same pixels: %s (%d distinct images)' % (mine == theirs, len(mine)))
        return 0 if mine == theirs else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
