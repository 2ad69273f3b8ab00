#!/usr/bin/python3
# The SVC grid search of bench_svm_grid.cpp with scikit-learn's GridSearchCV
# on the same data and folds: 1 job and all cores. Not run by ctest.
import os
import time

import numpy as np
from sklearn.model_selection import GridSearchCV, PredefinedSplit
from sklearn.pipeline import make_pipeline
from sklearn.preprocessing import StandardScaler
from sklearn.svm import SVC

n, p = 500, 200
state = 56
vals = np.empty(n * p + n)
for k in range(vals.size):
    state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
    vals[k] = (state >> 11) / 9007199254740992.0 * 2.0 - 1.0
X = np.empty((n, p))
for i in range(n):
    X[i] = vals[i * p:(i + 1) * p]
y = np.where(X[:, :10].sum(1) + 0.5 * vals[n * p:] > 0, 1.0, -1.0)
split = PredefinedSplit(np.arange(n) % 10)
grid = {'svc__C': 2.0 ** np.arange(-5, 16, 2), 'svc__gamma': 2.0 ** np.arange(-15, 6, 2)}
for jobs in (1, os.cpu_count()):
    search = GridSearchCV(make_pipeline(StandardScaler(), SVC(kernel='rbf', tol=1e-3)), grid, cv=split, n_jobs=jobs)
    start = time.perf_counter()
    search.fit(X, y)
    print('GridSearchCV 11 x 11, 10 folds, %d x %d, %d jobs: %.3f s (best %.2f %%)'
          % (n, p, jobs, time.perf_counter() - start, 100 * search.best_score_))
