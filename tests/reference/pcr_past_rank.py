#!/usr/bin/python3
"""A 40 x 12 table whose centred columns have rank 5 (their offsets add a
sixth direction to the uncentred ones), y on it with noise, and the
minimum-norm least-squares fits PCR reaches at and past the rank:
- pastrank_fit.txt: the slopes of pinv(Xc) (y - mean y), Xc = X less its
  column means, then the intercept, as one row;
- pastrank_fitted.txt: the fitted values of that fit;
- pastrank_cv10.txt, pastrank_loo.txt: the left-out predictions of the same
  fit on each fold's training rows (centred on their own means), 10
  systematic folds (sample i in fold i mod 10) and leave-one-out;
- pastrank_apply.txt: pinv(X) y, X as it stands (the bare PCR, rank 6).

Run once from the repository root:
    /usr/bin/python3 tests/reference/pcr_past_rank.py
It writes tests/data/pcr/pastrank_*.txt; the tests never run it.
"""
import numpy as np

out = "tests/data/pcr/"
rng = np.random.RandomState(177)
n, p, rank = 40, 12, 5
X = rng.randn(n, rank) @ rng.randn(rank, p) + 0.5 * np.arange(p)
y = X @ rng.randn(p) + 0.1 * rng.randn(n)


def put(name, m):
    np.savetxt(out + name, np.atleast_2d(m), fmt="%.17g")


def fit(Xt, yt):
    centre, ybar = Xt.mean(axis=0), yt.mean()
    b = np.linalg.pinv(Xt - centre) @ (yt - ybar)
    return b, ybar - centre @ b


put("pastrank_X.txt", X)
put("pastrank_y.txt", y.reshape(-1, 1))
b, b0 = fit(X, y)
put("pastrank_fit.txt", np.append(b, b0))
put("pastrank_fitted.txt", (X @ b + b0).reshape(-1, 1))
for name, labels in (("cv10", np.arange(n) % 10), ("loo", np.arange(n))):
    pred = np.zeros(n)
    for k in np.unique(labels):
        test = labels == k
        bk, b0k = fit(X[~test], y[~test])
        pred[test] = X[test] @ bk + b0k
    put("pastrank_%s.txt" % name, pred.reshape(-1, 1))
put("pastrank_apply.txt", (np.linalg.pinv(X) @ y).reshape(-1, 1))
print("centred rank", np.linalg.matrix_rank(X - X.mean(axis=0)), "rank", np.linalg.matrix_rank(X))
