# The rows of bench_pls2_components.cpp with scikit-learn's PLSRegression
# (NIPALS): random 1000 x 200, three random responses (pls2) or the
# indicators of three random classes (pls2da), mean centring, 10 interleaved
# folds, each fold's model predicting its left-out rows with 1..A
# components. PLSRegression takes at most min(n, p) = 200 components, so
# counts above 199 are cut to 199 as the program's model cuts them.
# Run:  /usr/bin/python3 benchmarks/pls2/bench_pls2_components.py [pls2|pls2da] [jobs] [A ...]
import sys
import time
import warnings

import numpy as np
from joblib import Parallel, delayed
from sklearn.cross_decomposition import PLSRegression

kind = sys.argv[1] if len(sys.argv) > 1 else "pls2"
jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
counts = [int(a) for a in sys.argv[3:]] or [10, 20, 40, 100, 199, 899]

rng = np.random.default_rng(4242)
n, p = 1000, 200
X = rng.standard_normal((n, p))
if kind == "pls2da":
    labels = rng.integers(0, 3, n)
    Y = np.eye(3)[labels]
else:
    Y = rng.standard_normal((n, 3))
folds = np.arange(n) % 10


def fold(k, A):
    train, test = folds != k, folds == k
    with warnings.catch_warnings():
        # Past the exhaustion of X'Y the iteration does not settle; it says so.
        warnings.simplefilter("ignore")
        pls = PLSRegression(n_components=A, scale=False).fit(X[train], Y[train])
    T = (X[test] - X[train].mean(axis=0)) @ pls.x_rotations_
    return Y[train].mean(axis=0) + np.cumsum(T[:, :, None] * pls.y_loadings_.T[None, :, :], axis=1)


for A in counts:
    a = min(A, min(n - n // 10, p) - 1)
    start = time.perf_counter()
    Parallel(n_jobs=jobs)(delayed(fold)(k, a) for k in range(10))
    print(f"scikit-learn {kind} 1000 x 200, 10 folds, A = {A} ({a} fitted), {jobs} jobs: "
          f"{time.perf_counter() - start:.4f} s", flush=True)
