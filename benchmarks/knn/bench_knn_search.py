#!/usr/bin/python3
# The neighbour search of bench_knn_search.cpp with scikit-learn's
# KNeighborsClassifier (brute force, Euclidean) on the data that program
# wrote: checks the neighbours and classes against the program's, then times
# fit + predict on one thread and on all (median of 3). Run by the program.
import os
import sys
import time

import numpy as np
from sklearn.neighbors import KNeighborsClassifier
from threadpoolctl import threadpool_limits

folder, ntr, nte, m, k = sys.argv[1], *map(int, sys.argv[2:6])
load = lambda name, cols: np.fromfile(os.path.join(folder, name)).reshape(-1, cols)
Xtr, Xte = load('Xtr.f64', m), load('Xte.f64', m)
classes = load('classes.f64', 1).ravel().astype(int)
ours_nb = load('neighbours.f64', k).astype(int)
ours_pred = load('predicted.f64', 1).ravel().astype(int)


def run():
    model = KNeighborsClassifier(n_neighbors=k, algorithm='brute').fit(Xtr, classes)
    return model, model.predict(Xte)


model, pred = run()
nb = model.kneighbors(Xte, return_distance=False)
same = np.array_equal(nb, ours_nb) and np.array_equal(pred, ours_pred)
print('scikit-learn answers %s: neighbours %d of %d rows equal, classes %d of %d equal'
      % ('equal' if same else 'DIFFER', int((nb == ours_nb).all(1).sum()), nte, int((pred == ours_pred).sum()), nte))
for threads in (1, os.cpu_count()):
    with threadpool_limits(limits=threads):
        times = []
        for _ in range(3):
            start = time.perf_counter()
            run()
            times.append(time.perf_counter() - start)
    print('scikit-learn KNeighborsClassifier fit + predict, %d threads: %.3f s (median of 3)'
          % (threads, sorted(times)[1]))
