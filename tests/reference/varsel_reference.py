"""Generates the class-separation and stepwise-MLR fixtures under
tests/data/varsel/ with numpy, scipy and statsmodels. Run once from the
repository root:  /usr/bin/python3 tests/reference/varsel_reference.py
The tests read the stored files; they never run Python."""
import numpy as np
import scipy.stats as st
import statsmodels.api as sm

OUT = "tests/data/varsel/"


def put(name, m):
    np.savetxt(OUT + name, np.atleast_2d(m), fmt="%.17g")


# Class-separation scores: 3 classes with labels -4, 2, 9 (unequal sizes),
# 6 variables of different separation.
rng = np.random.default_rng(58)
labels = np.repeat([-4, 2, 9], [7, 5, 9])
rng.shuffle(labels)
X = rng.normal(size=(labels.size, 6))
X[:, 0] += 2.0 * (labels == 2)
X[:, 3] += 0.5 * (labels == 9) - 1.0 * (labels == -4)
put("cs_X.txt", X)
put("cs_labels.txt", labels.reshape(-1, 1))
groups = [X[labels == c] for c in np.unique(labels)]
put("cs_fisher.txt", [st.f_oneway(*[g[:, j] for g in groups]).statistic for j in range(X.shape[1])])
N = labels.size
sd_all = X.std(axis=0, ddof=1)
sd_cls = np.array([g.std(axis=0, ddof=1) for g in groups])
share = np.array([np.float32(len(g)) / np.float32(N) for g in groups], dtype=np.float64)
put("cs_unweighted_w.txt", sd_cls.mean(axis=0) / sd_all)
put("cs_weighted_w.txt", share @ sd_cls / sd_all)


# Stepwise MLR on gasoline (mean-centred X, no scaling, alpha 0.05): forward
# addition by R2, backward elimination by two-sided t tests with n - k - 1
# degrees of freedom (the response is centred), the first variable the one of
# largest |r|.
X = np.loadtxt("tests/data/pls/gasoline_X.txt")
y = np.loadtxt("tests/data/pls/gasoline_y.txt")
Xp = X - X.mean(axis=0)
yc = y - y.mean()
n, p = Xp.shape
alpha = 0.05


def fit(D):
    res = sm.OLS(yc, D).fit()
    k = D.shape[1]
    dof = n - k - 1
    # statsmodels divides by n - k; the centred response has one degree less.
    t = res.tvalues * np.sqrt(dof / (n - k))
    a = np.abs(t)
    j = int(np.argmin(a))
    return res.rsquared, a[j], j, st.t.ppf(1 - alpha / 2, dof)


def stepwise():
    r = np.array([np.corrcoef(Xp[:, j], yc)[0, 1] for j in range(p)])
    first = int(np.argmax(np.abs(r)))
    sel = [first]
    log = [("add", first, list(sel))]
    D = Xp[:, [first]]
    _, tmin, jmin, tcrit = fit(D)
    if tmin <= tcrit:
        return [], log
    pool = [(j, Xp[:, j]) for j in range(p)]
    last = first
    prev = None
    while True:
        del pool[last]
        if not pool or n - (D.shape[1] + 1) - 1 <= 0:
            return sel, log
        r2 = [sm.OLS(yc, np.column_stack([D, c])).fit().rsquared for _, c in pool]
        best = int(np.argmax(r2))
        sel.append(pool[best][0])
        D = np.column_stack([D, pool[best][1]])
        log.append(("add", pool[best][0], list(sel)))
        _, tmin, jmin, tcrit = fit(D)
        if tcrit > tmin:
            if jmin == D.shape[1] - 1:
                gone = sel.pop()
                D = D[:, :-1]
                log.append(("delete", gone, list(sel)))
            else:
                while tcrit > tmin:
                    gone = sel.pop(jmin)
                    pool.append((gone, D[:, jmin].copy()))
                    D = np.delete(D, jmin, axis=1)
                    log.append(("delete", gone, list(sel)))
                    _, tmin, jmin, tcrit = fit(D)
        if not pool:
            return sel, log
        s = sorted(sel)
        if prev is not None and s == prev:
            return sel, log
        prev = s
        D = np.column_stack([X[:, j] - X[:, j].mean() for j in sel])
        if not tmin > tcrit:
            return sel, log
        last = best


sel, log = stepwise()
put("stepmlr_selection.txt", np.array(sel, dtype=float).reshape(1, -1))
with open(OUT + "stepmlr_messages.txt", "w") as f:
    for kind, v, s in log:
        f.write("Step MLR, %s variable %d, \tselected variable index %s\n"
                % (kind, v + 1, "".join("%d  " % (i + 1) for i in s)))
print(sel, len(log))
