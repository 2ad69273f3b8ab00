#!/usr/bin/python3
# The SVC fit of bench_svc_fit.cpp with scikit-learn's SVC (its own libsvm)
# on the data that program wrote, C = 1, gamma = 1/p, tolerance 1e-3, 200 MB
# cache: checks the predicted labels of the training samples and the support
# vector count against the program's, then times fit + predict (median of 3;
# the training is single-threaded). Run by the program.
import os
import sys
import time

import numpy as np
from sklearn.svm import SVC

folder, n, p, ours_sv = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
load = lambda name, cols: np.fromfile(os.path.join(folder, name)).reshape(-1, cols)
X, y = load('X.f64', p), load('y.f64', 1).ravel()
ours = load('predicted.f64', 1).ravel()


def run():
    model = SVC(kernel='rbf', C=1.0, gamma=1.0 / p, tol=1e-3, cache_size=200, shrinking=True).fit(X, y)
    return model, model.predict(X)


times = []
for _ in range(3):
    start = time.perf_counter()
    model, pred = run()
    times.append(time.perf_counter() - start)
same = np.array_equal(pred, ours) and int(model.n_support_.sum()) == ours_sv
print('scikit-learn SVC fit + predict: %.3f s (median of 3); %d support vectors, rho %.12g; answers %s'
      ' (%d of %d labels equal)' % (sorted(times)[1], int(model.n_support_.sum()), -model.intercept_[0],
                                    'equal' if same else 'DIFFER', int((pred == ours).sum()), n))
