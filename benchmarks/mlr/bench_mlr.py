#!/usr/bin/python3
# The MLR rows of bench_mlr.cpp with numpy's lstsq on [1 X] (the data and
# folds that program wrote): the fit on all rows, and the 10-fold
# cross-validation as one lstsq per fold's training rows, after checking the
# coefficients and left-out predictions against the program's. On the
# nearly collinear table (rows named *-collinear-*) lstsq solves on the
# centred columns scaled to unit length with the program's cut,
# rcond = sqrt((p + 1) eps), so that both drop the same directions. Run by
# the program, with the BLAS threads capped for the row's thread count:
#   bench_mlr.py FOLDER N P text|tsv ROW...
import os
import sys
import time

import numpy as np

folder, n, p, mode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
load = lambda name, cols: np.fromfile(os.path.join(folder, name)).reshape(-1, cols)
X = load('X.f64', p)
y = load('y.f64', 1).ravel()
A = np.column_stack([np.ones(n), X])
labels = np.arange(n) % 10
runs = int(os.environ.get('PEERBENCH_RUNS', '3'))


def lstsq(rows, unit):
    """Coefficients [intercept, slopes] of y on the given rows of [1 X]."""
    if not unit:
        return np.linalg.lstsq(A[rows], y[rows], rcond=None)[0]
    Xr, yr = X[rows], y[rows]
    centre, ybar = Xr.mean(axis=0), yr.mean()
    Z = Xr - centre
    length = np.sqrt((Z * Z).sum(axis=0))
    b = np.linalg.lstsq(Z / length, yr - ybar, rcond=np.sqrt((p + 1) * np.finfo(float).eps))[0] / length
    return np.concatenate([[ybar - centre @ b], b])


def fit(unit):
    return lstsq(slice(None), unit)


def cross_validate(unit):
    pred = np.empty(n)
    for k in range(10):
        test = labels == k
        pred[test] = A[test] @ lstsq(~test, unit)
    return pred


ok = True
for row in sys.argv[5:]:
    job = cross_validate if row.startswith('cv-') else fit
    unit = '-collinear-' in row
    ours = load(row + '.f64', 1).ravel()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        theirs = job(unit)
        times.append(time.perf_counter() - start)
    seconds = sorted(times)[len(times) // 2]
    differ = np.abs(theirs - ours).max() / np.abs(ours).max()
    same = differ < 1e-8
    ok = ok and same
    if mode == 'tsv':
        print('%s\tnumpy\t%.4f%s' % (row, seconds, '' if same else '\tDIFFER'))
    else:
        print('%-18s numpy lstsq %.4f s (median of %d); %s (largest difference %.1e)'
              % (row, seconds, len(times), 'equal' if same else 'DIFFER', differ))
    if unit:
        # lstsq on [1 X] as it stands, with its own cut: not compared.
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            job(False)
            times.append(time.perf_counter() - start)
        seconds = sorted(times)[len(times) // 2]
        if mode == 'tsv':
            print('%s\tnumpy-[1 X]\t%.4f' % (row, seconds))
        else:
            print('%-18s numpy lstsq on [1 X], its own cut, %.4f s (median of %d)' % (row, seconds, len(times)))
    sys.stdout.flush()
sys.exit(0 if ok else 1)
