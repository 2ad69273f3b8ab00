#!/usr/bin/python3
# The pretreatments of bench_pretreat_peers.cpp with scipy and numpy on the
# data that program wrote: checks each result against the program's (largest
# difference relative to the largest value), then times it on one thread and
# on all (median of 3). Run by the program.
import os
import sys
import time

import numpy as np
from scipy.signal import savgol_filter
from threadpoolctl import threadpool_limits

folder, n, p = sys.argv[1], *map(int, sys.argv[2:4])
load = lambda name: np.fromfile(os.path.join(folder, name)).reshape(n, p)
X = load('X.f64')


def snv(A):
    return (A - A.mean(axis=1, keepdims=True)) / A.std(axis=1, ddof=1, keepdims=True)


def msc(A):
    # Each spectrum fitted as a + b r on the mean spectrum r, then (x - a) / b.
    r = A.mean(axis=0)
    rc = r - r.mean()
    b = (A - A.mean(axis=1, keepdims=True)) @ rc / (rc @ rc)
    a = A.mean(axis=1) - b * r.mean()
    return (A - a[:, None]) / b[:, None]


steps = [
    ('Savitzky-Golay smoothing', 'smooth.f64', lambda: savgol_filter(X, 11, 2, axis=1, mode='interp'), 'scipy savgol_filter'),
    ('Savitzky-Golay first derivative', 'derivative.f64',
     lambda: savgol_filter(X, 11, 2, deriv=1, axis=1, mode='interp'), 'scipy savgol_filter'),
    ('SNV', 'snv.f64', lambda: snv(X), 'numpy'),
    ('MSC', 'msc.f64', lambda: msc(X), 'numpy'),
]
for name, ours, run, peer in steps:
    mine = load(ours)
    theirs = run()
    gap = np.abs(mine - theirs).max() / np.abs(theirs).max()
    print('%-32s %s answers %s: largest difference %.1e relative'
          % (name, peer, 'equal' if gap < 1e-9 else 'DIFFER', gap))
    for threads in (1, os.cpu_count()):
        with threadpool_limits(limits=threads):
            times = []
            for _ in range(3):
                begin = time.perf_counter()
                run()
                times.append(time.perf_counter() - begin)
        print('%-32s %s, %d threads: %.3f s (median of 3)' % (name, peer, threads, sorted(times)[1]))
