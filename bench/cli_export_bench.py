#!/usr/bin/env python3
"""Times tarnwick-cli exporting every icon group of a folder of PE files, and checks the
exported bytes against the Windows build, which reads the same modules through the Win32
loader (LoadLibraryExA / FindResourceA) under Wine instead of the file-based PE reader.

Two ways of exporting are timed, each over several rounds (medians reported):
  scan    one process: tarnwick-cli scan FOLDER --export DIR
  export  one process per file: tarnwick-cli export FILE --all -o DIR
Peak memory is the largest maximum resident set size of any one process, from a separate
pass under /usr/bin/time (so that its own start-up does not count in the wall times).

The peer, icoutils' generic resource tool, runs in the same rounds over the same files
(wrestool -x -t 14 -o DIR FILES..., one process), and the image bytes inside both sets of
.ico files are compared as sets.
"""
import hashlib
import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PEAK_MEMORY_LIMIT_KB = 16 * 1024


def is_pe(path):
    try:
        with open(path, 'rb') as f:
            head = f.read(64)
            if len(head) < 64 or head[:2] != b'MZ':
                return False
            f.seek(int.from_bytes(head[60:64], 'little'))
            return f.read(4) == b'PE\0\0'
    except OSError:
        return False


def run(args):
    """Runs args with output discarded; returns (exit code, wall seconds)."""
    start = time.perf_counter()
    code = subprocess.call(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return code, time.perf_counter() - start


def peak_rss_kb(args):
    """Maximum resident set size of one run, measured by /usr/bin/time. (getrusage on a child
    of this Python process would report Python's own size: Linux keeps the high-water mark
    of the memory a process had before exec.)"""
    with tempfile.NamedTemporaryFile('r') as report:
        subprocess.call(['/usr/bin/time', '-f', '%M', '-o', report.name] + args,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(report.read().split()[-1])


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def time_scan(cli, folder, out):
    code, wall = run([cli, 'scan', folder, '--export', fresh(out)])
    if code != 0:
        sys.exit(f'scan exited with {code}')
    return wall


def time_scan_only(cli, folder):
    code, wall = run([cli, 'scan', folder])
    if code != 0:
        sys.exit(f'scan exited with {code}')
    return wall


def time_export(cli, files, out):
    fresh(out)
    total = 0.0
    for path in files:
        code, wall = run([cli, 'export', path, '--all', '-o', out])
        if code not in (0, 1):  # 1: a module without icon groups
            sys.exit(f'export {path} exited with {code}')
        total += wall
    return total


def time_wrestool(files, out):
    fresh(out)
    code, wall = run(['wrestool', '-x', '-t', '14', '-o', out] + files)
    if code not in (0, 1):
        sys.exit(f'wrestool exited with {code}')
    return wall


def image_digests(folder):
    """The SHA-256 of every image block inside the .ico files of a folder."""
    digests = set()
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), 'rb') as f:
            data = f.read()
        count = int.from_bytes(data[4:6], 'little') if len(data) >= 6 else 0
        for i in range(count):
            entry = data[6 + 16 * i:22 + 16 * i]
            if len(entry) < 16:
                break
            size, offset = int.from_bytes(entry[8:12], 'little'), int.from_bytes(entry[12:16], 'little')
            digests.add(hashlib.sha256(data[offset:offset + size]).hexdigest())
    return digests


