#!/usr/bin/python3
"""Reference distances (run once; the printed literals are pasted into
tests/algorithms/core/test_Distances.cpp). Observations are rows."""
import itertools
import numpy as np
from scipy.spatial.distance import cdist
from scipy.stats import spearmanr

X = np.array([[1, 2, 3, 4, 0.5], [2, 2, 5, 1, 3], [0, 4, 1, 1, 2]], dtype=float)
Y = np.array([[3, 1, 4, 1, 5], [2.5, 0, 1, 6, 2]], dtype=float)


def cos_sim(a, b):
    return a @ b / (np.linalg.norm(a) * np.linalg.norm(b))


def corr(a, b):
    return cos_sim(a - a.mean(), b - b.mean())


def kendall_indicator(a, b):
    pairs = list(itertools.combinations(range(len(a)), 2))
    return sum((a[j] > a[i]) != (b[j] > b[i]) for i, j in pairs) / len(pairs)


def pair(f):
    return np.array([[f(x, y) for x in X] for y in Y])


V = X.var(axis=0)  # divisor n
refs = {
    0: cdist(Y, X, "euclidean"),
    1: cdist(Y, X, "sqeuclidean"),
    2: cdist(Y, X, "seuclidean", V=V),
    4: cdist(Y, X, "cityblock"),
    5: cdist(Y, X, "minkowski", p=3),
    6: cdist(Y, X, "chebyshev"),
    7: cdist(Y, X, "cosine"),
    8: pair(lambda x, y: 1 - abs(cos_sim(x, y))),
    9: cdist(Y, X, "correlation"),
    10: pair(lambda x, y: 1 - abs(corr(x, y))),
    11: cdist(Y, X, "hamming"),
    12: cdist(Y, X, "jaccard"),
    13: pair(lambda x, y: 1 - spearmanr(x, y)[0]),
    14: pair(kendall_indicator),
    15: cdist(Y, X, "braycurtis"),
}
for t, d in refs.items():
    print(f"{{{t}, {{" + ", ".join(repr(float(v)) for v in d.ravel()) + "}},")  # row-major: row l of Y

# Mahalanobis per class on two variables; scatter matrix not divided by n - 1.
Xm = np.array([[1, 2], [2, 1], [3, 5], [0, 0], [4, 4], [5, 7], [6, 5]], dtype=float)
labels = np.array([1, 1, 1, 2, 2, 2, 2])
Ym = np.array([[2, 2], [5, 5]], dtype=float)
D = np.zeros((len(Ym), len(Xm)))
P = np.zeros((len(Xm), len(Xm)))
for c in np.unique(labels):
    idx = np.where(labels == c)[0]
    M = Xm[idx] - Xm[idx].mean(axis=0)
    W = np.linalg.inv(M.T @ M)
    D[:, idx] = cdist(Ym, Xm[idx], "mahalanobis", VI=W)
    P[np.ix_(idx, idx)] = cdist(Xm[idx], Xm[idx], "mahalanobis", VI=W)
print("mahalanobis pdist2", ", ".join(repr(float(v)) for v in D.ravel()))
print("mahalanobis pdist", ", ".join(repr(float(v)) for v in P.ravel()))
