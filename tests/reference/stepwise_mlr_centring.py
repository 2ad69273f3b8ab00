"""Stepwise MLR fixtures for every centring: a 40 x 12 table of skewed
columns far from a zero mean, so that the median, the minimum and no centre
differ from the mean, and the selection of a forward-backward stepping on the
pretreated columns for each centring and scaling (forward addition by R2,
backward elimination by two-sided t tests with n - k - 1 degrees of freedom,
no intercept, the first variable the one of largest |r|, alpha 0.05).
numpy and scipy only. Run once from the repository root:
  /usr/bin/python3 tests/reference/stepwise_mlr_centring.py
Writes tests/data/varsel/stepmlr_centring_X.txt, stepmlr_centring_y.txt and
stepmlr_centring_selections.txt (one line per case: centre, scale, then the
0-based selection)."""
import numpy as np
import scipy.stats as st

OUT = "tests/data/varsel/"
ALPHA = 0.05


def pretreat(X, centre, scale):
    c = {"none": np.zeros(X.shape[1]), "mean": X.mean(axis=0), "median": np.median(X, axis=0),
         "min": X.min(axis=0)}[centre]
    Xc = X - c
    s = {"none": np.ones(X.shape[1]), "std": Xc.std(axis=0, ddof=1)}[scale]
    return Xc / s


def r2(D, yc):
    b = np.linalg.lstsq(D, yc, rcond=None)[0]
    f = D @ b
    return (f @ f) / (yc @ yc)


def weakest(D, yc):
    """Smallest |t|, its position and the two-sided critical value."""
    n, k = D.shape
    G = np.linalg.pinv(D.T @ D)
    b = G @ D.T @ yc
    dof = n - k - 1
    s = np.sqrt(max(0.0, (1 - r2(D, yc)) * (yc @ yc) / dof))
    t = np.abs(b / (s * np.sqrt(np.diag(G))))
    j = int(np.argmin(t))
    return t[j], j, st.t.ppf(1 - ALPHA / 2, dof)


def stepwise(X, y, centre, scale):
    Xp = pretreat(X, centre, scale)
    yc = y - y.mean()
    n, p = Xp.shape
    r = np.array([np.corrcoef(Xp[:, j], yc)[0, 1] for j in range(p)])
    first = int(np.argmax(np.abs(r)))
    sel = [first]
    D = Xp[:, [first]]
    tmin, jmin, tcrit = weakest(D, yc)
    if tmin <= tcrit:
        return []
    pool = [(j, Xp[:, j]) for j in range(p)]
    last = first
    prev = None
    while True:
        del pool[last]
        if not pool or n - (D.shape[1] + 1) - 1 <= 0:
            return sel
        best = int(np.argmax([r2(np.column_stack([D, c]), yc) for _, c in pool]))
        sel.append(pool[best][0])
        D = np.column_stack([D, pool[best][1]])
        tmin, jmin, tcrit = weakest(D, yc)
        if tcrit > tmin:
            if jmin == D.shape[1] - 1:
                sel.pop()
                D = D[:, :-1]
            else:
                while tcrit > tmin:
                    gone = sel.pop(jmin)
                    pool.append((gone, D[:, jmin].copy()))
                    D = np.delete(D, jmin, axis=1)
                    tmin, jmin, tcrit = weakest(D, yc)
        if not pool:
            return sel
        s = sorted(sel)
        if prev is not None and s == prev:
            return sel
        prev = s
        D = Xp[:, sel]
        if not tmin > tcrit:
            return sel
        last = best


if __name__ == "__main__":
    rng = np.random.default_rng(8)
    n, p = 40, 12
    X = rng.exponential(size=(n, p)) * rng.uniform(0.5, 2.0, size=p)
    y = X[:, :5] @ np.array([2.0, -1.5, 1.0, 0.8, -0.6]) + 0.5 * rng.normal(size=n)
    np.savetxt(OUT + "stepmlr_centring_X.txt", X, fmt="%.17g")
    np.savetxt(OUT + "stepmlr_centring_y.txt", y.reshape(-1, 1), fmt="%.17g")
    with open(OUT + "stepmlr_centring_selections.txt", "w") as f:
        for c, s in [("none", "none"), ("mean", "none"), ("median", "none"), ("min", "none"), ("median", "std")]:
            f.write(" ".join([c, s] + [str(v) for v in stepwise(X, y, c, s)]) + "\n")
