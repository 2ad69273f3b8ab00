#!/usr/bin/python3
# The clusterings of bench_hca_linkages.cpp with scipy's linkage on the data
# that program wrote: every cluster (known by its smallest sample and its
# size) and its height are checked against the program's tree, then each
# linkage is timed (median of 3, one thread: scipy has no other). Run by the
# program.
import os
import sys
import time

import numpy as np
from scipy.cluster.hierarchy import linkage

folder, n, m = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
X = np.fromfile(os.path.join(folder, 'X.f64')).reshape(n, m)
peer = {'single': 'single', 'complete': 'complete', 'average': 'average', 'median': 'centroid', 'ward': 'ward'}


def clusters(Z):
    """{(smallest sample, size): height} of every merge of a linkage matrix."""
    low = list(range(n)) + [0] * (n - 1)
    out = {}
    for r, (a, b, h, size) in enumerate(Z):
        low[n + r] = min(low[int(a)], low[int(b)])
        out[(low[n + r], int(size))] = h
    return out


for ours_name, method in peer.items():
    ours = clusters(np.fromfile(os.path.join(folder, 'Z_%s.f64' % ours_name)).reshape(n - 1, 4))
    times = []
    for _ in range(3):
        start = time.perf_counter()
        Z = linkage(X, method=method, metric='euclidean')
        times.append(time.perf_counter() - start)
    theirs = clusters(Z)
    if method == 'ward':
        theirs = {key: h * h for key, h in theirs.items()}   # ours are squared distances
    same = ours.keys() == theirs.keys()
    worst = max(abs(ours[key] - theirs[key]) / max(abs(theirs[key]), 1e-300) for key in theirs) if same else np.inf
    print('%-8s scipy linkage(%s): %.3f s (median of 3); merges %s, heights within %.1e relative'
          % (ours_name, method, sorted(times)[1], 'equal' if same and worst < 1e-9 else 'DIFFER', worst))
