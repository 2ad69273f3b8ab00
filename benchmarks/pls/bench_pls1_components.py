#!/usr/bin/python3
# The cross-validations of bench_pls1_components.cpp with scikit-learn's
# PLSRegression (no scaling) on the data and folds that program wrote: one
# fit per fold with the row's components (scikit-learn predicts with all of
# them only), after checking the left-out predictions with the first
# components against the program's. Run by the program:
#   bench_pls1_components.py FOLDER N P text|tsv NAME:A:CHECKED...
import os
import sys
import time

import numpy as np
from sklearn.cross_decomposition import PLSRegression

folder, n, p, mode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
load = lambda name, cols: np.fromfile(os.path.join(folder, name)).reshape(-1, cols)
X = load('X.f64', p)
responses = {'pls1': load('y.f64', 1).ravel(), 'plsda': load('codes.f64', 1).ravel()}
runs = int(os.environ.get('PEERBENCH_RUNS', '3'))


def folds(loo):
    if loo:
        return [np.array([i]) for i in range(n)]
    edges = [(n * k) // 10 for k in range(11)]
    return [np.arange(edges[k], edges[k + 1]) for k in range(10)]


def predict(y, test_sets, components):
    pred = np.empty(n)
    for test in test_sets:
        train = np.setdiff1d(np.arange(n), test)
        model = PLSRegression(n_components=components, scale=False).fit(X[train], y[train])
        pred[test] = model.predict(X[test]).ravel()
    return pred


ok = True
checks = {}
for row in sys.argv[5:]:
    name, A, checked = row.split(":")
    A, checked = int(A), int(checked)
    family, scheme = name.split('-')[0], name.split('-')[1]
    y, test_sets = responses[family], folds(scheme == 'loo')
    ours = load('pred-%s.f64' % name, checked)
    # The rows of one family and scheme share their first components.
    key = (family, scheme, checked)
    if key not in checks:
        checks[key] = predict(y, test_sets, checked)
    theirs = checks[key]
    scale = np.abs(ours[:, checked - 1] - y.mean()).max()
    differ = np.abs(theirs - ours[:, checked - 1]).max() / scale
    same = differ < 1e-8
    ok = ok and same
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        predict(y, test_sets, A)
        times.append(time.perf_counter() - start)
        if times[-1] > 20.0:
            break
    seconds = sorted(times)[len(times) // 2]
    if mode == 'tsv':
        print('%s\tscikit-learn\t%.4f%s' % (name, seconds, '' if same else '\tDIFFER'))
    else:
        print('%-16s %d components: scikit-learn PLSRegression %.4f s (median of %d); predictions with %d'
              ' components %s (largest difference %.1e of the spread)'
              % (name, A, seconds, len(times), checked, 'equal' if same else 'DIFFER', differ))
    sys.stdout.flush()
sys.exit(0 if ok else 1)
