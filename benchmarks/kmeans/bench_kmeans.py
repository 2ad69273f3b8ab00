#!/usr/bin/python3
# The K-means run of bench_kmeans.cpp with scikit-learn's KMeans (Lloyd, the
# same start, one start only, to unchanged labels) on the data that program
# wrote: checks the labels against the program's, then times the fit on one
# thread and on all (median of 3). Run by the program.
import os
import sys
import time

import numpy as np
from sklearn.cluster import KMeans
from threadpoolctl import threadpool_limits

folder, n, m, k = sys.argv[1], *map(int, sys.argv[2:5])
load = lambda name, cols: np.fromfile(os.path.join(folder, name)).reshape(-1, cols)
X, start = load('X.f64', m), load('start.f64', m)
ours = load('labels.f64', 1).ravel().astype(int)


def run():
    return KMeans(n_clusters=k, init=start, n_init=1, max_iter=1000, tol=0.0, algorithm='lloyd').fit(X)


model = run()
same = np.array_equal(model.labels_, ours)
print('scikit-learn answers %s: %d of %d labels equal, %d iterations'
      % ('equal' if same else 'DIFFER', int((model.labels_ == ours).sum()), n, model.n_iter_))
for threads in (1, os.cpu_count()):
    with threadpool_limits(limits=threads):
        times = []
        for _ in range(3):
            begin = time.perf_counter()
            run()
            times.append(time.perf_counter() - begin)
    print('scikit-learn KMeans fit, %d threads: %.3f s (median of 3)' % (threads, sorted(times)[1]))
