"""numpy's and scikit-learn's fits of the tables of mlr_offset_tables.R
("spread": 120 x 40 of 1e6 + 0.01 randn; "thin": a column 1e6 + 1e-3 randn
beside three randn columns), read from the files that script wrote. With the
intercept: numpy's lstsq on [1 Xc] (Xc = X less its column means) and
LinearRegression on X; without it: lstsq on Xc and LinearRegression without
intercept on Xc. Writes tests/data/mlr/lm/<table>_<ic|noic>_peers.txt, one
line per program (numpy, then scikit-learn): the RMSE of the fit, then the
slopes. Run once from the repository root, after the R script:
  /usr/bin/python3 tests/reference/mlr_offset_tables.py"""
import os

import numpy as np
from sklearn.linear_model import LinearRegression

OUT = "tests/data/mlr/lm"


def load(name):
    return np.loadtxt(os.path.join(OUT, name), ndmin=2)


for table in ("spread", "thin"):
    X = load(table + "_X.txt")
    y = load(table + "_y.txt").ravel()
    n = X.shape[0]
    Xc = X - X.mean(axis=0)
    for intercept in (True, False):
        case = table + ("_ic" if intercept else "_noic")
        if intercept:
            A = np.column_stack([np.ones(n), Xc])
            b = np.linalg.lstsq(A, y, rcond=None)[0]
            numpy_slopes, numpy_fit = b[1:], A @ b
            lr = LinearRegression(fit_intercept=True).fit(X, y)
            sk_slopes, sk_fit = lr.coef_, lr.predict(X)
        else:
            b = np.linalg.lstsq(Xc, y, rcond=None)[0]
            numpy_slopes, numpy_fit = b, Xc @ b
            lr = LinearRegression(fit_intercept=False).fit(Xc, y)
            sk_slopes, sk_fit = lr.coef_, lr.predict(Xc)
        rows = []
        for slopes, fit in ((numpy_slopes, numpy_fit), (sk_slopes, sk_fit)):
            rows.append(np.concatenate([[np.sqrt(np.mean((y - fit) ** 2))], slopes]))
        np.savetxt(os.path.join(OUT, case + "_peers.txt"), np.array(rows), fmt="%.17g")
        print(case, "RMSE numpy %.6g, scikit-learn %.6g, of the mean %.6g"
              % (rows[0][0], rows[1][0], np.sqrt(np.mean((y - y.mean()) ** 2))))