def wine_path(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def compare_with_windows_build(exe, folder, native_out, wine_out):
    """Exports with tarnwick-cli.exe under Wine and compares every file byte for byte."""
    fresh(wine_out)
    result = subprocess.run(['wine', exe, 'scan', wine_path(folder), '--export', wine_path(wine_out)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if result.returncode != 0:
        return f'tarnwick-cli.exe exited with {result.returncode}', 0
    native, windows = sorted(os.listdir(native_out)), sorted(os.listdir(wine_out))
    if native != windows:
        only = sorted(set(native) ^ set(windows))
        return f'{len(only)} file names differ, e.g. {only[:5]}', 0
    _, mismatch, errors = filecmp.cmpfiles(native_out, wine_out, native, shallow=False)
    if mismatch or errors:
        return f'{len(mismatch) + len(errors)} files differ, e.g. {(mismatch + errors)[:5]}', 0
    return None, len(native)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--cli', required=True, help='the native tarnwick-cli')
    parser.add_argument('--exe', help='tarnwick-cli.exe to compare against under Wine')
    parser.add_argument('--folder', default='/usr/lib/i386-linux-gnu/wine/i386-windows')
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()

    files = sorted(os.path.join(args.folder, name) for name in os.listdir(args.folder)
                   if is_pe(os.path.join(args.folder, name)))
    if not files:
        sys.exit(f'no PE files in {args.folder}')
    work = tempfile.mkdtemp(prefix='tw-bench-')
    try:
        scan_out, export_out = os.path.join(work, 'scan'), os.path.join(work, 'export')
        time_scan(args.cli, args.folder, scan_out)  # warm the page cache
        scans = [time_scan(args.cli, args.folder, scan_out) for _ in range(args.rounds)]
        reads = [time_scan_only(args.cli, args.folder) for _ in range(args.rounds)]
        exports = [time_export(args.cli, files, export_out) for _ in range(args.rounds)]
        peer_out = os.path.join(work, 'peer')
        peers = [time_wrestool(files, peer_out) for _ in range(args.rounds)] if shutil.which('wrestool') else []
        groups = len(os.listdir(scan_out))
        exported = len(os.listdir(export_out))
        _, export_mismatch, export_errors = filecmp.cmpfiles(scan_out, export_out, os.listdir(scan_out),
                                                             shallow=False)

        scan_wall = statistics.median(scans)
        export_wall = statistics.median(exports)
        scan_peak = peak_rss_kb([args.cli, 'scan', args.folder, '--export', fresh(scan_out)])
        export_peak = max(peak_rss_kb([args.cli, 'export', path, '--all', '-o', fresh(export_out)])
                          for path in files)
        peak_kb = max(scan_peak, export_peak)
        print(f'{len(files)} PE files in {args.folder}, {groups} icon groups, {args.rounds} rounds (medians)')
        print(f'scan --export  (one process):    {scan_wall * 1000:8.1f} ms  '
              f'{len(files) / scan_wall:8.0f} files/s  peak {scan_peak / 1024:.1f} MB')
        read_wall = statistics.median(reads)
        print(f'scan (read only, one process):   {read_wall * 1000:8.1f} ms  {len(files) / read_wall:8.0f} files/s')
        print(f'export --all   (one per file):   {export_wall * 1000:8.1f} ms  '
              f'{len(files) / export_wall:8.0f} files/s  peak {export_peak / 1024:.1f} MB')
        if peers:
            peer_wall = statistics.median(peers)
            print(f'wrestool -x -t 14 (one process): {peer_wall * 1000:8.1f} ms  '
                  f'{len(files) / peer_wall:8.0f} files/s  {len(os.listdir(peer_out))} files; '
                  f'scan --export is {peer_wall / scan_wall:.1f}x faster, scan alone {peer_wall / read_wall:.1f}x')
            ours, theirs = image_digests(scan_out), image_digests(peer_out)
            if ours == theirs:
                print(f'image bytes: the same {len(ours)} distinct images in both sets')
            else:
                print(f'image bytes: {len(ours & theirs)} shared, {len(ours - theirs)} only ours, '
                      f'{len(theirs - ours)} only wrestool\'s')
        ok = peak_kb < PEAK_MEMORY_LIMIT_KB
        print(f'peak memory {peak_kb / 1024:.1f} MB (limit 16 MB): {"ok" if ok else "OVER"}')
        if exported != groups or export_mismatch or export_errors:
            print(f'export --all wrote {exported} files, scan --export {groups}; '
                  f'{len(export_mismatch) + len(export_errors)} differ')
            ok = False
        if args.exe:
            problem, compared = compare_with_windows_build(args.exe, args.folder, scan_out,
                                                           os.path.join(work, 'wine'))
            if problem:
                print(f'Windows build under Wine: {problem}')
                ok = False
            else:
                print(f'Windows build under Wine (Win32 loader): all {compared} .ico files byte-identical')
        return 0 if ok else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
