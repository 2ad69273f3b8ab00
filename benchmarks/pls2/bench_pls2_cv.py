# Same job as bench_pls2_cv.cpp with scikit-learn's PLSRegression (NIPALS):
# 2000 x 1000 random X, 5 responses, 20 components, 10 interleaved folds,
# predictions of every component count from each fold's 20-component model.
# Run:  /usr/bin/python3 benchmarks/pls2/bench_pls2_cv.py
import time
import numpy as np
from joblib import Parallel, delayed
from sklearn.cross_decomposition import PLSRegression

rng = np.random.default_rng(1)
n, p, m, A = 2000, 1000, 5, 20
X = rng.standard_normal((n, p))
Y = X[:, :50] @ rng.standard_normal((50, m)) + rng.standard_normal((n, m))
labels = np.arange(n) % 10


def fold(k):
    train, test = labels != k, labels == k
    pls = PLSRegression(n_components=A, scale=False).fit(X[train], Y[train])
    T = (X[test] - X[train].mean(axis=0)) @ pls.x_rotations_
    # Cumulative predictions with 1..A components.
    return Y[train].mean(axis=0) + np.cumsum(T[:, :, None] * pls.y_loadings_.T[None, :, :], axis=1)


for jobs in (1, -1):
    start = time.perf_counter()
    preds = Parallel(n_jobs=jobs)(delayed(fold)(k) for k in range(10))
    print(f"scikit-learn PLSRegression, 10-fold CV, {n} x {p}, {m} responses, {A} components, "
          f"n_jobs={jobs}: {time.perf_counter() - start:.3f} s")
