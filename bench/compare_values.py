#!/usr/bin/env python3
"""Compares two folders written by bench/engine_values.sh number by number.

Every token that reads as a number must match; reals may differ by at most
the given relative tolerance (default 1e-12), relative to the larger of the
two magnitudes. Reports the largest relative difference, the largest
difference relative to the file's largest magnitude, and every value beyond
the tolerance.
  compare_values.py BEFORE AFTER [TOLERANCE]
"""
import math
import os
import re
import sys

split = re.compile(r'[,\s]+')


def tokens(path):
    with open(path, 'rb') as f:
        text = f.read().decode('latin-1')
    return [t for t in split.split(text) if t]


def number(t):
    try:
        return float(t)
    except ValueError:
        return None


def main():
    before, after = sys.argv[1], sys.argv[2]
    tol = float(sys.argv[3]) if len(sys.argv) > 3 else 1e-12
    worst = (0.0, '')
    worst_scaled = (0.0, '')
    beyond = []
    files = 0
    values = 0
    for sub in ('cli', 'values'):
        for name in sorted(os.listdir(os.path.join(before, sub))):
            a = tokens(os.path.join(before, sub, name))
            b = tokens(os.path.join(after, sub, name))
            files += 1
            if len(a) != len(b):
                beyond.append(f'{sub}/{name}: {len(a)} tokens before, {len(b)} after')
                continue
            nums = [number(t) for t in a]
            scale = max([abs(x) for x in nums if x is not None and math.isfinite(x)] + [1.0])
            for i, (x, y) in enumerate(zip(a, b)):
                if x == y:
                    if nums[i] is not None:
                        values += 1
                    continue
                u, v = nums[i], number(y)
                if u is None or v is None:
                    beyond.append(f'{sub}/{name} token {i}: {x!r} -> {y!r}')
                    continue
                values += 1
                m = max(abs(u), abs(v))
                rel = abs(u - v) / m if m > 0 else 0.0
                scaled = abs(u - v) / scale
                where = f'{sub}/{name} token {i}: {x} -> {y}'
                if rel > worst[0]:
                    worst = (rel, where)
                if scaled > worst_scaled[0]:
                    worst_scaled = (scaled, where)
                if rel > tol:
                    beyond.append(f'{where} (relative {rel:.3g}, to the file scale {scaled:.3g})')
    print(f'{files} files, {values} numbers compared')
    print(f'largest relative difference: {worst[0]:.3g}  {worst[1]}')
    print(f'largest difference relative to the file\'s largest value: {worst_scaled[0]:.3g}  {worst_scaled[1]}')
    print(f'{len(beyond)} beyond {tol:g}')
    for line in beyond[:60]:
        print('  ' + line)
    return 1 if beyond else 0


if __name__ == '__main__':
    sys.exit(main())
